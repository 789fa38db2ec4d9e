#!/usr/bin/env python3
"""Measures the data against mistakes that nobody wrote: every single-edit
mutant of the accepted reference solutions, judged on the package's cases
as judges judge them, and the fewest secret cases that still catch every
wrong submission and every mutant that the data kill.

    python3 package/strength.py [BUILD] [--only PATTERN...] [--seconds S]
                                [--seed N] [--json PATH]

BUILD is the build folder (build unless told). The reference solutions are
the accepted C++ and Python files (--only accepted/solution.cc, or a
pattern such as 'accepted/*.py', for some of them). A mutant is the file
with one edit of the kinds a mutation tool makes (package/mutants.py):
a comparison operator changed (< to <=, == to !=, ...), a whole-number
constant one up or one down, a boolean flipped, a condition negated, a
condition of an and/or dropped, && for || and back, a narrower integer
type (long long to int, int64_t to int32_t), and for Python also is for
==, in for not in, a not dropped, two arguments of a call swapped, a key
renamed, a slice's bound dropped and a statement dropped. A C++ mutant
is compiled as DOMjudge compiles it; one that does not compile is
stillborn and left out of the count. A Python mutant runs under PyPy, as
judges run Python.

A mutant is killed where some case gets another verdict than AC. For each
survivor, the search of stress.py looks for an input that it gets wrong,
for S seconds (10 unless told): one found is a gap in the data, printed
shrunk and ready to save as a case (stress.py --save does it for a
submission); none found says the mutant is likely equivalent to the
file.

Then, from the verdicts of the wrong and crashing submissions and of the
killed mutants, the smallest set of secret cases that catches each of
them (solved exactly, by PuLP with CBC), the cases that alone catch one,
and the cases that another catches a superset of. It informs, and removes
nothing.

Prints the mutants made and killed per file, each survivor's edit as a
one-line diff and what the search said, then the set. --json writes all of
it. Exits 0, 2 when the build holds no package or a tool is missing.
"""

import argparse
import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import mutants  # noqa: E402
import stress  # noqa: E402
import toolkit  # noqa: E402
import verdicts  # noqa: E402

# ------------------------------------------------------------- judging


def judge_mutant(mutant, original, package, scratch, number):
    """Writes mutant beside scratch as a file of original's name, compiles
    it as DOMjudge does, and judges it on every case. Returns (the
    Submission, {case: verdict} of the cases it ran), or (None, None)
    where it does not compile."""
    folder = Path(scratch) / ("%s-%03d" % (Path(original).name, number))
    folder.mkdir(parents=True)
    path = folder / Path(original).name
    path.write_text(mutant.source)
    program = folder / Path(original).stem
    command = toolkit.compile_command(path, program)
    if command and subprocess.run(command, capture_output=True).returncode:
        return None, None
    submission = toolkit.ways_of_judging(
        path, program, program, toolkit.jvm_heap(package),
        toolkit.PYPY if path.suffix == ".py" else None,
        "mutant %d of %s" % (number, Path(original).name))[0]
    if submission.unavailable:
        raise toolkit.MissingTool(submission.unavailable)
    try:
        results, _ = toolkit.judge_all(submission, package)
    except toolkit.Waited:
        return submission, {"(waits)": "waits"}
    return submission, {name: verdict for name, (verdict, _) in
                        results.items()}


def killed_on(row):
    """Returns the cases of row, {case: verdict}, where the verdict is not
    AC."""
    return sorted(name for name, verdict in row.items()
                  if verdict != toolkit.AC)


# -------------------------------------------------------- the fewest cases


def fewest_cases(items):
    """Returns the smallest set of cases that holds one case at least of
    each set of items ({item: set of cases that catch it}), solved exactly
    as an integer program. Raises MissingTool without PuLP."""
    try:
        import pulp
    except ModuleNotFoundError as error:
        if error.name != "pulp":
            raise
        raise toolkit.MissingTool(toolkit.missing("pulp"))
    names = sorted(set().union(*items.values())) if items else []
    if not names:
        return []
    problem = pulp.LpProblem("fewest_cases", pulp.LpMinimize)
    chosen = {name: pulp.LpVariable("case_%d" % i, cat="Binary")
              for i, name in enumerate(names)}
    problem += pulp.lpSum(chosen.values())
    for catching in items.values():
        problem += pulp.lpSum(chosen[name] for name in catching) >= 1
    # Debian's CBC (coinor-cbc), on the PATH; PuLP's own where it ships
    # one.
    solver = next((solver for solver in (pulp.COIN_CMD(msg=False),
                                         pulp.PULP_CBC_CMD(msg=False))
                   if solver.available()), None)
    if solver is None:
        raise toolkit.MissingTool(toolkit.missing("cbc"))
    # PuLP hands CBC its files' paths in one command line that it splits
    # at spaces: they go to a folder whose path has none.
    with tempfile.TemporaryDirectory(
            dir=None if " " not in tempfile.gettempdir() else "/tmp") as plain:
        solver.tmpDir = plain
        status = problem.solve(solver)
    if pulp.LpStatus[status] != "Optimal":
        raise RuntimeError("no optimal set: %s" % pulp.LpStatus[status])
    return sorted(name for name in names if chosen[name].value() > 0.5)


def case_roles(items):
    """Returns ({case: the items that it alone catches}, {case: the case
    that catches all it catches and more, or as much and comes first}) of
    items, {item: set of cases}."""
    alone = {}
    for item, catching in sorted(items.items()):
        if len(catching) == 1:
            alone.setdefault(next(iter(catching)), []).append(item)
    catches = {}
    for item, catching in items.items():
        for name in catching:
            catches.setdefault(name, set()).add(item)
    dominated = {}
    for name in sorted(catches):
        for other in sorted(catches):
            if other != name and catches[name] <= catches[other] and (
                    catches[name] < catches[other] or other < name):
                dominated[name] = other
                break
    return alone, dominated


def minimal_set(items):
    """Returns what the set of items says, {item: cases that catch it}, as
    a dict: the fewest secret cases, those alone catching something, the
    dominated ones, and the items that no secret case catches."""
    secret = {item: {name for name in catching if name.startswith(
        "secret/")} for item, catching in items.items()}
    uncaught = sorted(item for item, catching in secret.items()
                      if not catching)
    covered = {item: catching for item, catching in secret.items()
               if catching}
    alone, dominated = case_roles(covered)
    return {"fewest": fewest_cases(covered), "alone": alone,
            "dominated": dominated, "caught_on_samples_alone": uncaught,
            "items": len(items)}


# ---------------------------------------------------------------- main


def reference_solutions(package, patterns):
    """Returns the accepted C++ and Python files of package that patterns
    match (all of them without any)."""
    found = [path for path in sorted(
        (Path(package) / "submissions" / "accepted").glob("*"))
        if path.suffix in toolkit.CXX_SUFFIXES + (".py",) and
        verdicts.matches("accepted/" + path.name, patterns)]
    if not found:
        raise verdicts.Unjudgeable("no accepted C++ or Python file matches "
                                   "%s" % " ".join(patterns))
    return found


def wrong_rows(build, package):
    """Returns {submission: {case: verdict}} for the package's wrong and
    crashing submissions, as judges run them."""
    rows = {}
    for submission in toolkit.submissions(build, package):
        if submission.folder in verdicts.REJECTED and submission.judged() \
                and not submission.unavailable:
            try:
                results, _ = toolkit.judge_all(submission, package)
            except toolkit.Waited:
                continue
            rows[submission.key()] = {name: verdict for name, (verdict, _)
                                      in results.items()}
    return rows


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("--only", nargs="+", default=[])
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--json", type=Path)
    args = parser.parse_args()
    try:
        package = toolkit.built_package(args.build)
        files = reference_solutions(package, args.only)
        stress.hypothesis()
        report = run(args, package, files)
    except (toolkit.BadPackage, toolkit.MissingTool,
            verdicts.Unjudgeable) as error:
        print(error, file=sys.stderr)
        return 2
    if args.json:
        args.json.write_text(json.dumps(report, indent=1) + "\n")
    return 0


def run(args, package, files):
    """Makes, judges and searches the mutants of files, prints what they
    show and the fewest cases, and returns it all as a dict."""
    started = time.monotonic()
    report = {"files": {}, "mutants": []}
    items = {name: set(killed_on(row))
             for name, row in wrong_rows(args.build, package).items()}
    with tempfile.TemporaryDirectory() as scratch:
        for path in files:
            made = mutants.mutants(path)
            killed = survived = stillborn = 0
            print("%s: %d mutants" % (path.name, len(made)), flush=True)
            for number, mutant in enumerate(made, 1):
                submission, row = judge_mutant(mutant, path, package,
                                               scratch, number)
                entry = {"file": path.name, "number": number,
                         "line": mutant.line, "edit": mutant.what,
                         "diff": mutant.diff()}
                if row is None:
                    stillborn += 1
                    entry["status"] = "stillborn"
                elif killed_on(row):
                    killed += 1
                    entry.update(status="killed", killed_on=killed_on(row))
                    items[submission.key()] = set(killed_on(row))
                else:
                    survived += 1
                    entry["status"] = "survived"
                    entry["search"] = searched(submission, package,
                                               scratch, args)
                    print("  survived: %s (%s)\n    %s" % (
                        mutant.diff(), mutant.what,
                        entry["search"]["said"]), flush=True)
                report["mutants"].append(entry)
            judged = killed + survived
            report["files"][path.name] = {
                "mutants": len(made), "killed": killed,
                "survived": survived, "stillborn": stillborn}
            print("%s: killed %d of %d (%d did not compile)" % (
                path.name, killed, judged, stillborn), flush=True)
    report["minimal_set"] = minimal_set(items)
    for line in set_lines(report["minimal_set"]):
        print(line)
    report["seconds"] = round(time.monotonic() - started, 1)
    print("Done in %.0f s." % report["seconds"])
    return report


def searched(submission, package, scratch, args):
    """Returns what the search says of a surviving mutant: a failing input,
    shrunk, or none in the time given."""
    with tempfile.TemporaryDirectory(dir=scratch) as folder:
        judge = stress.Judge(submission, package, folder)
        values = stress.failing(judge, args.seconds, args.seed)
        if values is None:
            return {"found": None, "said": "no failing input in %g s: "
                    "likely equivalent" % args.seconds}
        verdict = judge(values)[0]
        return {"found": values, "verdict": verdict,
                "said": "%s on %d / %s: a gap in the data" % (
                    verdict, len(values), " ".join(map(str, values)))}


def set_lines(found):
    """Returns the lines that say what minimal_set() found."""
    lines = ["The fewest secret cases that catch each of %d wrong "
             "submissions and killed mutants: %d: %s" % (
                 found["items"], len(found["fewest"]),
                 " ".join(found["fewest"]) or "none")]
    for name, caught in sorted(found["alone"].items()):
        lines.append("  %s alone catches %s" % (name, ", ".join(caught)))
    if found["dominated"]:
        lines.append("Cases that another case catches all of: %s" % " ".join(
            "%s (%s)" % (name, other) for name, other in
            sorted(found["dominated"].items())))
    if found["caught_on_samples_alone"]:
        lines.append("Caught on a sample alone: %s" % ", ".join(
            found["caught_on_samples_alone"]))
    return lines


if __name__ == "__main__":
    toolkit.run_with(["yaml", "hypothesis", "pulp"])
    sys.exit(main())
