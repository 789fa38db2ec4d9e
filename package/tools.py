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
    tools.py find KEY  the program that judges.json names at KEY, as the
                       toolkit finds it (exit 1 where none is installed)
    tools.py line NAME...
                       the line that says each tool NAME is missing, with
                       what installs it (exit 2 on a name of no row)
    tools.py report    a line for each tool not installed here: what
                       installs it, what needs it and the tests that skip
                       without it; the modules only where the CPython is

Configure asks the last three, so that it and the toolkit read the table
alike.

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


def report():
    """Returns configure's line for each tool of the table that is not
    installed here. Without the CPython, its modules are not asked after:
    python3's own line says what skips."""
    cpython = toolkit.find_program(toolkit.judges()["cpython"])
    return ["%s not found (%s), for %s; these tests skip: %s" % (
        toolkit.tool_label(row), toolkit.install(row),
        row["needs"].replace("`", ""), " ".join(row["skips"]))
        for row in toolkit.tools()
        if not ("module" in row and not cpython) and
        not installed(row, cpython)]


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
    elif len(argv) == 3 and argv[1] == "find":
        named = toolkit.judges().get(argv[2])
        found = named and toolkit.find_program(
            [named] if isinstance(named, str) else named)
        if not found:
            return 1
        lines = [found]
    elif len(argv) > 2 and argv[1] == "line":
        try:
            lines = [toolkit.missing(name) for name in argv[2:]]
        except KeyError as error:
            print("tools.py: %s" % error.args[0], file=sys.stderr)
            return 2
    elif argv[1:] == ["report"]:
        lines = report()
    else:
        print(__doc__.strip(), file=sys.stderr if argv[1:] != ["--help"]
              else sys.stdout)
        return 0 if argv[1:] == ["--help"] else 2
    for line in lines:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
