"""Tests for the package in the format's 2025-09 version (package/export.py):
the built one keeps every rule of that version and says what the legacy one
says, and each rule refuses a copy broken against it."""

import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import export
import fixture_build
import toolkit

JUDGE = Path(__file__).resolve().parents[2] / "judge"
load = toolkit.load_yaml
# The first sample, whichever the setter keeps: a judge runs it first.
SAMPLE = "sample/" + sorted((JUDGE / "data" / "sample").glob("*.in"))[0].stem


@pytest.fixture
def legacy(package):
    """Returns the built legacy package."""
    return package


@pytest.fixture
def modern(package):
    """Returns the built 2025-09 package."""
    return package.parent / "2025-09" / toolkit.PACKAGE_NAME


@pytest.fixture
def validator(package):
    """Returns the command of the build's input validator."""
    return [str(package.parents[1] / "judge" / "input_validators" /
                "validator")]


@pytest.fixture
def answer_validator(package):
    """Returns the command of the build's answer validator."""
    return [str(package.parents[1] / "judge" / toolkit.ANSWER_VALIDATORS /
                "validator")]


def test_the_built_package_keeps_every_rule(modern, legacy, validator,
                                            answer_validator):
    assert export.check(modern, legacy, validator, answer_validator) == []


def test_it_holds_the_legacy_files_at_their_new_paths(modern, legacy):
    # Every legacy file keeps its bytes, at its path in the new layout, but
    # those made anew from it; the invalid inputs are the judge folder's.
    dropped = {".timelimit", "problem_statement/problem.pdf"}
    for path in sorted(legacy.rglob("*")):
        name = path.relative_to(legacy).as_posix()
        if not path.is_file() or name == "problem.yaml":
            continue
        if name.endswith(".desc"):
            # The description, as the case's .yaml reads it back.
            config = load((modern / name).with_suffix(".yaml").read_text())
            assert config == {"description": path.read_text().strip()}, name
            assert not (modern / name).exists(), name
        elif name in dropped:
            assert not (modern / name).exists(), name
        else:
            new = modern / name.replace("problem_statement/", "statement/")
            assert new.read_bytes() == path.read_bytes(), name
    invalid = sorted(JUDGE.glob("data/invalid_input/*"))
    assert invalid and [p.read_bytes() for p in invalid] == [
        (modern / "data" / "invalid_input" / p.name).read_bytes()
        for p in invalid]
    assert len(list((modern / "data" / "invalid_input").iterdir())) == len(
        invalid)
    answer_validators = sorted(JUDGE.glob("answer_validators/*"))
    assert answer_validators and [p.read_bytes() for p in
                                  answer_validators] == [
        (modern / "answer_validators" / p.name).read_bytes()
        for p in answer_validators]


def test_problem_yaml_gives_the_legacy_facts_in_the_new_keys(modern, legacy):
    new = load((modern / "problem.yaml").read_text())
    old = toolkit.problem(legacy)
    assert new == {
        "problem_format_version": "2025-09",
        "type": "pass-fail",
        "name": old["name"], "uuid": old["uuid"], "license": old["license"],
        "rights_owner": old["rights_owner"], "source": old["source"],
        "limits": {
            "time_limit": toolkit.time_limit(legacy),
            "time_multipliers": {
                "ac_to_time_limit": old["limits"]["time_multiplier"],
                "time_limit_to_tle": old["limits"]["time_safety_margin"]},
            "memory": old["limits"]["memory"],
            "output": old["limits"]["output"]}}
    # The format's multipliers are floats, and its time limit one too.
    limits = new["limits"]
    assert all(isinstance(value, float) for value in
               [limits["time_limit"]] + list(
                   limits["time_multipliers"].values()))


def append(path, text):
    """Returns a change that appends text to the package's file path."""
    def change(package):
        (package / path).parent.mkdir(parents=True, exist_ok=True)
        with open(package / path, "a") as out:
            out.write(text)
    return change


def write(path, text):
    """Returns a change that writes text as the package's file path."""
    return lambda package: (package / path).write_text(text)


def remove(path):
    """Returns a change that removes the package's file path."""
    return lambda package: (package / path).unlink()


def replace(path, old, new):
    """Returns a change that replaces old by new in the package's file."""
    def change(package):
        text = (package / path).read_text()
        assert old in text, (path, old)
        (package / path).write_text(text.replace(old, new))
    return change


# Each row breaks a copy of the built package against one rule: the change,
# the part of the check that must refuse it, and a piece of that refusal.
BROKEN = [
    # problem.yaml: a legacy key left in, at the top and in the limits; a
    # key of no version; a time limit that is not .timelimit's.
    (append("problem.yaml", "validation: default\n"), "problem",
     "validation is a legacy key"),
    (append("problem.yaml", "validation: custom interactive\n"), "problem",
     "validation is a legacy key"),
    (append("problem.yaml", "  time_safety_margin: 2\n"), "problem",
     "time_safety_margin is a legacy key"),
    (append("problem.yaml", "keywords_typo: x\n"), "problem",
     "unknown key keywords_typo"),
    (lambda package: replace("problem.yaml", "time_limit: %.1f" % (
        toolkit.time_limit(JUDGE)), "time_limit: 61.0")(package),
     "problem", "limits.time_limit is 61.0"),
    # The folders: a legacy one left in, a case without its description, a
    # legacy description, an answer to an invalid input.
    (append("problem_statement/problem.en.tex", "x\n"), "layout",
     "problem_statement: not a part"),
    (remove("data/secret/13.yaml"), "layout",
     "data/secret/13.in has no .yaml"),
    (write("data/%s.yaml" % SAMPLE, "description: ''\n"), "layout",
     "data/%s.yaml: no description" % SAMPLE),
    (append("data/%s.yaml" % SAMPLE, "hint_typo: x\n"), "layout",
     "unknown key hint_typo"),
    (append("data/secret/02.desc", "left behind\n"), "layout",
     "a legacy description"),
    (append("data/invalid_input/empty.ans", "x\n"), "layout",
     "an invalid input has no .ans"),
    # An invalid input that the validator accepts, and an answer that the
    # answer validator refuses.
    (append("data/invalid_input/valid_after_all.in", "2\n1 2\n"), "inputs",
     "valid_after_all.in: the validator accepts it"),
    (write("data/%s.ans" % SAMPLE, "184757\n0\n"), "answers",
     "data/%s.ans: line 1: c is 184757" % SAMPLE),
    # submissions.yaml: a submission left out, a line changed after it was
    # compiled, an entry that is not a map.
    (append("submissions/accepted/extra.cc", "// @EXPECTED@: AC\n"),
     "submissions", "accepted/extra.cc is not in it"),
    (replace("submissions/wrong_answer/counts_16bit.cc",
             "WA where best > 65535", "WA where best > 32767"),
     "submissions", "wrong_answer/counts_16bit.cc refuses WA on"),
    (append("submissions/submissions.yaml", "accepted/census.py: AC\n"),
     "submissions", "accepted/census.py is not a map"),
    # A JVM class that some reader resolves to another: an entrypoint that
    # BAPCtools reads as the name before Kt, one the format's table would
    # not find, and none where the format would guess Main.
    (append("submissions/submissions.yaml",
            "accepted/Main.kt: {entrypoint: MainKt}\n"), "submissions",
     "accepted/Main.kt: BAPCtools runs MainKtKt, not its main class MainKt"),
    (append("submissions/submissions.yaml",
            "accepted/Main.kt: {entrypoint: Main}\n"), "submissions",
     "accepted/Main.kt: the format runs Main, not its main class MainKt"),
    (replace("submissions/submissions.yaml", "  entrypoint: Census\n", ""),
     "submissions",
     "accepted/Census.java: the format runs Main, not its main class Census"),
    # A too-slow run taken for a lower bound of the time limit, where it
    # must be accepted, and an accepted one taken for none.
    (replace("submissions/submissions.yaml",
             "{permitted: [AC], use_for_time_limit: false}",
             "{permitted: [AC]}", ), "submissions",
     "per_sum_enumeration.cc's run on %s bounds the time limit "
     "from below and from above" % SAMPLE),
    (replace("submissions/submissions.yaml",
             "accepted/solution.cc:\n  permitted: [AC]\n",
             "accepted/solution.cc:\n  permitted: [AC]\n"
             "  use_for_time_limit: upper\n"), "submissions",
     "accepted/solution.cc's run on %s bounds the time limit from "
     "below and from above" % SAMPLE),
    # A language by a code the format does not know, or by another
    # language's; a rule under cases that no case is.
    (replace("submissions/submissions.yaml", "  language: python3\n",
             "  language: pypy3\n"), "submissions",
     "language is pypy3, not python3, the format's code for a .py file"),
    (append("submissions/submissions.yaml",
            "accepted/solution.cc: {language: c}\n"), "submissions",
     "language is c, not cpp, the format's code for a .cc file"),
    (append("submissions/submissions.yaml",
            "wrong_answer/counts_16bit.*: {secret/none: {required: [WA]}}\n"),
     "submissions", "wrong_answer/counts_16bit.*: secret/none names no "
     "case"),
    # A too-slow submission let time out on a sample, which a judge runs
    # first, or be wrong anywhere.
    (replace("submissions/submissions.yaml",
             "time_limit_exceeded/per_sum_enumeration.cc:\n"
             "  required: [TLE]\n"
             "  %s: {permitted: [AC], use_for_time_limit: false}\n" %
             SAMPLE,
             "time_limit_exceeded/per_sum_enumeration.cc:\n"
             "  required: [TLE]\n"
             "  %s: {permitted: [AC, TLE], use_for_time_limit: "
             "false}\n" % SAMPLE), "submissions",
     "per_sum_enumeration.cc allows TLE on %s" % SAMPLE),
    # (WA on a case needs every entry that covers it to permit WA: the
    # folder's, which replaces its defaults, and the case's.)
    (lambda package: [change(package) for change in (
        replace("submissions/submissions.yaml",
                "  secret/09: {permitted: [AC, TLE]}\n",
                "  secret/09: {permitted: [AC, TLE, WA]}\n"),
        append("submissions/submissions.yaml",
               "time_limit_exceeded: {permitted: [AC, TLE, WA]}\n"))],
     "submissions", "per_sum_enumeration.cc allows WA on secret/09"),
    # Data with no invalid input, and a problem of another type.
    (lambda package: [path.unlink() for path in (
        package / "data" / "invalid_input").glob("*")], "layout",
     "data/invalid_input/ holds no input"),
    (replace("problem.yaml", "type: pass-fail", "type: interactive"),
     "problem", "type is 'interactive', not pass-fail"),
    # problem.yaml's version, a multiplier left out, and a fact or a limit
    # that is not the legacy package's.
    (replace("problem.yaml", 'problem_format_version: "2025-09"',
             'problem_format_version: "2023-07-draft"'), "problem",
     "problem_format_version is '2023-07-draft', not '2025-09'"),
    (replace("problem.yaml", "    time_limit_to_tle: 2.0\n", ""), "problem",
     "problem.yaml limits.time_multipliers: no time_limit_to_tle"),
    (replace("problem.yaml", "license: cc by-sa", "license: mit"), "problem",
     "problem.yaml: license is 'mit', not the legacy 'cc by-sa'"),
    (replace("problem.yaml", "  memory: 256", "  memory: 512"), "problem",
     "problem.yaml: limits.memory is 512, not the legacy 256"),
    # The folders: a part missing, a group of no kind, a statement gone or
    # joined by another, a case without its answer.
    (lambda package: shutil.rmtree(package / "input_validators"), "layout",
     "input_validators: missing"),
    (write("data/extra", "x\n"), "layout",
     "data/extra: not a group of the package"),
    (remove("statement/problem.en.tex"), "layout",
     "statement/ holds nothing, not problem.en.tex alone"),
    (write("statement/problem.de.tex", "x\n"), "layout",
     "statement/ holds problem.de.tex, problem.en.tex, not problem.en.tex "
     "alone"),
    (remove("data/secret/01.ans"), "layout", "data/secret/01.in has no .ans"),
    # problem.yaml without its limits, and an empty submissions.yaml: each
    # part that they hold is missing, not a crash.
    (lambda package: (package / "problem.yaml").write_text(
        (package / "problem.yaml").read_text().split("limits:")[0]),
     "problem", "problem.yaml: no limits"),
    (write("submissions/submissions.yaml", ""), "submissions",
     "submissions.yaml: accepted/solution.cc is not in it"),
    # submissions.yaml: an entry of no submission, one that is no map.
    (append("submissions/submissions.yaml",
            "accepted/gone.cc: {permitted: [AC]}\n"), "submissions",
     "submissions.yaml: accepted/gone.cc names no submission"),
    (append("submissions/submissions.yaml", "accepted/solution.cc: 3\n"),
     "submissions", "submissions.yaml: accepted/solution.cc is not a map of "
     "keys and cases' maps"),
]


@pytest.mark.parametrize("change, part, refusal", BROKEN)
def test_each_rule_refuses_a_copy_broken_against_it(
        modern, legacy, validator, answer_validator, tmp_path, change, part,
        refusal):
    broken = tmp_path / toolkit.PACKAGE_NAME
    shutil.copytree(modern, broken)
    change(broken)
    found = {"problem": lambda: export.check_problem(broken, legacy),
             "layout": lambda: export.check_layout(broken),
             "inputs": lambda: toolkit.input_refusals(broken, validator),
             "answers": lambda: toolkit.answer_refusals(broken,
                                                        answer_validator),
             "submissions": lambda: export.check_submissions(broken)}[part]()
    assert any(refusal in line for line in found), found


@pytest.mark.parametrize("change, part, refusal", [
    next(row for row in BROKEN if row[1] == part)
    for part in ("problem", "layout", "inputs", "answers", "submissions")])
def test_the_whole_check_holds_every_part(modern, legacy, validator,
                                          answer_validator, tmp_path,
                                          change, part, refusal):
    # The whole check is its parts, each run: a copy broken against one
    # part's rule is refused by the whole check too. (Each row of BROKEN
    # is held to its part alone, which runs no validator it does not need.)
    broken = tmp_path / toolkit.PACKAGE_NAME
    shutil.copytree(modern, broken)
    change(broken)
    found = export.check(broken, legacy, validator, answer_validator)
    assert any(refusal in line for line in found), (part, found)


def test_an_expectation_changed_in_the_file_is_told_apart(modern, tmp_path):
    # One case of a wrong submission's, where it must be wrong, now
    # permitted to pass; and a too-slow one's, where it may be, now
    # required to pass.
    broken = tmp_path / toolkit.PACKAGE_NAME
    shutil.copytree(modern, broken)
    path = broken / "submissions" / "submissions.yaml"
    lines = path.read_text().splitlines()
    start = lines.index("wrong_answer/counts_16bit.cc:")
    wrong = next(i for i in range(start, len(lines))
                 if lines[i].endswith("{permitted: [WA], required: [WA]}"))
    lines[wrong] = lines[wrong].split(":")[0] + ": {permitted: [AC]}"
    path.write_text("\n".join(lines) + "\n")
    found = export.check_submissions(broken)
    assert len(found) == 1 and "wrong_answer/counts_16bit.cc refuses WA on" \
        in found[0] and "which its @EXPECTED@: line allows" in found[0], found


@pytest.mark.parametrize("submission, verdicts, allowed", [
    # The format's defaults of each folder, on two cases: accepted only AC;
    # each other folder AC and its verdict, which one case at least gets.
    ("accepted/x.cc", ["AC", "AC"], True),
    ("accepted/x.cc", ["AC", "WA"], False),
    ("time_limit_exceeded/x.cc", ["AC", "TLE"], True),
    ("time_limit_exceeded/x.cc", ["WA", "TLE"], False),
    ("time_limit_exceeded/x.cc", ["AC", "AC"], False),
    ("run_time_error/x.py", ["RTE", "AC"], True),
    ("run_time_error/x.py", ["RTE", "WA"], False),
    ("run_time_error/x.py", ["AC", "AC"], False),
])
def test_each_folder_has_the_formats_defaults(submission, verdicts, allowed):
    names = ["secret/1", "secret/2"]
    rules = export.Rules({}, submission, names)
    assert rules.allow(dict(zip(names, verdicts))) == allowed, (submission,
                                                                verdicts)


@pytest.mark.parametrize("entries, verdicts, allowed", [
    # The folder's defaults: AC or WA on every case, WA on one at least.
    ({}, ["WA", "AC"], True),
    ({}, ["AC", "AC"], False),
    ({}, ["TLE", "WA"], False),
    # A key that is the folder's name replaces a default; any other adds.
    ({"wrong_answer": {"permitted": ["AC", "WA", "TLE"]}}, ["TLE", "WA"],
     True),
    ({"wrong_answer/*": {"permitted": ["AC", "WA", "TLE"]}}, ["TLE", "WA"],
     False),
    # A case's key holds that case alone, and a group's its cases.
    ({"wrong_answer/x.cc": {"secret/1": {"permitted": ["AC"]}}},
     ["WA", "AC"], False),
    ({"wrong_answer/x.cc": {"secret/1": {"permitted": ["AC"]}}},
     ["AC", "WA"], True),
    ({"wrong_answer/{x,y}.cc": {"secret": {"permitted": ["WA"]}}},
     ["WA", "AC"], False),
    # Required within the cases of a key: one of them at least.
    ({"wrong_answer/{x,y}.cc": {"secret/2": {"required": ["WA"]}}},
     ["WA", "AC"], False),
    ({"wrong_answer/y.cc": {"secret/2": {"required": ["WA"]}}},
     ["WA", "AC"], True),
])
def test_submissions_yaml_is_read_as_the_format_reads_it(entries, verdicts,
                                                          allowed):
    names = ["secret/1", "secret/2"]
    rules = export.Rules(entries, "wrong_answer/x.cc", names)
    assert rules.allow(dict(zip(names, verdicts))) == allowed, entries


@pytest.mark.parametrize("pattern, path, matched", [
    # A folder, or anything in it.
    ("accepted", "accepted/census.py", True),
    ("accepted/*", "accepted/census.py", True),
    ("wrong_answer", "accepted/census.py", False),
    # * stays within a name.
    ("*", "accepted/census.py", True),
    ("accepted/*.cc", "accepted/census.py", False),
    ("*/census.py", "accepted/census.py", True),
    # Braces give each choice; a group matches its cases.
    ("accepted/{census,solution}.{py,cc}", "accepted/solution.cc", True),
    ("accepted/{census,solution}.cc", "accepted/brute_force.cc", False),
    ("secret", "secret/13", True),
    ("secret/1*", "secret/13", True),
    ("secret/1*", "secret/2", False),
    ("sec", "secret/13", False),
    ("secret/13", "secret/1", False),
])
def test_globs_match_as_the_format_reads_them(pattern, path, matched):
    assert export.matches(pattern, path) == matched, (pattern, path)


@pytest.mark.parametrize("value", [
    "2025-09", "yes", "No", "null", "3", "1.5", "cc by-sa", "a: b", "#x",
    " lead", "trail ", "ünïcödé", "two\nlines", "[x]", "{x}", "-x", "",
])
def test_a_scalar_reads_back_as_written(value):
    assert load("k: " + export.scalar(value)) == {"k": value}


@pytest.mark.parametrize("value", [3.0, 0.25, -1.5, 6])
def test_a_number_reads_back_as_written(value):
    assert load("k: " + export.scalar(value)) == {"k": value}
    assert type(load("k: " + export.scalar(value))["k"]) is type(value)


def test_a_float_that_yaml_would_read_as_a_string_is_refused():
    # PyYAML reads 1e+20 as the string "1e+20".
    with pytest.raises(ValueError):
        export.scalar(1e20)


def test_the_legacy_problem_yaml_reads_as_pyyaml_reads_it(legacy):
    text = (legacy / "problem.yaml").read_text()
    assert export.read_legacy_problem(text) == load(text)
    # With a comment and a blank line among its keys, as a setter writes.
    commented = "# The problem.\n\n" + text.replace("\n", "\n  # a note\n",
                                                      1)
    assert export.read_legacy_problem(commented) == load(text)


@pytest.mark.parametrize("text", [
    "name: [a, b]\n", "limits:\n    memory: 1\n", "  memory: 1\n",
    "limits:\n  memory:\n", "name: \"quoted\"\n",
])
def test_the_legacy_reader_refuses_what_it_cannot_carry_over(text):
    with pytest.raises(toolkit.BadPackage):
        export.read_legacy_problem(text)


@pytest.mark.parametrize("legacy, refusal", [
    # Keys that 2025-09 says otherwise are refused, not dropped.
    ({"author": "x"}, "author has no counterpart"),
    ({"limits": {"time_limit": 3}}, "limits.time_limit has no counterpart"),
    ({"validation": "custom"}, "validation custom needs an output validator"),
])
def test_the_export_refuses_a_key_it_would_lose(legacy, refusal):
    with pytest.raises(toolkit.BadPackage, match=refusal):
        export.problem_2025(legacy, 1)


def test_without_factors_the_legacy_checkers_defaults_carry_over():
    limits = export.problem_2025({"validation": "default"}, 2)["limits"]
    assert limits["time_multipliers"] == {"ac_to_time_limit": 5.0,
                                          "time_limit_to_tle": 2.0}


def test_each_entry_holds_the_verdicts_its_line_states_read_apart(
        modern, legacy):
    # submissions.yaml, read back as the format reads it, against what
    # each @EXPECTED@ line states case by case, worked out here from the
    # rule alone: the stated verdicts are allowed, and each single change
    # that the line forbids is refused.
    entries = load((modern / "submissions" / "submissions.yaml").read_text())
    cases = toolkit.cases(legacy)
    names = [case.name for case in cases]
    held = 0
    for folder in toolkit.FOLDERS:
        for source in sorted((legacy / "submissions" / folder).glob("*")):
            key = "%s/%s" % (folder, source.name)
            line = toolkit.expected(source)
            rules = export.Rules(entries, key, names)
            verdict = line.verdict
            if line.rule is None:
                # AC everywhere, or the folder's verdict on some case.
                stated = dict.fromkeys(names, toolkit.AC)
                if verdict != toolkit.AC:
                    stated[names[-1]] = verdict
                assert rules.allow(stated), key
                if verdict != toolkit.AC:
                    assert not rules.allow(dict.fromkeys(names, toolkit.AC))
                continue
            holds = {case.name: line.rule.holds(case.facts)
                     for case in cases}
            # A too-slow file may be stopped on a secret case alone.
            where = [name for name in names if holds[name] and (
                verdict != toolkit.TLE or name.startswith("secret/"))]
            stated = {name: verdict if name in where else toolkit.AC
                      for name in names}
            assert rules.allow(stated), key
            for name in names:
                if name not in where:
                    assert not rules.allow(dict(stated, **{name: verdict})), \
                        (key, name)
                elif verdict in (toolkit.WA, toolkit.RTE):
                    # Wrong exactly where the rule holds.
                    assert not rules.allow(dict(stated, **{
                        name: toolkit.AC})), (key, name)
                for other in (toolkit.WA, toolkit.TLE, toolkit.RTE):
                    if other != verdict:
                        assert not rules.allow(dict(stated, **{
                            name: other})), (key, name, other)
            assert not rules.allow(dict.fromkeys(names, toolkit.AC)), key
            held += 1
    # The package's rules of every kind were held: a crashing one among
    # them.
    assert held >= 3 and any(
        toolkit.expected(path).rule is not None
        for path in (legacy / "submissions" / "run_time_error").glob("*"))


def test_the_language_codes_are_the_formats():
    # The format's table of languages, as its tools read the codes.
    assert export.LANGUAGE_CODES == {
        ".c": "c", ".cc": "cpp", ".cpp": "cpp", ".cxx": "cpp", ".c++": "cpp",
        ".java": "java", ".kt": "kotlin", ".py": "python3"}


def test_the_command_checks_writes_and_says_how_to_call_it(
        modern, legacy, validator, answer_validator, tmp_path, capsys):
    # --check: nothing printed and 0 for the built package; each refusal
    # a line, and 1, for a broken copy.
    args = [str(modern), str(legacy), validator[0], answer_validator[0]]
    assert export.main(["export.py", "--check"] + args) == 0
    assert capsys.readouterr().out == ""
    broken = tmp_path / toolkit.PACKAGE_NAME
    shutil.copytree(modern, broken)
    remove("data/secret/01.ans")(broken)
    assert export.main(["export.py", "--check", str(broken)] + args[1:]) == 1
    assert "data/secret/01.in has no .ans\n" in capsys.readouterr().out
    # Written again over a folder, it leaves nothing of what was there.
    out = tmp_path / "again" / toolkit.PACKAGE_NAME
    out.mkdir(parents=True)
    (out / "stale.txt").write_text("left behind\n")
    assert export.main(["export.py", str(legacy), str(JUDGE), str(out)]) == 0
    assert not (out / "stale.txt").exists()
    assert export.check(out, legacy, validator, answer_validator) == []
    # --help on standard output, 0; any other call on standard error, 2.
    assert export.main(["export.py", "--help"]) == 0
    assert "export.py" in capsys.readouterr().out
    assert export.main(["export.py", "--chek"] + args) == 2
    said = capsys.readouterr()
    assert said.out == "" and "export.py" in said.err


def test_each_entry_says_its_line_and_interpreter_in_a_comment(modern,
                                                               legacy):
    # Above each entry, its @EXPECTED@ line, and where the line names an
    # interpreter, that it is judged under that one alone: the format has
    # one code for Python 3.
    text = (modern / "submissions" / "submissions.yaml").read_text()
    for folder in toolkit.FOLDERS:
        for source in sorted((legacy / "submissions" / folder).glob("*")):
            line = toolkit.expected(source)
            # A blank line apart from the entry before.
            head = ["", "", "# " + line.line]
            if line.under:
                head.append("# Judged under %s only." % line.under)
            assert "\n".join(head + ["%s/%s:" % (folder, source.name)]) in \
                text, source.name
    assert "# Judged under pypy3 only." in text


def test_a_line_of_a_verdict_alone_is_the_folders_defaults(tmp_path,
                                                           validator):
    # A wrong file whose line names no rule: AC or WA on every case, WA on
    # one at least, as the format's folder defaults say.
    made = fixture_build.make_build(tmp_path / "build", {
        "data/sample/01.in": "1\n5\n", "data/secret/01.in": "2\n1 1\n",
        "submissions/wrong_answer/plain.py": "# @EXPECTED@: WA\n"},
        validator[0])
    entries = load(export.submissions_yaml(made))
    names = ["sample/01", "secret/01"]
    rules = export.Rules(entries, "wrong_answer/plain.py", names)
    assert rules.allow({"sample/01": "AC", "secret/01": "WA"})
    assert not rules.allow({"sample/01": "AC", "secret/01": "AC"})
    assert not rules.allow({"sample/01": "AC", "secret/01": "TLE"})


def test_the_command_refuses_a_key_it_would_lose_in_one_line(tmp_path,
                                                             validator):
    made = fixture_build.make_build(tmp_path / "build", {
        "data/sample/01.in": "1\n5\n", "data/sample/01.ans": "1\n0 5\n",
        "problem.yaml": "author: someone\nlimits:\n  memory: 256\n"},
        validator[0])
    done = subprocess.run([sys.executable, str(Path(export.__file__)),
                           str(made), str(JUDGE), str(tmp_path / "out")],
                          capture_output=True, text=True, timeout=60)
    assert (done.returncode, done.stderr) == (
        1, "problem.yaml: author has no counterpart that the export knows\n")
