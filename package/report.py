#!/usr/bin/env python3
"""Writes every verdict on one page: a self-contained HTML file (no network,
no script from elsewhere) made from what the tools have written.

    python3 package/report.py [BUILD] -o report.html [--verdicts JSON]
                              [--coverage JSON] [--time-limit JSON]
                              [--strength JSON]

BUILD is the build folder (build unless told), whose package gives each
case's facts and description. The other sections come from the JSON that
the tools write, each where it is given, and judge nothing again:

  --verdicts    verdicts.py --json: the verdict matrix, a coloured cell per
                submission and case (its verdict, CPU time and memory shown
                on hover), each row as expected or not, and why;
  --coverage    coverage.py --json: the coverage map, each row's cases;
  --time-limit  time_limit.py --json: the margins on both sides of the
                limit;
  --strength    strength.py --json: the mutants killed per file, each
                survivor with what the search found, and the fewest cases
                that catch every mistake.

Exits 0; 2 when the build holds no package, or a file is not the JSON its
tool writes.
"""

import argparse
import html
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolkit  # noqa: E402

# The mark and the colour of each verdict, as verdicts.py prints them.
MARKS = {toolkit.AC: ".", toolkit.WA: "W", toolkit.TLE: "T",
         toolkit.RTE: "R", "-": "-"}

STYLE = """
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.15em; margin-top: 1.6em; }
table { border-collapse: collapse; font-size: 0.85em; }
td, th { border: 1px solid #ccc; padding: 2px 5px; text-align: left; }
table.matrix td.v { width: 1.1em; text-align: center; padding: 2px 1px;
  font-family: monospace; cursor: default; }
table.matrix th.case { writing-mode: vertical-rl; font-weight: normal;
  padding: 4px 1px; }
td.v-AC { background: #d7f0d7; } td.v-WA { background: #f6c6c6; }
td.v-TLE { background: #f8e3a8; } td.v-RTE { background: #e2c9f3; }
td.v-- { background: #eee; color: #999; }
tr.unexpected th { color: #b00; } .bad { color: #b00; }
.ok { color: #070; } .muted { color: #777; }
#tip { position: fixed; display: none; background: #333; color: #fff;
  padding: 4px 7px; border-radius: 3px; font-size: 0.85em;
  pointer-events: none; white-space: pre; }
"""

# Shows a cell's figures beside the pointer: a plain title would be the
# browser's, which a page cannot style or a test see.
SCRIPT = """
(function () {
  var tip = document.getElementById("tip");
  document.querySelectorAll("td[data-info]").forEach(function (cell) {
    cell.addEventListener("mouseenter", function (event) {
      tip.textContent = cell.getAttribute("data-info");
      tip.style.left = (event.clientX + 12) + "px";
      tip.style.top = (event.clientY + 12) + "px";
      tip.style.display = "block";
    });
    cell.addEventListener("mouseleave", function () {
      tip.style.display = "none";
    });
  });
})();
"""


def escape(text):
    """Returns text escaped for HTML."""
    return html.escape(str(text), quote=True)


def read_json(path, tool):
    """Returns the JSON file path, which tool wrote. Raises BadPackage
    when it is not JSON."""
    try:
        return json.loads(Path(path).read_text())
    except (OSError, ValueError) as error:
        raise toolkit.BadPackage("%s: not the JSON that %s writes (%s)" % (
            path, tool, error))


def case_rows(package):
    """Returns the lines of the table of the package's cases: each one's
    facts and description."""
    lines = ["<table class='cases'><tr><th>case</th><th>n</th>"
             "<th>values</th><th>largest count</th><th>tied sums</th>"
             "<th>description</th></tr>"]
    for case in toolkit.cases(package):
        facts = case.facts
        desc = case.input.with_suffix(".desc")
        description = desc.read_text().strip() if desc.is_file() else ""
        values = " ".join(map(str, facts.values))
        lines.append("<tr><th>%s</th><td>%d</td><td>%s</td><td>%d</td>"
                     "<td>%d</td><td>%s</td></tr>" % (
                         escape(case.name), facts.n, escape(
                             values if len(values) <= 60 else
                             values[:56] + " ..."), facts.best,
                         len(facts.sums), escape(description)))
    lines.append("</table>")
    return lines


def matrix(table, names):
    """Returns the lines of the verdict matrix of verdicts.py's JSON,
    table, over the cases names."""
    lines = ["<table class='matrix' id='matrix'><tr><th>submission</th>"] + \
        ["<th class='case'>%s</th>" % escape(name) for name in names] + \
        ["<th>as expected</th></tr>"]
    for key, row in table.items():
        expected = row.get("as_expected")
        lines.append("<tr class='%s' data-submission='%s'><th>%s</th>" % (
            "unexpected" if expected is False else "row", escape(key),
            escape(key)))
        for name in names:
            cell = row["cases"].get(name, {"verdict": "-"})
            verdict = cell["verdict"] if cell["verdict"] in MARKS else "-"
            info = "%s on %s" % (key, name)
            if verdict == "-":
                info += ": not run"
            else:
                info += ": %s, %.3f s CPU, %.1f MiB" % (
                    verdict, cell.get("cpu_seconds", 0),
                    cell.get("peak_mib", 0))
                if cell.get("reason"):
                    info += " (%s)" % cell["reason"]
            lines.append("<td class='v v-%s' data-verdict='%s' "
                         "data-info='%s'>%s</td>" % (
                             verdict, verdict, escape(info),
                             escape(MARKS[verdict])))
        lines.append("<td>%s</td></tr>" % (
            "<span class='muted'>not held to a line</span>"
            if expected is None else "<span class='ok'>yes</span>"
            if expected else "<span class='bad'>NO: %s</span>" % escape(
                "; ".join(row.get("problems", [])))))
    lines.append("</table>")
    return lines


def coverage_rows(found):
    """Returns the lines of the coverage map of coverage.py's JSON."""
    lines = ["<table class='coverage'><tr><th>row</th><th>cases</th></tr>"]
    for name, row in found["rows"].items():
        if row.get("unreachable"):
            shown = "<span class='muted'>no valid input: %s</span>" % \
                escape(row["unreachable"])
        elif row["cases"]:
            shown = escape(" ".join(row["cases"]))
        else:
            shown = "<span class='bad'>EMPTY</span>"
        lines.append("<tr><th>%s</th><td>%s</td></tr>" % (escape(name),
                                                         shown))
    lines.append("</table>")
    return lines


def time_rows(found):
    """Returns the lines of the time-limit margins of time_limit.py's
    JSON."""
    limit = found.get("limit")
    lines = ["<p>The limit: %s s. Accepted submissions may take %s s here "
             "(a quarter of it).</p>" % (escape(limit),
                                         escape(found.get("accepted_most"))),
             "<table class='margins'><tr><th>accepted</th><th>language"
             "</th><th>slowest case</th><th>CPU time</th><th>of the limit"
             "</th><th>peak memory</th></tr>"]
    for run in found.get("accepted", []):
        lines.append("<tr><th>%s</th><td>%s</td><td>%s</td><td>%.3f s</td>"
                     "<td>%.0f%%</td><td>%.1f MiB</td></tr>" % (
                         escape(run["file"]), escape(run["language"]),
                         escape(run["case"]), run["seconds"],
                         100 * run["seconds"] / limit if limit else 0,
                         run.get("peak_mib", 0)))
    lines.append("</table>")
    if found.get("too_slow"):
        lines.append("<table class='margins'><tr><th>too slow</th>"
                     "<th>language</th><th>stopped at its bound</th></tr>")
        for run in found["too_slow"]:
            lines.append("<tr><th>%s</th><td>%s</td><td>%s</td></tr>" % (
                escape(run["file"]), escape(run["language"]),
                escape("%s s on %s" % (run["bound"], run["stopped_at"])
                       if run["stopped_at"] else "never: it finishes")))
        lines.append("</table>")
    low = found.get("lower_bound")
    if low:
        lines.append("<p>The slowest run that bounds the 2025-09 limit from "
                     "below: %s, %.3f s on %s; x %s = %.2f s, within %s s."
                     "</p>" % (escape(low["file"]), low["seconds"],
                               escape(low["case"]),
                               escape(found.get("multiplier")),
                               low["seconds"] * found.get("multiplier", 1),
                               escape(limit)))
    checker = found.get("checker")
    if checker:
        lines.append("<p>The format's checker would set %s s, with a margin "
                     "of %s s.</p>" % (escape(checker["limit"]),
                                       escape(checker["margin"])))
    breaks = found.get("breaks", [])
    lines.append("<p class='%s'>%s</p>" % (
        "bad" if breaks else "ok", escape(
            "The limit breaks the rule: " + "; ".join(breaks) if breaks
            else "The limit keeps the rule.")))
    return lines


def strength_rows(found):
    """Returns the lines of the mutants and the fewest cases of
    strength.py's JSON."""
    lines = ["<table class='strength'><tr><th>file</th><th>mutants</th>"
             "<th>killed</th><th>survived</th><th>did not compile</th>"
             "</tr>"]
    for name, counts in found.get("files", {}).items():
        lines.append("<tr><th>%s</th><td>%d</td><td>%d</td><td>%d</td>"
                     "<td>%d</td></tr>" % (escape(name), counts["mutants"],
                                           counts["killed"],
                                           counts["survived"],
                                           counts["stillborn"]))
    lines.append("</table>")
    survivors = [m for m in found.get("mutants", [])
                 if m["status"] == "survived"]
    if survivors:
        lines.append("<h3>Survivors</h3><table class='survivors'><tr>"
                     "<th>file</th><th>edit</th><th>what the search found"
                     "</th></tr>")
        for mutant in survivors:
            lines.append("<tr><th>%s</th><td><code>%s</code></td><td>%s"
                         "</td></tr>" % (escape(mutant["file"]),
                                         escape(mutant["diff"]),
                                         escape(mutant["search"]["said"])))
        lines.append("</table>")
    chosen = found.get("minimal_set")
    if chosen:
        lines.append("<h3>The fewest cases that catch every mistake</h3>")
        lines.append("<p>%d secret cases catch each of %d wrong submissions "
                     "and killed mutants: %s</p>" % (
                         len(chosen["fewest"]), chosen["items"],
                         escape(" ".join(chosen["fewest"]))))
        for name, caught in sorted(chosen.get("alone", {}).items()):
            lines.append("<p>%s alone catches %s</p>" % (
                escape(name), escape(", ".join(caught))))
        if chosen.get("dominated"):
            lines.append("<p class='muted'>Cases that another catches all "
                         "of: %s</p>" % escape(" ".join(
                             "%s (%s)" % item for item in sorted(
                                 chosen["dominated"].items()))))
    return lines


def page(package, verdict_table, covered, margins, strength):
    """Returns the whole page."""
    names = [case.name for case in toolkit.cases(package)]
    body = ["<h1>%s: every verdict</h1>" % escape(
        toolkit.problem(package).get("name", toolkit.PACKAGE_NAME))]
    sections = [
        ("The verdicts", "verdicts.py --json", verdict_table,
         lambda: matrix(verdict_table, names)),
        ("The cases", None, True, lambda: case_rows(package)),
        ("The coverage map", "coverage.py --json", covered,
         lambda: coverage_rows(covered)),
        ("The time limit", "time_limit.py --json", margins,
         lambda: time_rows(margins)),
        ("Mutants of the reference solutions", "strength.py --json",
         strength, lambda: strength_rows(strength)),
    ]
    for title, tool, given, lines in sections:
        body.append("<h2>%s</h2>" % escape(title))
        body += lines() if given else [
            "<p class='muted'>Not given: write it with %s.</p>" % escape(
                tool)]
    return "\n".join(
        ["<!DOCTYPE html>", "<html lang='en'><head><meta charset='utf-8'>",
         "<title>%s</title>" % escape(toolkit.PACKAGE_NAME),
         "<style>%s</style></head><body>" % STYLE] + body +
        ["<div id='tip'></div>", "<script>%s</script>" % SCRIPT,
         "</body></html>"]) + "\n"


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter,
        usage=argparse.SUPPRESS)
    parser.add_argument("build", nargs="?", default="build", type=Path)
    parser.add_argument("-o", "--output", type=Path, required=True)
    parser.add_argument("--verdicts", type=Path)
    parser.add_argument("--coverage", type=Path)
    parser.add_argument("--time-limit", type=Path)
    parser.add_argument("--strength", type=Path)
    args = parser.parse_args()
    try:
        package = toolkit.built_package(args.build)
        given = [read_json(path, tool) if path else None for path, tool in (
            (args.verdicts, "verdicts.py"), (args.coverage, "coverage.py"),
            (args.time_limit, "time_limit.py"),
            (args.strength, "strength.py"))]
        try:
            text = page(package, *given)
        except (KeyError, TypeError, AttributeError) as error:
            raise toolkit.BadPackage("a JSON file given is not the one its "
                                     "tool writes: %r is amiss" % error)
        args.output.write_text(text)
    except (toolkit.BadPackage, toolkit.MissingTool) as error:
        print(error, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    toolkit.run_with(["yaml"])
    sys.exit(main())
