"""Shared fixtures: the build tree (KV_BINARY_DIR, else ../../build beside the
sources), the programs in it and the shipped examples. The package is imported
from build/python, where the build lays it out."""

import os
import pathlib
import subprocess
import sys

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
BINARY_DIR = pathlib.Path(os.environ.get("KV_BINARY_DIR", SOURCE_DIR / "build")).resolve()
sys.path.insert(0, str(BINARY_DIR / "python"))


@pytest.fixture(scope="session")
def build_dir() -> pathlib.Path:
    return BINARY_DIR


@pytest.fixture(scope="session")
def examples() -> pathlib.Path:
    return SOURCE_DIR / "examples"


@pytest.fixture(scope="session")
def kvi():
    """Runs build/kvi with the arguments; returns the finished process."""

    def run(*args, cwd=None, input=None):
        return subprocess.run([str(BINARY_DIR / "kvi"), *map(str, args)], cwd=cwd,
                              input=input, capture_output=True, text=True)

    return run


@pytest.fixture(scope="session")
def random_problems(tmp_path_factory) -> list:
    """Forty random complete problems written by the program's own writers
    (every fourth restart data), made once for the session."""
    folder = tmp_path_factory.mktemp("random")
    subprocess.run([str(BINARY_DIR / "tools" / "make_random_problems"), str(folder), "40"],
                   check=True)
    return sorted(folder.glob("R*.KVI"))
