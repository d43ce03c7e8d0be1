"""The package as installed: from a temporary prefix, with nothing of the build
tree on the path."""

import os
import subprocess
import sys


def test_the_installed_package_imports_and_reads(build_dir, examples, tmp_path):
    prefix = tmp_path / "prefix"
    done = subprocess.run(["cmake", "--install", str(build_dir), "--prefix", str(prefix)],
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    site = prefix / "lib" / "python3" / "dist-packages"
    assert (site / "kavro" / "__init__.py").exists() and (site / "kavro" / "py.typed").exists()
    script = (
        "import sys; sys.path.insert(0, sys.argv[1]); import kavro; "
        "assert kavro.__file__.startswith(sys.argv[1]), kavro.__file__; "
        "p = kavro.read(sys.argv[2]); print(p.title); "
        "print(len(kavro.read_results(sys.argv[3]).history['time']))"
    )
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    ran = subprocess.run([sys.executable, "-s", "-c", script, str(site),
                          str(examples / "TESTCELA.KVI"), str(examples / "DEMO")],
                         cwd=tmp_path, env=env, capture_output=True, text=True)
    assert ran.returncode == 0, ran.stderr
    title, points = ran.stdout.split("\n")[:2]
    assert title == "TEST CELL A" and int(points) > 0
