"""What the package tools' pytest tests share: the toolkit on the import
path, and the built package, from --build."""

import sys
from pathlib import Path

import pytest

# The toolkit, and the tests' fixture builds.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "package"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import toolkit  # noqa: E402


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Reports a test whose tool is not installed as skipped, naming the
    tool, rather than as failed."""
    outcome = yield
    report = outcome.get_result()
    if call.excinfo is not None and call.excinfo.errisinstance(
            toolkit.MissingTool):
        report.outcome = "skipped"
        report.longrepr = (str(item.path), item.location[1],
                           "Skipped: %s" % call.excinfo.value)


def pytest_addoption(parser):
    parser.addoption("--build", type=Path,
                     help="the build folder that holds the package")
    parser.addoption("--layout-command", type=Path,
                     help="the file of the command that lays out a package, "
                     "an argument a line, as the build wrote it")


@pytest.fixture
def package(request):
    """Returns the built package's folder; fails when no --build says
    where it is."""
    build = request.config.getoption("--build")
    if build is None:
        pytest.fail("no --build given: the folder of a build that has made "
                    "the package")
    return build / "problem-package" / "subsetsum"
