#!/usr/bin/env python3
"""Derives the problem package's time limit from measured runs.

Times every accepted submission as a judge times it, the CPU time (user and
system) of the whole process, on every case of the built package, and takes
each case's median over several runs. The slowest case of each language
gives the limit the format's way: the slowest accepted run times 5, rounded
up to whole seconds, and at least 1 s. Then runs each too-slow submission,
case by case in order as a judge does, under a CPU-time bound of twice that
limit, and reports where it is stopped.

    python3 bench/time_limit.py [build folder] [--runs N]

Prints the figures, and exits 3 when the package's .timelimit is not the
limit they give (1 when a run fails). Needs the Quick start's build (its package, C++ programs
and Java classes); Java and Python submissions are timed where java, pypy3
and python3 are installed.
"""

import argparse
import math
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
from pathlib import Path

# The format's factor on the slowest accepted run, and the checker's safety
# margin, within which a too-slow program must still be too slow.
FACTOR = 5
MARGIN = 2


def python3():
    """Returns Debian's python3 where it is, which starts faster than a
    version manager's shim, else the first python3 on the path."""
    return "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) \
        else shutil.which("python3")


def commands(build, verdict, memory_mib):
    """Yields (language, name, command) for each way of running the
    submissions of one verdict, where their language's runtime is here."""
    folder = build / "problem-package" / "subsetsum" / "submissions" / verdict
    for source in sorted(folder.iterdir()):
        stem = source.stem
        if source.suffix == ".cc":
            program = build / "judge" / "submissions" / verdict / stem
            yield "C++", source.name, [str(program)]
        elif source.suffix == ".java" and shutil.which("java"):
            # DOMjudge's heap: the memory limit less 128 MiB.
            classes = build / "judge" / "submissions" / verdict / stem
            yield "Java", source.name, [
                shutil.which("java"), "-Xss64m",
                "-Xmx%dm" % (memory_mib - 128), "-cp", str(classes), stem]
        elif source.suffix == ".py":
            for language, interpreter in (("Python (PyPy)", shutil.which(
                    "pypy3")), ("Python (CPython)", python3())):
                if interpreter:
                    yield language, source.name, [interpreter, str(source)]


def run(command, case, bound=None):
    """Runs command on case's input. Returns (CPU seconds, output, whether
    it was stopped at the CPU-time bound of bound seconds)."""
    def limit():
        if bound:
            resource.setrlimit(resource.RLIMIT_CPU, (bound, bound + 1))

    with open(case, "rb") as stdin:
        process = subprocess.Popen(command, stdin=stdin,
                                   stdout=subprocess.PIPE,
                                   preexec_fn=limit)
        output = process.stdout.read()
        process.stdout.close()
        _, status, usage = os.wait4(process.pid, 0)
    # The kernel's signals at the bound: SIGXCPU, then SIGKILL.
    stopped = os.WIFSIGNALED(status) and os.WTERMSIG(status) in (
        signal.SIGXCPU, signal.SIGKILL)
    if not stopped and not (os.WIFEXITED(status) and
                            os.WEXITSTATUS(status) == 0):
        sys.exit("%s failed on %s" % (" ".join(command), case))
    return usage.ru_utime + usage.ru_stime, output, stopped


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("--runs", type=int, default=5,
                        help="runs of each submission on each case")
    args = parser.parse_args()
    package = args.build / "problem-package" / "subsetsum"
    if not package.is_dir():
        sys.exit("no package in %s: build it first" % args.build)
    cases = sorted(package.glob("data/sample/*.in")) + sorted(
        package.glob("data/secret/*.in"))
    memory = 0
    for line in (package / "problem.yaml").read_text().splitlines():
        if line.strip().startswith("memory:"):
            memory = int(line.split(":")[1])

    print("Slowest case of each accepted submission, median of %d runs "
          "(CPU time of the whole process):" % args.runs)
    slowest = {}  # language -> (seconds, submission, case)
    for language, name, command in commands(args.build, "accepted", memory):
        times = []
        for case in cases:
            runs = [run(command, case)[0] for _ in range(args.runs)]
            times.append((statistics.median(runs), case))
        seconds, case = max(times)
        label = case.parent.name + "/" + case.stem
        print("  %-17s %-16s %.3f s on %s" % (language, name, seconds,
                                              label))
        if seconds > slowest.get(language, (0,))[0]:
            slowest[language] = (seconds, name, label)

    # CPython is given for the judges that use it; the format's checker and
    # DOMjudge run Python under PyPy.
    judged = [v for k, v in slowest.items() if k != "Python (CPython)"]
    worst = max(judged)
    limit = max(1, math.ceil(FACTOR * worst[0]))
    print("Slowest accepted run: %s, %.3f s on %s; x %d = %.2f s, so the "
          "limit is %d s" % (worst[1], worst[0], worst[2], FACTOR,
                             FACTOR * worst[0], limit))

    bound = MARGIN * limit
    print("Too-slow submissions, case by case, stopped at %d s of CPU time "
          "(the limit x %d):" % (bound, MARGIN))
    for language, name, command in commands(args.build,
                                            "time_limit_exceeded", memory):
        for case in cases:
            seconds, output, stopped = run(command, case, bound)
            label = case.parent.name + "/" + case.stem
            if stopped:
                print("  %-17s %-22s stopped at %.2f s on %s" %
                      (language, name, seconds, label))
                break
            if output.split() != case.with_suffix(".ans").read_bytes().split():
                sys.exit("%s is wrong on %s" % (name, label))
        else:
            print("  %-17s %-22s finished every case" % (language, name))

    stated = int((package / ".timelimit").read_text())
    if stated != limit:
        print(".timelimit says %d s, the measured runs give %d s" %
              (stated, limit))
        return 3
    print(".timelimit says %d s, as the measured runs give" % stated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
