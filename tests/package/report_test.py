"""Tests for report.py: the page it writes from the tools' JSON, opened in
a real browser (headless Chromium, driven by Selenium): a row per
submission, a column per case, each cell the verdict of the JSON, its
figures on hover, and no error in the browser's log."""

import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import pytest

import fixture_build
import report
import toolkit

ROOT = Path(__file__).resolve().parents[2]

CASES = {"sample/01": [1, 1], "secret/01": [1, 2, 3], "secret/02": [5]}

# What verdicts.py --json writes, for three submissions of the fixture.
VERDICTS = {
    "accepted/right.py": {"as_expected": True, "problems": [], "cases": {
        name: {"verdict": "AC", "cpu_seconds": 0.012, "peak_mib": 9.5}
        for name in CASES}},
    "wrong_answer/wrong.cc": {
        "as_expected": False, "problems": ["AC on secret/02, where n == 1 "
                                           "holds"],
        "cases": {"sample/01": {"verdict": "AC", "cpu_seconds": 0.001,
                                "peak_mib": 3.0},
                  "secret/01": {"verdict": "WA", "cpu_seconds": 0.002,
                                "peak_mib": 3.1},
                  "secret/02": {"verdict": "AC", "cpu_seconds": 0.001,
                                "peak_mib": 3.0}}},
    "time_limit_exceeded/slow.py": {"as_expected": True, "problems": [],
                                    "cases": {
        "sample/01": {"verdict": "AC", "cpu_seconds": 0.2, "peak_mib": 9.0},
        "secret/01": {"verdict": "TLE", "cpu_seconds": 1.0,
                      "peak_mib": 9.0},
        "secret/02": {"verdict": "-"}}},
    "run_time_error/crash.py": {"as_expected": None, "problems": [],
                                "cases": {name: {
                                    "verdict": "RTE", "cpu_seconds": 0.03,
                                    "peak_mib": 9.0,
                                    "reason": "exit status 1"}
                                    for name in CASES}},
}


# What coverage.py, time_limit.py and strength.py --json write, a row of
# each kind that the page tells apart.
COVERAGE = {"rows": {
    "count 1, 1 tied sum": {"cases": [], "unreachable": "no list"},
    "n = 1": {"cases": ["secret/02"], "unreachable": None},
    "n = 2": {"cases": [], "unreachable": None}}, "empty": ["n = 2"]}
TIME_LIMIT = {
    "limit": 2, "accepted_most": 0.5, "multiplier": 2,
    "accepted": [{"file": "accepted/right.py", "language": "Python",
                  "case": "secret/01", "seconds": 0.3, "peak_mib": 9.5}],
    "too_slow": [{"file": "time_limit_exceeded/slow.py",
                  "language": "Python", "bound": 2,
                  "stopped_at": "secret/01"},
                 {"file": "time_limit_exceeded/late.cc", "language": "C++",
                  "bound": 2, "stopped_at": None}],
    "lower_bound": {"file": "accepted/right.py", "seconds": 0.3,
                    "case": "secret/01"},
    "checker": {"limit": 1, "margin": 0.5},
    "breaks": ["a wrong run is slower than the limit allows"]}
STRENGTH = {
    "files": {"solution.cc": {"mutants": 10, "killed": 7, "survived": 2,
                              "stillborn": 1}},
    "mutants": [
        {"file": "solution.cc", "status": "killed", "diff": "line 1: a"},
        {"file": "solution.cc", "status": "survived",
         "diff": "line 3: x < y  ->  x <= y",
         "search": {"said": "WA on 2 / 1 1: a gap in the data"}}],
    "minimal_set": {"fewest": ["secret/01", "secret/02"], "items": 5,
                    "alone": {"secret/01": ["a", "b"]},
                    "dominated": {"secret/03": "secret/01"},
                    "caught_on_samples_alone": []}}


def write_page(tmp_path, package, given):
    """Writes the page of a fixture build of CASES with the JSON of given,
    {option: what the tool writes}, by report.py as it is called. Returns
    its path."""
    validator = package.parents[1] / "judge" / "input_validators" / \
        "validator"
    files = {"data/%s.in" % name: fixture_build.case_text(values)
             for name, values in CASES.items()}
    files["data/secret/01.desc"] = "Three values, <b>not bold</b>.\n"
    fixture_build.make_build(tmp_path / "build", files, validator)
    toolkit.problem(tmp_path / "build" / "problem-package" / "subsetsum")
    options = []
    for option, found in given.items():
        path = tmp_path / ("%s.json" % option.strip("-"))
        path.write_text(json.dumps(found))
        options += [option, str(path)]
    out = tmp_path / "report.html"
    done = subprocess.run(
        [sys.executable, str(ROOT / "package" / "report.py"),
         str(tmp_path / "build"), "-o", str(out)] + options,
        capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return out


@pytest.fixture
def page(tmp_path, package):
    """The page of VERDICTS and COVERAGE alone."""
    return write_page(tmp_path, package, {"--verdicts": VERDICTS,
                                          "--coverage": COVERAGE})


def browser(profile):
    """Returns a headless Chromium under Selenium, its profile in the new
    folder profile. Raises MissingTool where either is not installed."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service
    except ModuleNotFoundError as error:
        if not error.name.startswith("selenium"):
            raise
        raise toolkit.MissingTool(toolkit.missing("selenium"))
    for program in ("chromium", "chromedriver"):
        if not toolkit.find_program([program]):
            raise toolkit.MissingTool(toolkit.missing(program))
    options = Options()
    options.binary_location = toolkit.find_program(["chromium"])
    # Root in a container has no sandbox to give.
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--window-size=1200,900",
                     "--user-data-dir=%s" % profile):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # Chromium keeps its singleton's socket under TMPDIR, not the profile.
    return webdriver.Chrome(service=Service(
        toolkit.find_program(["chromedriver"]),
        env=dict(os.environ, TMPDIR=profile)), options=options)


@pytest.fixture
def profile():
    """Returns a new folder for the browser's profile and temporary files,
    under /tmp however deep the tests' own temporary folder lies: Chromium
    keeps a socket there, whose path the kernel holds to 107 bytes."""
    folder = tempfile.mkdtemp(prefix="chromium-",
                              dir="/tmp" if os.path.isdir("/tmp") else None)
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


def matrix_problems(driver, table):
    """Returns what the matrix on the page open in driver says otherwise
    than verdicts.py's JSON, table: a row per submission, a column per
    case, each cell's verdict and mark."""
    found = []
    heads = [th.text for th in driver.find_elements(
        "css selector", "#matrix th.case")]
    names = list(next(iter(table.values()))["cases"])
    if heads != names:
        found.append("columns %s, not %s" % (heads, names))
    rows = driver.find_elements("css selector", "#matrix tr[data-submission]")
    shown = [row.get_attribute("data-submission") for row in rows]
    if shown != list(table):
        found.append("rows %s, not %s" % (shown, list(table)))
    for row in rows:
        key = row.get_attribute("data-submission")
        cells = row.find_elements("css selector", "td.v")
        got = [cell.get_attribute("data-verdict") for cell in cells]
        want = [table.get(key, {}).get("cases", {}).get(name, {}).get(
            "verdict") for name in names]
        if got != want:
            found.append("%s: %s, not %s" % (key, got, want))
        marks = [cell.text for cell in cells]
        if marks != [report.MARKS[verdict] for verdict in got]:
            found.append("%s: marks %s" % (key, marks))
    return found


def test_the_page_shows_every_verdict_in_a_browser(page, tmp_path, profile):
    driver = browser(profile)
    try:
        driver.get(page.as_uri())
        assert matrix_problems(driver, VERDICTS) == []
        # A cell's figures show on hover, beside it.
        from selenium.webdriver.common.action_chains import ActionChains
        cell = driver.find_elements(
            "css selector",
            "#matrix tr[data-submission='wrong_answer/wrong.cc'] td.v")[1]
        tip = driver.find_element("css selector", "#tip")
        assert not tip.is_displayed()
        ActionChains(driver).move_to_element(cell).perform()
        assert tip.is_displayed()
        assert tip.text == ("wrong_answer/wrong.cc on secret/01: WA, "
                            "0.002 s CPU, 3.1 MiB")
        # A run-time error says why; a row not as expected, its problem.
        assert "(exit status 1)" in driver.find_element(
            "css selector", "#matrix tr[data-submission="
            "'run_time_error/crash.py'] td.v").get_attribute("data-info")
        assert "NO: AC on secret/02" in driver.page_source
        # A description is text, never markup.
        assert "<b>not bold</b>" in driver.find_element(
            "css selector", "table.cases").text
        errors = [entry for entry in driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        assert errors == []
        shot = tmp_path / "report.png"
        assert driver.save_screenshot(str(shot))
        assert shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    finally:
        driver.quit()


def test_the_check_fails_on_a_page_whose_matrix_drops_a_row(page, profile):
    # The same page with the second submission's row taken out: the check
    # that holds the page to the JSON must say so.
    text = page.read_text()
    start = text.index("<tr class='unexpected' data-submission="
                       "'wrong_answer/wrong.cc'>")
    end = text.index("</tr>", start) + len("</tr>")
    page.write_text(text[:start] + text[end:])
    driver = browser(profile)
    try:
        driver.get(page.as_uri())
        found = matrix_problems(driver, VERDICTS)
    finally:
        driver.quit()
    assert any(line.startswith("rows ") for line in found), found


@pytest.mark.parametrize("text, said", [
    # JSON of another shape, and no JSON at all.
    ("{\"rows\": 3}", "not the one its tool writes"),
    ("rows: 3\n", "bad.json: not the JSON that coverage.py writes"),
])
def test_a_json_file_that_is_not_a_tools_is_refused(tmp_path, page, text,
                                                    said):
    (tmp_path / "bad.json").write_text(text)
    done = subprocess.run(
        [sys.executable, str(ROOT / "package" / "report.py"),
         str(tmp_path / "build"), "-o", str(tmp_path / "x.html"),
         "--coverage", str(tmp_path / "bad.json")], capture_output=True,
        text=True, timeout=60)
    assert done.returncode == 2, done.stderr
    assert said in done.stderr
    assert not (tmp_path / "x.html").exists()


class Tags(html.parser.HTMLParser):
    """Counts the tables that a page opens and closes, and the cells of no
    table."""

    def __init__(self):
        super().__init__()
        self.depth = 0
        self.unclosed_at_a_heading = 0

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.depth += 1
        if tag in ("h2", "h3") and self.depth:
            self.unclosed_at_a_heading += 1

    def handle_endtag(self, tag):
        if tag == "table":
            self.depth -= 1


def test_every_table_of_the_page_is_closed_before_the_next_part(
        tmp_path, package):
    page = write_page(tmp_path, package, {
        "--verdicts": VERDICTS, "--coverage": COVERAGE,
        "--time-limit": TIME_LIMIT, "--strength": STRENGTH})
    tags = Tags()
    tags.feed(page.read_text())
    assert (tags.depth, tags.unclosed_at_a_heading) == (0, 0)
    # A cell of a submission not run on a case says so on hover.
    assert "time_limit_exceeded/slow.py on secret/02: not run" in \
        page.read_text()


def test_a_long_list_is_cut_short_in_the_table_of_cases(tmp_path, package):
    values = list(range(181, 201))
    made = fixture_build.make_build(tmp_path / "build", {
        "data/secret/01.in": fixture_build.case_text(values)},
        package.parents[1] / "judge" / "input_validators" / "validator")
    row = next(line for line in report.case_rows(made)
               if "secret/01" in line)
    shown = " ".join(map(str, values))
    assert "<td>%s ...</td>" % shown[:56] in row, row


def rows(driver, selector):
    """Returns the text of each cell of each row of the tables that
    selector finds on the page open in driver, a list a row."""
    return [[cell.text for cell in row.find_elements(
        "css selector", "th, td")] for row in driver.find_elements(
        "css selector", selector + " tr")]


def test_every_section_shows_what_its_json_says(tmp_path, package,
                                                profile):
    # Every input given, and a submission whose name holds a quote and
    # markup, which must stay its own text in the page's attributes.
    table = dict(VERDICTS)
    table["accepted/o'brien <i>.py"] = VERDICTS["accepted/right.py"]
    page = write_page(tmp_path, package, {
        "--verdicts": table, "--coverage": COVERAGE,
        "--time-limit": TIME_LIMIT, "--strength": STRENGTH})
    driver = browser(profile)
    try:
        driver.get(page.as_uri())
        assert matrix_problems(driver, table) == []
        assert "Not given" not in driver.page_source
        assert rows(driver, "table.coverage")[1:] == [
            ["count 1, 1 tied sum", "no valid input: no list"],
            ["n = 1", "secret/02"], ["n = 2", "EMPTY"]]
        margins = driver.find_elements("css selector", "table.margins")
        assert rows(driver, "table.margins")[1:] == [
            ["accepted/right.py", "Python", "secret/01", "0.300 s", "15%",
             "9.5 MiB"],
            ["too slow", "language", "stopped at its bound"],
            ["time_limit_exceeded/slow.py", "Python", "2 s on secret/01"],
            ["time_limit_exceeded/late.cc", "C++", "never: it finishes"]]
        assert len(margins) == 2
        text = driver.find_element("css selector", "body").text
        for line in [
                "The limit: 2 s. Accepted submissions may take 0.5 s here",
                "from below: accepted/right.py, 0.300 s on secret/01; x 2 "
                "= 0.60 s, within 2 s.",
                "The format's checker would set 1 s, with a margin of 0.5 s.",
                "The limit breaks the rule: a wrong run is slower than the "
                "limit allows",
                "2 secret cases catch each of 5 wrong submissions and "
                "killed mutants: secret/01 secret/02",
                "secret/01 alone catches a, b",
                "Cases that another catches all of: secret/03 (secret/01)"]:
            assert line in text, line
        assert rows(driver, "table.strength") == [
            ["file", "mutants", "killed", "survived", "did not compile"],
            ["solution.cc", "10", "7", "2", "1"]]
        assert rows(driver, "table.survivors")[1:] == [
            ["solution.cc", "line 3: x < y -> x <= y",
             "WA on 2 / 1 1: a gap in the data"]]
        # Its title, its sections and their parts, in order; a broken
        # rule in red.
        heads = [(h.tag_name, h.text) for h in driver.find_elements(
            "css selector", "h1, h2, h3")]
        assert heads == [
            ("h1", "subsetsum: every verdict"), ("h2", "The verdicts"),
            ("h2", "The cases"), ("h2", "The coverage map"),
            ("h2", "The time limit"),
            ("h2", "Mutants of the reference solutions"),
            ("h3", "Survivors"),
            ("h3", "The fewest cases that catch every mistake")], heads
        assert driver.find_element(
            "xpath", "//p[starts-with(., 'The limit breaks the rule')]"
        ).get_attribute("class") == "bad"
        assert rows(driver, "table.cases")[1:] == [
            ["sample/01", "2", "1 1", "2", "1", ""],
            ["secret/01", "3", "1 2 3", "2", "1",
             "Three values, <b>not bold</b>."],
            ["secret/02", "1", "5", "1", "2", ""]]
    finally:
        driver.quit()
