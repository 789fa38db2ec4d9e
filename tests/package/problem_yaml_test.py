"""Tests for the package's problem.yaml, time limit and statement, read as
the judges read them."""

import re

import toolkit

KNOWN = {"name", "uuid", "license", "rights_owner", "source", "validation",
         "limits"}
KNOWN_LIMITS = {"memory", "output", "time_multiplier", "time_safety_margin"}
LICENSES = {"public domain", "cc0", "cc by", "cc by-sa", "educational",
            "permission"}


def test_problem_yaml_has_known_keys_and_sound_values(package):
    # Known keys only, none empty, a uuid, a license of the format's list,
    # the owner that license needs, and answers compared by tokens.
    config = toolkit.problem(package)
    assert set(config) <= KNOWN
    assert set(config["limits"]) <= KNOWN_LIMITS
    assert all(value not in (None, "") for value in config.values())
    assert re.fullmatch(r"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]"
                        r"{3}-[0-9a-f]{12}", config["uuid"]), config["uuid"]
    assert config["license"] in LICENSES
    if config["license"] != "public domain":
        assert config["rights_owner"]
    assert config["validation"] == "default"
    # The limits DOMjudge reads, in whole MiB, and the checker's factors.
    for key in KNOWN_LIMITS:
        value = config["limits"][key]
        assert isinstance(value, int) and value > 0, key


def test_time_limit_is_whole_seconds_as_domjudge_reads_it(package):
    text = (package / ".timelimit").read_text()
    assert re.fullmatch(r"[1-9][0-9]*\n", text), repr(text)


def test_statement_opens_with_the_name_and_has_both_sections(package):
    statement = (package / "problem_statement" / "problem.en.tex").read_text()
    name = toolkit.problem(package)["name"]
    assert statement.startswith("\\problemname{%s}\n" % name)
    assert "\\section*{Input}" in statement
    assert "\\section*{Output}" in statement
