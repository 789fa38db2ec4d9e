#!/usr/bin/env python3
"""Runs pytest with the given arguments, as python3 -m pytest does; where
pytest is not installed, prints why and exits 77, which ctest reports as
skipped.

    run_pytest.py [pytest arguments]
"""

import sys
from pathlib import Path

try:
    import pytest
except ModuleNotFoundError as error:
    if error.name != "pytest":
        raise
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "package"))
    import toolkit
    print("skipped: %s" % toolkit.missing("pytest"))
    sys.exit(77)

if __name__ == "__main__":
    sys.exit(pytest.main(sys.argv[1:]))
