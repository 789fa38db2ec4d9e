#!/usr/bin/env python3
"""Refuses what a judge would refuse in the package's sources, before any
of them is laid out.

    python3 package/vet.py [--judge JUDGE] <folder> <validator command...>

<folder> is judge/ or a package being laid out, whose files JUDGE, the
judge folder it is laid out from, names by their paths there, and the
generated ones as such; the validator command runs the input validator
(through an emulator, for a cross build). Prints nothing
and exits 0 when a judge would take the folder; else prints a line for
each refusal on standard error, naming the file by its path under the
folder, the folder's own name first, and the reason, and exits 1:

    judge/data/secret/52.in: line 2, value 3: 31 is above 10n = 30
    judge/.timelimit: '1.5' is not a whole number of seconds from 1 up

Refused are: a .timelimit that is not a whole number of seconds from 1
to 60, alone with one line break; no sample; a file or folder of data/
that is none of the format's, or named so that a judge would run it out
of order (7 after 61); an input of data/sample/ or data/secret/ that the
validator does not accept; an input of data/invalid_input/ that it does
not refuse; an input equal to another case's; a .desc without its .in; a
submission folder that the format does not define; a submission whose
@EXPECTED@ line cannot be read (or whose marker is nearly @EXPECTED@:),
states a verdict its folder does not give, or whose rule cannot be
evaluated on some case; and a Java or Kotlin file whose main class a
judge would not find, or that a reader would run under another class
than its own. verdicts.py,
time_limit.py and coverage.py refuse a built package by the same rules,
with the same words: a file that the package took from the judge folder
by its path there, a generated one by its path in the package.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402


def main():
    argv = list(sys.argv)
    judge = None
    if argv[1:2] == ["--judge"] and len(argv) > 2:
        judge = argv[2]
        del argv[1:3]
    status = toolkit.usage(__doc__, argv, 2)
    if status is not None:
        return status
    # A package being laid out has no descriptions yet: the layout writes
    # them from judge/'s, which the first call holds.
    found = toolkit.refusals(argv[1], argv[2:], judge, sample_needed=True,
                             described=judge is None)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
