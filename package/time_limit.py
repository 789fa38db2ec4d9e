#!/usr/bin/env python3
"""Checks the problem package's time limit against measured runs.

Times every submission as a judge times it, the CPU time (user and system)
of the whole process, read from the kernel when the process is reaped, as
/usr/bin/time reads it. The stated limit L (.timelimit) must leave room on
both sides on a judge machine up to twice as slow or twice as fast as this
one:

  - every accepted submission, in every judged language (C++, C, Java,
    Kotlin, and Python under PyPy), takes at most L / 4 on its slowest
    case here, so that on a judge twice as slow it still takes at most
    half the limit;
  - every too-slow submission, run case by case in order as a judge runs
    it, is right on every case until one takes more than twice the
    safety margin (margin x L x 2) here, so that on a judge twice as fast
    it still runs past the margin, where the format's checker runs it;
  - the format's checker, which derives its own limit from the slowest
    accepted run with problem.yaml's limits.time_multiplier and
    limits.time_safety_margin, lands on a limit with the same room;
  - the 2025-09 package, whose limits.time_multipliers are those two
    (ac_to_time_limit and time_limit_to_tle), keeps that version's rule as
    its tools (BAPCtools' time_limit) apply it: the slowest run that its
    submissions.yaml takes for a lower bound of the limit, times
    ac_to_time_limit, is at most L, and every too-slow submission runs past
    L times time_limit_to_tle. Every run is weighed as submissions.yaml
    says: the accepted ones', the wrong and crashing ones' (each case
    once, at the limit), and the too-slow ones' before their first case
    over it.

Every accepted run must also hold at most half of limits.memory at its
peak (its largest resident set), so that a judge whose runtime takes more
memory than ours still has room.

Python is timed under CPython too, for the judges that use it; its figures
are given, not judged.

    python3 package/time_limit.py [BUILD] [--runs N] [--json PATH]

BUILD is the build folder (build unless told). Prints the figures (and
with --json writes them to PATH: each accepted submission's slowest case,
each too-slow one's first case over its bound, the slowest run that
bounds the 2025-09 limit from below, the checker's limit, and what
breaks the rule) and
exits 0 when the limit keeps the rule; 1 when it does not, naming each
part it breaks and the whole-second limits that would keep it, or a run
is not right; 2 when BUILD holds no package or a judge would refuse it,
naming why, as the build does. The verdicts and the memory rule are the
toolkit's, as verdicts.py and the tests judge. Needs the Quick start's
build (its package, C++ programs and Java classes); Java and Python
submissions are timed where their runtimes are installed.
"""

import argparse
import itertools
import json
import math
import resource
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import export  # noqa: E402
import toolkit  # noqa: E402

# How much slower or faster than this machine a judge may be.
JUDGE_SPEED_RANGE = 2
# The most of the limit that an accepted run may use on the slowest judge.
ACCEPTED_SHARE = 0.5
# How many of each submission's slowest cases are timed again, --runs
# times, for the median.
SLOWEST_CASES_RETIMED = 3

Run = toolkit.Run


def round_half_up(x):
    """Returns x rounded to the nearest whole number, halves up."""
    return int(math.floor(x + 0.5))


def submissions(build, package, folder):
    """Returns every way of judging the submissions of one folder that can
    run here, as the toolkit finds them, in the order of their names."""
    return [s for s in toolkit.submissions(build, package)
            if s.folder == folder and not s.unavailable]


def run(command, case, bound):
    """Runs command on case (a toolkit.Case) under a CPU-time bound of bound
    seconds, with the toolkit's runner. Returns a Run. Exits when the
    program waits."""
    try:
        return toolkit.run(command, case.input, bound)
    except toolkit.Waited as error:
        sys.exit(str(error))


def progress(text):
    """Says on standard error where the script is: it takes minutes."""
    print("time_limit: " + text, file=sys.stderr, flush=True)


def own_peak_mib():
    """Returns this script's own peak memory in MiB. A child started from
    it shares or copies its memory until it runs its program, and the
    kernel counts that in the child's peak too, so a child's peak at or
    below this figure says only that the program took no more."""
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024


def memory(peak_mib):
    """Returns a peak as printed: in MiB, or as a bound when it is no more
    than what the kernel counts of this script in every child."""
    own = own_peak_mib()
    return ("%5.1f MiB" % peak_mib if peak_mib > own else
            "under %.0f MiB" % math.ceil(own))


def judged(submission, result, case, bound, memory_mib):
    """Returns the judge's verdict on result, a run of submission on case
    under a bound of bound seconds. Exits, saying so, when it is neither AC
    nor TLE."""
    verdict = toolkit.verdict(result, case, bound, memory_mib)
    # Too slow is a matter of the limit, which the rule weighs.
    if verdict in (toolkit.AC, toolkit.TLE):
        return verdict
    sys.exit("%s (%s) gets %s on %s" % (submission.file, submission.language,
                                        verdict, case.name))


def slowest_case(submission, cases, runs, limit, memory_mib):
    """Returns (median CPU seconds, case) of submission's slowest case, and
    its largest peak memory in MiB: every case is timed once, and, unless
    runs is 1, the slowest few again, runs times, each stopped at the
    limit. Exits when a run is not accepted."""
    once = []
    peak = 0
    progress("%s (%s): every case once, %d cases" %
             (submission.file, submission.language, len(cases)))
    for number, case in enumerate(cases):
        result = run(submission.command, case, limit)
        judged(submission, result, case, limit, memory_mib)
        once.append((result.seconds, number))
        peak = max(peak, result.peak_mib)
    if runs == 1:
        seconds, number = max(once)
        return (seconds, cases[number]), peak
    retimed = []
    progress("%s (%s): its %d slowest cases %d times more" %
             (submission.file, submission.language, SLOWEST_CASES_RETIMED,
              runs))
    for _, number in sorted(once, reverse=True)[:SLOWEST_CASES_RETIMED]:
        times = []
        for _ in range(runs):
            result = run(submission.command, cases[number], limit)
            judged(submission, result, cases[number], limit, memory_mib)
            times.append(result.seconds)
        retimed.append((statistics.median(times), number))
    seconds, number = max(retimed)
    return (seconds, cases[number]), peak


def case_by_case(submission, cases, bound, memory_mib):
    """Runs submission case by case in order under a CPU-time bound, as a
    judge runs it, until it is stopped. Returns [(CPU seconds, case)] of
    the cases it ran, the last one where it was stopped, if it was, with
    bound for its seconds: it ran that long at least. Exits when a case it
    finishes is not answered right."""
    ran = []
    for number, case in enumerate(cases, 1):
        progress("%s (%s): case %d of %d, %s" %
                 (submission.file, submission.language, number, len(cases),
                  case.name))
        result = run(submission.command, case, bound)
        if judged(submission, result, case, bound, memory_mib) == \
                toolkit.TLE:
            ran.append((bound, case))
            break
        ran.append((result.seconds, case))
    return ran


def too_slow_bound(limit, margin, derived_margin):
    """Returns the CPU time past which a too-slow submission must be
    stopped here, for a limit of limit seconds: the larger margin, the
    stated limit's and the checker's, on a judge twice as fast."""
    return int(math.ceil(JUDGE_SPEED_RANGE *
                         max(margin * limit, derived_margin)))


def keeping_limits(slowest, lower, too_slow, multiplier, margin,
                   derived_margin, upto):
    """Returns the whole-second limits up to upto that keep the rule's
    parts that depend on the limit, from the runs measured at upto:
    slowest, the slowest accepted run's seconds, within a quarter of the
    limit; lower, the slowest run's that bounds the 2025-09 limit from
    below, within the limit over multiplier; and every too-slow
    submission's runs, [(seconds, case)] case by case, stopped first on a
    secret case under that limit's bound. A smaller bound stops a run
    earlier, never later, so the runs measured under upto's bound tell
    every smaller limit's."""
    keep = []
    for limit in range(1, upto + 1):
        if slowest > limit * ACCEPTED_SHARE / JUDGE_SPEED_RANGE or \
                lower * multiplier > limit:
            continue
        bound = too_slow_bound(limit, margin, derived_margin)
        stops = [stopped_at(ran, bound) for ran in too_slow]
        if all(case is not None and toolkit.may_time_out(case.name)
               for case in stops):
            keep.append(limit)
    return keep


def stopped_at(ran, bound):
    """Returns the case of ran, [(seconds, case)] in order, where a run
    under bound is first stopped, or None when it finishes them all."""
    for seconds, case in ran:
        if seconds >= bound:
            return case
    return None


def lower_bounds(package):
    """Returns a function that gives, for a toolkit.Submission, {case name:
    whether its run there bounds the 2025-09 limit from below}, as that
    package's submissions.yaml says, read as the format's tools read it."""
    entries = toolkit.load_yaml(export.submissions_yaml(package)) or {}
    names = [case.name for case in toolkit.cases(package)]
    return lambda submission: export.Rules(
        entries, "%s/%s" % (submission.folder, submission.file), names).lower


# What a run found, for --json: the margins on both sides of the limit.
FIGURES = {"accepted": [], "too_slow": []}


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("--runs", type=int, default=5,
                        help="runs of each submission's slowest cases")
    parser.add_argument("--json", type=Path,
                        help="where to write the margins found")
    args = parser.parse_args()
    try:
        return measure(args)
    finally:
        if args.json:
            args.json.write_text(json.dumps(FIGURES, indent=1) + "\n")


def measure(args):
    """Measures the package of the build args.build against the rule and
    prints what it finds. Returns the exit status."""
    package = toolkit.built_package(args.build)
    cases = toolkit.cases(package)
    limits = toolkit.problem(package)["limits"]
    limit = toolkit.time_limit(package)
    multiplier, margin = toolkit.multipliers(limits)
    memory_mib = limits["memory"]
    failures = []  # Broken by the limit: another limit may keep them.
    standing = []  # Broken whatever the limit.
    # The runs that bound the 2025-09 limit from below: (seconds,
    # submission, case).
    lower_of = lower_bounds(package)
    lower = []

    most = limit * ACCEPTED_SHARE / JUDGE_SPEED_RANGE
    FIGURES.update(limit=limit, accepted_most=round(most, 3),
                   multiplier=multiplier, margin=margin)
    print(".timelimit: %d s. Accepted submissions may take at most %.2f s "
          "here (half the limit on a judge %d times as slow)." %
          (limit, most, JUDGE_SPEED_RANGE))
    print("Slowest case of each, median of %d runs (CPU time of the whole "
          "process), and the largest peak memory of its runs (at most "
          "%g MiB, half the limit):" % (args.runs, memory_mib / 2))
    slowest = None  # (seconds, submission, case) over the judged runs.
    for submission in submissions(args.build, package, "accepted"):
        if not submission.judged():
            continue
        (seconds, case), peak = slowest_case(submission, cases, args.runs,
                                             limit, memory_mib)
        print("  %-16s %-24s %.3f s on %-9s %3.0f%% of the limit, %s" %
              (submission.language, submission.file, seconds, case.name,
               100 * seconds / limit, memory(peak)))
        FIGURES["accepted"].append({
            "file": submission.file, "language": submission.language,
            "seconds": round(seconds, 3), "case": case.name,
            "peak_mib": round(peak, 1)})
        if toolkit.holds_too_much(peak, memory_mib):
            standing.append("%s (%s) holds %.1f MiB, more than half the "
                            "memory limit" % (submission.file,
                                              submission.language, peak))
        if seconds > most:
            failures.append("%s (%s) takes %.3f s on %s, more than %.2f s" %
                            (submission.file, submission.language, seconds,
                             case.name, most))
        if slowest is None or seconds > slowest[0]:
            slowest = (seconds, submission, case)
        if lower_of(submission)[case.name]:
            lower.append((seconds, submission, case))

    # CPython is not judged here: each case once, stopped at the limit.
    print("Under CPython, which some judges use (not judged: each case "
          "once, stopped at the limit):")
    for submission in submissions(args.build, package, "accepted"):
        if submission.judged():
            continue
        progress("%s (%s): every case once" % (submission.file,
                                              submission.language))
        worst = (0, None)
        peak = 0
        for case in cases:
            result = run(submission.command, case, limit)
            if result.stopped:
                worst = None
                print("  %-16s %-24s over the limit on %s" %
                      (submission.language, submission.file, case.name))
                break
            worst = max(worst, (result.seconds, case), key=lambda w: w[0])
            peak = max(peak, result.peak_mib)
        if worst:
            print("  %-16s %-24s %.3f s on %-9s %3.0f%% of the limit, %s" %
                  (submission.language, submission.file, worst[0],
                   worst[1].name, 100 * worst[0] / limit, memory(peak)))

    if slowest is None:
        sys.exit("no accepted submission could be run in a judged language")

    # The wrong and crashing submissions' runs bound the 2025-09 limit from
    # below too, as that version's defaults for their folders say: each
    # case once.
    wrong = []
    for submission in [s for folder in ("wrong_answer", "run_time_error")
                       for s in submissions(args.build, package, folder)]:
        if not submission.judged():
            continue
        progress("%s (%s): every case once" % (submission.file,
                                              submission.language))
        lower_here = lower_of(submission)
        for case in cases:
            result = run(submission.command, case, limit)
            wrong.append((result.seconds, submission, case))
            if lower_here[case.name]:
                lower.append(wrong[-1])
    if wrong:
        seconds, submission, case = max(wrong, key=lambda w: w[0])
        print("Wrong and crashing submissions, each case once: the slowest "
              "run is %s's (%s) %.3f s on %s." % (
                  submission.file, submission.language, seconds, case.name))
    # The format's checker derives its limit from the slowest accepted run
    # and runs every submission at its safety margin too.
    exact = multiplier * slowest[0]
    derived = max(1, round_half_up(exact))
    derived_margin = max(derived + 1, round_half_up(exact * margin))
    print("The format's checker: %s's %.3f s x %g = %.2f s gives a limit of "
          "%d s and a margin of %d s." % (slowest[1].file, slowest[0],
                                          multiplier, exact, derived,
                                          derived_margin))
    if slowest[0] * JUDGE_SPEED_RANGE > derived * ACCEPTED_SHARE:
        standing.append("the checker's limit of %d s leaves %s less than "
                        "twice its time on a judge %d times as slow" %
                        (derived, slowest[1].file, JUDGE_SPEED_RANGE))

    # A too-slow submission must be too slow at the margin of the stated
    # limit and of the checker's, on a judge up to twice as fast.
    bound = too_slow_bound(limit, margin, derived_margin)
    print("Too-slow submissions, case by case, must be right until one "
          "takes more than %d s here (the margin on a judge %d times as "
          "fast):" % (bound, JUDGE_SPEED_RANGE))
    too_slow = []
    for submission in submissions(args.build, package, "time_limit_exceeded"):
        if not submission.judged():
            continue
        ran = case_by_case(submission, cases, bound, memory_mib)
        too_slow.append(ran)
        # Its runs until its first case over the limit, where a judge stops
        # it, as the 2025-09 package weighs them.
        lower_here = lower_of(submission)
        lower += [(seconds, submission, case) for seconds, case in
                  itertools.takewhile(lambda run: run[0] <= limit, ran)
                  if lower_here[case.name]]
        case = stopped_at(ran, bound)
        FIGURES["too_slow"].append({
            "file": submission.file, "language": submission.language,
            "bound": bound, "stopped_at": case and case.name})
        if case is None:
            failures.append("%s (%s) finishes every case within %d s" %
                            (submission.file, submission.language, bound))
            continue
        print("  %-16s %-24s stopped at its bound of %d s on %s" %
              (submission.language, submission.file, bound, case.name))
        if not toolkit.may_time_out(case.name):
            failures.append("%s (%s) is too slow on the sample %s" %
                            (submission.file, submission.language,
                             case.name))

    # The 2025-09 package states the limit and the two multipliers: the
    # slowest run that bounds the limit from below must fit it by the one,
    # and a too-slow run must pass the limit by the other, which the bound
    # above, twice the legacy margin at least, always does.
    highest = max(lower, key=lambda run: run[0])
    FIGURES["lower_bound"] = {"file": highest[1].file,
                              "seconds": round(highest[0], 3),
                              "case": highest[2].name}
    FIGURES["checker"] = {"limit": derived, "margin": derived_margin}
    print("The 2025-09 package: its slowest run that bounds the limit from "
          "below is %s's %.3f s on %s; x ac_to_time_limit %g = %.2f s is to "
          "be within its time_limit of %d s; the too-slow ones are to run "
          "past %d s x time_limit_to_tle %g = %g s." % (
              highest[1].file, highest[0], highest[2].name, multiplier,
              highest[0] * multiplier, limit, limit, margin, limit * margin))
    if highest[0] * multiplier > limit:
        failures.append("%s (%s) takes %.3f s, more than the 2025-09 time "
                        "limit of %d s / ac_to_time_limit %g, on %s" % (
                            highest[1].file, highest[1].language, highest[0],
                            limit, multiplier, highest[2].name))

    FIGURES["breaks"] = standing + failures
    for failure in standing + failures:
        print("The limit breaks the rule: " + failure)
    if not standing and not failures:
        print("The limit of %d s keeps the rule." % limit)
        return 0
    if standing:
        print("No time limit mends the first %d of these." % len(standing))
        return 1
    keep = keeping_limits(slowest[0], highest[0], too_slow, multiplier,
                          margin, derived_margin, limit)
    if keep:
        print("Whole-second limits that keep the rule, from these runs: %s." %
              ", ".join("%d s" % k for k in keep))
    else:
        print("No whole-second limit up to %d s keeps the rule." % limit)
    lowest = int(math.ceil(slowest[0] * JUDGE_SPEED_RANGE / ACCEPTED_SHARE))
    if lowest > limit:
        print("The accepted submissions need a limit of %d s at least; the "
              "too-slow ones were run only to the bound of %d s: set "
              ".timelimit to %d and run again to know whether they are "
              "still too slow there." % (lowest, bound, lowest))
    return 1


if __name__ == "__main__":
    toolkit.run_with(["yaml"])
    try:
        sys.exit(main())
    except toolkit.MissingTool as missing:
        sys.exit("%s: %s" % (Path(__file__).name, missing))
    except toolkit.BadPackage as refused:
        print(refused, file=sys.stderr)
        sys.exit(2)
