#!/usr/bin/env python3
"""Prints the table of tools (tools.json) in the forms that its readers
take, for CI and the README:

    tools.py table     the README's table, in Markdown
    tools.py rows      a line a row: the programs to hide (py:<module> for
                       a Python module), the command that installs it and
                       the tests that skip without it, apart by tabs, the
                       items of a field by spaces
    tools.py missing   the Debian packages of the tools not installed here,
                       a line each, in the table's order: for a tool from
                       npm, npm's, where npm is not installed either
    tools.py npm       the npm packages, with their versions, of the tools
                       from npm not installed here, a line each
    tools.py cpython   the CPython that runs the package tools, as the
                       build chooses it: the first of judges.json's list
                       that is installed (exit 1 where none is)

A program is found on the PATH alone, as configure and the tests find it;
a module is one that the CPython imports.
"""

import subprocess
import sys

import toolkit


def code(text):
    """Returns text in Markdown's backquotes."""
    return "`%s`" % text


def table():
    """Returns the lines of the README's table."""
    lines = ["| tool | Debian package | what needs it | skipped without it |",
             "|---|---|---|---|"]
    for row in toolkit.tools():
        if "module" in row:
            tool = code(row["module"]) + " (Python)"
        else:
            tool = code(toolkit.tool_label(row)) if "judges" in row else \
                ", ".join(code(name) for name in row["names"])
        notes = row.get("notes", {})
        skips = "; ".join(code(test) + (", " + notes[test] if test in notes
                                        else "") for test in row["skips"])
        package = code(row["package"])
        if "npm" in row:
            package += ", then " + code(toolkit.install(row))
        lines.append("| %s | %s | %s | %s |" % (tool, package, row["needs"],
                                                skips))
    return lines


def rows():
    """Returns a line for each row, as CI's hiding of a tool takes it."""
    lines = []
    for row in toolkit.tools():
        hidden = ["py:" + row["module"]] if "module" in row else row["names"]
        lines.append("\t".join([" ".join(hidden), toolkit.install(row),
                                " ".join(row["skips"])]))
    return lines


def installed(row, cpython):
    """Returns whether the tool of row is installed: every program of a
    "programs" row, one candidate of a "judges" row, or a module that
    cpython imports."""
    if "module" in row:
        return bool(cpython) and subprocess.run(
            [cpython, "-c", "import " + row["module"]],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode == 0
    if "judges" in row:
        return toolkit.find_program(row["names"]) is not None
    return all(toolkit.find_program([name]) for name in row["names"])


def main(argv):
    if argv[1:] == ["table"]:
        lines = table()
    elif argv[1:] == ["rows"]:
        lines = rows()
    elif argv[1:] == ["missing"]:
        cpython = toolkit.find_program(toolkit.judges()["cpython"])
        lines = [row["package"] for row in toolkit.tools()
                 if not installed(row, cpython) and
                 not ("npm" in row and toolkit.find_program(["npm"]))]
    elif argv[1:] == ["npm"]:
        lines = [row["npm"] for row in toolkit.tools()
                 if "npm" in row and not installed(row, None)]
    elif argv[1:] == ["cpython"]:
        cpython = toolkit.find_program(toolkit.judges()["cpython"])
        if not cpython:
            print(toolkit.missing(toolkit.CPYTHON), file=sys.stderr)
            return 1
        lines = [cpython]
    else:
        print(__doc__.strip(), file=sys.stderr if argv[1:] != ["--help"]
              else sys.stdout)
        return 0 if argv[1:] == ["--help"] else 2
    for line in lines:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
