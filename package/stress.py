#!/usr/bin/env python3
"""Finds an input that breaks a submission, and shrinks it to the smallest
one that still breaks it the same way.

    python3 package/stress.py BUILD PATTERN... [--seconds S] [--seed N]
                              [--save NN] [--slowest] [--expect LINE]

BUILD is the build folder (build, after the Quick start); a PATTERN
chooses the submissions as verdicts.py takes it: a shell-style glob over
the package's folder/file (wrong_answer/*), or the path of a file outside
the package.
For each submission, Hypothesis draws valid inputs, of the shapes that the
coverage map names (values over the whole range, one value repeated, all
equal, powers of two, distinct values, descending, the bounds of the
values), and the submission is judged on each with the toolkit's runner
and verdict, at the package's limits, against the answer that the
toolkit's census gives, until it is not accepted or S seconds (30 unless
told) are up. A failing input is then shrunk, by Hypothesis, to the fewest
values and then the smallest that get the same verdict, checked by the
validator, and printed with the verdict, the answer, the submission's
output and the first token where they differ, the inputs tried and the
seconds taken. The same seed (1 unless told) draws the same inputs, and
gives the same result.

--save NN writes the failing input as data/secret/NN.in of the judge folder
that the package was laid out from (judge/), with a .desc that says what
it breaks, so that the next build takes it as a hand-made case (a second
failing submission's as NN + 1, and so on); it refuses a number that is
taken.

--slowest searches instead for the input that takes each submission the
most CPU time, by Hypothesis' targeting, for S seconds, and prints it
beside the submission's slowest case of the package.

Exits 1 when some submission failed, 0 when none did, and 2 when a
submission cannot run here, nothing matches a pattern, a file does not
compile, Hypothesis is missing (python3-hypothesis), or the build holds no
package or one that a judge would refuse.
"""

import argparse
import random
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402
import verdicts  # noqa: E402

MAX_N = 20
# The shapes of list drawn, the plainest first: Hypothesis shrinks a
# choice towards the first.
SHAPES = ("random", "one value repeated", "all equal", "powers of two",
          "distinct", "descending", "the bounds")


class TimeUp(Exception):
    """The search's time is up, with no failing input found."""


def hypothesis():
    """Returns the hypothesis module. Raises MissingTool where it is not
    installed."""
    try:
        import hypothesis as module
    except ModuleNotFoundError as error:
        if error.name != "hypothesis":
            raise
        raise toolkit.MissingTool(toolkit.missing("hypothesis"))
    return module


def inputs():
    """Returns the Hypothesis strategy of valid inputs: n from 1 to 20,
    then a shape, then values from 1 to 10n of that shape."""
    st = hypothesis().strategies

    @st.composite
    def draw_list(draw):
        n = draw(st.integers(1, MAX_N))
        top = 10 * n
        shape = draw(st.sampled_from(SHAPES))
        # Every shape but one is made of the same n values, so that a
        # shrunk list of one shape is as small as the plain list of them.
        values = draw(st.lists(st.integers(1, top), min_size=n, max_size=n))
        if shape == "one value repeated":
            times = draw(st.integers(1, n))
            return values[:1] * times + values[times:]
        if shape == "all equal":
            return values[:1] * n
        if shape == "powers of two":
            return [1 << (v.bit_length() - 1) for v in values]
        if shape == "distinct":
            return draw(st.lists(st.integers(1, top), min_size=n,
                                 max_size=n, unique=True))
        if shape == "descending":
            return sorted(values, reverse=True)
        if shape == "the bounds":
            return [1 if 2 * v <= top else top for v in values]
        return values
    return draw_list()


def answer_text(values):
    """Returns the answer to the list values in the package's text form, as
    the toolkit's census counts it."""
    facts = toolkit.Facts(values)
    return "%d\n%s\n" % (facts.best, " ".join(map(str, facts.sums)))


class Judge:
    """Judges one submission on lists, each written as a case of its own in
    a scratch folder, at the package's limits."""

    def __init__(self, submission, package, scratch):
        self.submission = submission
        self.limit = toolkit.time_limit(package)
        self.limits = toolkit.problem(package)["limits"]
        self.input = Path(scratch) / "case.in"
        self.tried = 0

    def __call__(self, values):
        """Returns (the verdict on values, the Run, the Case)."""
        self.tried += 1
        self.input.write_text("%d\n%s\n" % (len(values),
                                             " ".join(map(str, values))))
        self.input.with_suffix(".ans").write_text(answer_text(values))
        case = toolkit.Case(self.input)
        try:
            run = toolkit.run(self.submission.command, self.input,
                              self.limit, self.limits["output"] << 20,
                              self.limits["memory"],
                              self.submission.kernel_memory)
        except toolkit.Waited:
            return "waits", None, case
        return (toolkit.verdict(run, case, self.limit,
                                self.limits["memory"]), run, case)


def settings(**more):
    """Returns Hypothesis' settings for a search: no database (it writes
    nothing), no deadline (a run's time is the verdict's), no health checks
    (a slow submission is what is judged), quiet."""
    h = hypothesis()
    return h.settings(database=None, deadline=None, max_examples=10 ** 6,
                      suppress_health_check=list(h.HealthCheck),
                      verbosity=h.Verbosity.quiet, **more)


def failing(judge, seconds, seed):
    """Returns the smallest list that judge does not accept, shrunk to the
    verdict of the first one found, or None when none is found in seconds.
    The time bounds the search alone, never the shrinking."""
    h = hypothesis()
    deadline = time.monotonic() + seconds
    first = []  # The verdict of the first failing list.
    found = []  # Every list that failed so, to fall back on.

    def fails(values):
        if not first and time.monotonic() > deadline:
            raise TimeUp()
        verdict = judge(values)[0]
        if verdict == toolkit.AC:
            return False
        if not first:
            first.append(verdict)
        if verdict == first[0]:
            found.append(values)
        return verdict == first[0]
    try:
        return h.find(inputs(), fails, settings=settings(),
                      random=random.Random(seed))
    except (TimeUp, h.errors.NoSuchExample):
        return None
    except h.errors.Flaky:
        # A list judged once before the time was up, and again after it
        # (Hypothesis replays some), or a failure that a second run did not
        # repeat (a time near the limit): the smallest failing list seen.
        return min(found, key=lambda values: (len(values), values),
                   default=None)


def slowest(judge, seconds, seed):
    """Returns (CPU seconds, list) of the slowest list for judge that a
    search targeting CPU time finds in seconds."""
    h = hypothesis()
    deadline = time.monotonic() + seconds
    best = [(0.0, None)]

    @h.settings(settings(phases=[h.Phase.generate, h.Phase.target]))
    @h.seed(seed)
    @h.given(inputs())
    def probe(values):
        if time.monotonic() > deadline:
            raise TimeUp()
        run = judge(values)[1]
        spent = run.seconds if run else judge.limit
        h.target(spent)
        best[0] = max(best[0], (spent, values), key=lambda b: b[0])
    try:
        probe()
    except (TimeUp, h.errors.Flaky):
        pass
    return best[0]


def difference(expected, got):
    """Returns where the tokens of got first differ from expected's."""
    want, have = expected.split(), got.split()
    for at, (a, b) in enumerate(zip(want, have), 1):
        if a != b:
            return "token %d: %s expected, %s given" % (at, a, b)
    if len(want) != len(have):
        return "%d tokens expected, %d given" % (len(want), len(have))
    return "none"


def shown(text, most=120):
    """Returns text on one line, cut short."""
    line = " / ".join(text.strip().splitlines())
    return line if len(line) <= most else line[:most - 4] + " ..."


def report(submission, judge, values, validator, started):
    """Returns the lines that say how submission fails on values."""
    verdict, run, case = judge(values)
    status, said = toolkit.validate(validator, case.input)
    lines = ["%s: %s on a list of %d value%s, after %d inputs in %.1f s:" %
             (submission.key(), verdict, len(values),
              "" if len(values) == 1 else "s", judge.tried,
              time.monotonic() - started),
             "  %d" % len(values), "  " + " ".join(map(str, values))]
    if status == toolkit.INVALID:
        lines.append("  the validator refuses it: %s" % said)
    elif status != toolkit.VALID:
        # No verdict on the input: no refusal either.
        lines.append("  the validator fails on it (%s): %s" % (
            "crashed or stopped" if status is None else
            "exit status %d" % status, said or "it prints nothing"))
    expected = answer_text(values)
    lines.append("  answer: " + shown(expected))
    if run is not None and verdict == toolkit.WA:
        output = run.output.decode(errors="replace")
        lines.append("  output: " + shown(output))
        lines.append("  first difference: " + difference(expected, output))
    elif run is not None and verdict == toolkit.RTE:
        lines.append("  why: " + run.reason(judge.limits["memory"]))
    elif run is not None:
        lines.append("  CPU time: %.3f s" % run.seconds)
    return lines


def save(package, number, submission, verdict, values):
    """Writes values as the hand-made case secret/number of the judge folder
    that package was laid out from, with a description of what it breaks.
    Returns its input's path."""
    judge = toolkit.laid_out_stamp(package).read_text().strip()
    if not judge:
        raise toolkit.BadPackage("the build names no judge folder that its "
                                 "package was laid out from")
    path = Path(judge) / "data" / "secret" / ("%02d.in" % number)
    if path.exists() or path.with_suffix(".desc").exists():
        raise toolkit.BadPackage("judge/data/secret/%s is taken: name "
                                 "another number" % path.stem)
    path.write_text("%d\n%s\n" % (len(values), " ".join(map(str, values))))
    path.with_suffix(".desc").write_text(
        "The smallest list found on which %s gets %s.\n" %
        (submission.key(), verdict))
    return path


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", type=Path)
    parser.add_argument("patterns", nargs="+", metavar="PATTERN")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--save", type=int, metavar="NN")
    parser.add_argument("--slowest", action="store_true")
    parser.add_argument("--expect", metavar="LINE")
    args = parser.parse_intermixed_args()
    hypothesis()
    package = toolkit.built_package(args.build)
    validator = [str(args.build / "judge" / "input_validators" /
                     "validator")]
    with tempfile.TemporaryDirectory() as scratch:
        try:
            chosen, _ = verdicts.chosen(args.build, package, args.patterns,
                                        scratch, args.expect)
        except verdicts.Unjudgeable as why:
            print(why, file=sys.stderr)
            return 2
        cannot = [s for s in chosen if s.unavailable]
        for submission in cannot:
            print("%s cannot run here: %s" % (submission.key(),
                                              submission.unavailable),
                  file=sys.stderr)
        failed = 0
        for submission in [s for s in chosen if not s.unavailable]:
            judge = Judge(submission, package, scratch)
            started = time.monotonic()
            if args.slowest:
                seconds, values = slowest(judge, args.seconds, args.seed)
                _, runs = toolkit.judge_all(submission, package)
                name, run = max(runs.items(), key=lambda item:
                                item[1].seconds)
                print("%s: the slowest list found takes %.3f s (%d inputs "
                      "in %.0f s): %d values, %s; its slowest case of the "
                      "package, %s, %.3f s" % (
                          submission.key(), seconds, judge.tried,
                          args.seconds, len(values or ()),
                          " ".join(map(str, values or ())), name,
                          run.seconds))
                continue
            values = failing(judge, args.seconds, args.seed)
            if values is None:
                spent = time.monotonic() - started
                print("%s: no failing input in %.0f s (%d inputs, %.0f a "
                      "second)" % (submission.key(), spent, judge.tried,
                                   judge.tried / max(spent, 1e-9)))
                continue
            failed += 1
            for line in report(submission, judge, values, validator,
                               started):
                print(line)
            if args.save is not None:
                path = save(package, args.save + failed - 1, submission,
                            judge(values)[0], values)
                print("  saved as judge/data/secret/%s, a case of the "
                      "next build" % path.name)
    if cannot:
        return 2
    return 1 if failed else 0


if __name__ == "__main__":
    toolkit.run_with(["yaml", "hypothesis"])
    try:
        sys.exit(main())
    except (toolkit.MissingTool, toolkit.BadPackage) as refused:
        print(refused, file=sys.stderr)
        sys.exit(2)
