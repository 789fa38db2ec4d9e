#!/usr/bin/env python3
"""Writes the description (.desc) of every case of a laid-out package from
the case's own values, so that the jury never reads a typed figure.

    python3 package/describe.py <package> <judge folder> [<case>...]

The cases named (secret/01 ...) are the generator's, as the layout names
them: "Generated: 6 random values in 1..60; the largest count 2, at 3
tied sums." Every other case is hand-made, and its .desc in the judge
folder is one line that says what it tests; the facts follow it: "...
n = 3; the largest count 2, at the single sum 3." Exits 1, naming the
case, when a hand-made case has no such line.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402


def generated(facts):
    """Returns a generated case's description."""
    where = ("a single sum" if len(facts.sums) == 1 else
             "%d tied sums" % len(facts.sums))
    return "Generated: %d random values in 1..%d; the largest count %d, " \
        "at %s.\n" % (facts.n, 10 * facts.n, facts.best, where)


def hand_made(purpose, facts):
    """Returns a hand-made case's description: what it tests, then its
    facts."""
    sums = " ".join(map(str, facts.sums))
    if facts.best == 1:
        where = "every one of its %d sums" % len(facts.sums)
    elif len(facts.sums) == 1:
        where = "the single sum " + sums
    else:
        where = "the %d tied sums %s" % (len(facts.sums), sums)
    return "%s n = %d; the largest count %d, at %s.\n" % (
        purpose, facts.n, facts.best, where)


def main():
    status = toolkit.usage(__doc__, sys.argv, 2)
    if status is not None:
        return status
    package, judge = Path(sys.argv[1]), Path(sys.argv[2])
    generated_names = set(sys.argv[3:])
    for case in toolkit.cases(package):
        if case.name in generated_names:
            text = generated(case.facts)
        else:
            source = judge / "data" / (case.name + ".desc")
            if not source.is_file():
                sys.exit("%s.in has no %s.desc to say what it tests" %
                         (case.name, case.name))
            purpose = source.read_text()
            if "\n" in purpose[:-1] or not purpose.endswith("\n") or \
                    not purpose.strip():
                sys.exit("%s.desc is not one line of text" % case.name)
            text = hand_made(purpose.strip(), case.facts)
        case.input.with_suffix(".desc").write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
