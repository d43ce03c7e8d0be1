"""The worked examples of docs/python.md run as a user runs them."""

import os
import pathlib
import subprocess
import sys

import kavro

EXAMPLES_DIR = pathlib.Path(__file__).resolve().parents[1] / "examples"


def run(build_dir, script, *args, cwd):
    env = dict(os.environ, PYTHONPATH=str(build_dir / "python"))
    return subprocess.run([sys.executable, str(EXAMPLES_DIR / script), *map(str, args)],
                          cwd=cwd, env=env, capture_output=True, text=True)


def test_the_sweep_writes_five_checked_files(build_dir, examples, tmp_path, kvi):
    done = run(build_dir, "sweep.py", examples / "TESTCELA.KVI", tmp_path, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    files = sorted(tmp_path.glob("SWEEP*.KVI"))
    assert len(files) == 5
    checked = kvi("check", *files)
    assert checked.returncode == 0, checked.stdout
    assert [kavro.read(f).first_fill_layer.thickness for f in files] == [2, 3.5, 5, 6.5, 8]


def test_the_settlement_example_prints_its_figures(build_dir, examples, tmp_path):
    picture = tmp_path / "settlement.png"
    done = run(build_dir, "settlement.py", examples / "DEMO", picture, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert "largest settlement" in done.stdout and "void ratio" in done.stdout
    # With matplotlib the picture is drawn; without it the example says how to get it.
    assert picture.exists() or "apt-get install python3-matplotlib" in done.stdout
