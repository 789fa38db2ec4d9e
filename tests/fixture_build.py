"""A build folder of the tests' own, for running the package tools on a small
package: the package's files where a build lays them out, and the input
validator where a build puts it, so that the tools refuse or take it as
they do a real build's."""

import os
from pathlib import Path

# What a package holds unless a test says otherwise: a limit of 1 s, and
# the limits of problem.yaml that the tools read.
DEFAULTS = {
    ".timelimit": "1\n",
    "problem.yaml": "limits:\n  memory: 256\n  output: 1\n"
                    "  time_multiplier: 5\n  time_safety_margin: 2\n",
}


def case_text(values):
    """Returns the input of a case of values, in the package's text form."""
    return "%d\n%s\n" % (len(values), " ".join(map(str, values)))


def make_build(build, files, validator, judge=None):
    """Lays out a package under the folder build, of files (its path in the
    package -> text; None leaves a default file out) over DEFAULTS, with the
    program validator linked in as the build's input validator. judge, if
    given, is a folder that gets the same files, named as the judge folder
    that the package was laid out from. Returns the package's folder."""
    build = Path(build)
    package = build / "problem-package" / "subsetsum"
    for name, text in {**DEFAULTS, **files}.items():
        for folder in [package] + ([Path(judge)] if judge else []):
            if text is not None:
                (folder / name).parent.mkdir(parents=True, exist_ok=True)
                (folder / name).write_text(text)
    for folder in ("accepted", "wrong_answer", "time_limit_exceeded"):
        (package / "submissions" / folder).mkdir(parents=True, exist_ok=True)
    program = build / "judge" / "input_validators" / "validator"
    program.parent.mkdir(parents=True, exist_ok=True)
    os.symlink(os.path.abspath(validator), program)
    # Laid out to the end, after every file of judge was written.
    (package.parent / "subsetsum.laid-out").write_text(
        "%s\n" % judge if judge else "\n")
    return package
