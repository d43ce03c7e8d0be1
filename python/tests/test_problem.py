"""Data files from Python: the same reader, writer and checks as VARDELO and kvi."""

import json
import os
import shutil

import pytest

import kavro

EXAMPLES = ["TESTCELA.KVI", "RESTARTA.KVI"]


def write_copy(problem, folder, name="OUT.KVI"):
    target = folder / name
    problem.write(target)
    return target.read_bytes()


@pytest.mark.parametrize("name", EXAMPLES)
def test_examples_read_and_write_back_byte_for_byte(examples, tmp_path, name):
    problem = kavro.read(examples / name)
    assert write_copy(problem, tmp_path) == (examples / name).read_bytes()


def test_random_problems_round_trip_byte_for_byte_and_as_dicts(random_problems, tmp_path, kvi):
    for path in random_problems:
        problem = kavro.read(path)
        assert write_copy(problem, tmp_path) == path.read_bytes(), path.name
        again = kavro.Problem.from_dict(problem.to_dict())
        assert write_copy(again, tmp_path, "AGAIN.KVI") == path.read_bytes(), path.name


@pytest.mark.parametrize("name", EXAMPLES)
def test_to_dict_is_the_json_of_kvi(examples, kvi, name):
    shown = kvi("json", examples / name)
    assert shown.returncode == 0, shown.stderr
    assert kavro.read(examples / name).to_dict() == json.loads(shown.stdout)


def test_values_are_plain_python_types_under_the_json_names(examples):
    p = kavro.read(examples / "TESTCELA.KVI")
    assert p.kind == "input data" and isinstance(p.title, str)
    point = p.materials[0].curve[1]
    assert type(point.void_ratio) is float and type(p.num_foundation_materials) is int
    assert isinstance(p.materials, list) and isinstance(p.climate, list)


def test_an_edit_reaches_the_file(examples, tmp_path, kvi):
    p = kavro.read(examples / "TESTCELA.KVI")
    p.materials[0].curve[1].permeability = 2e-6
    p.title = "STUDY 1"
    target = tmp_path / "STUDY1.KVI"
    p.write(target)
    shown = json.loads(kvi("json", target).stdout)
    assert shown["title"] == "STUDY 1"
    assert shown["materials"][0]["curve"][1]["permeability"] == pytest.approx(2e-6, rel=1e-6)


def findings_as_kvi_prints_them(name, findings):
    lines = []
    for f in findings:
        where = f"{name}:{f.line}" if f.line else name
        lines.append(f"{where}: {f.severity}: {f.message}")
    return lines


def planted_faults(examples, folder):
    """The examples with one fault each: text where a number belongs, a file cut short, and
    restart data (written unchecked, as VARDELO writes it) with a specific gravity of 0."""
    text = (examples / "TESTCELA.KVI").read_bytes()
    lines = text.split(b"\r\n")
    cases = {
        "WORD.KVI": text.replace(b" .8 ", b" abc ", 1),
        "CUT.KVI": b"\r\n".join(lines[: len(lines) // 2]),
    }
    paths = []
    for name, content in cases.items():
        (folder / name).write_bytes(content)
        paths.append(folder / name)
    restart = kavro.read(examples / "RESTARTA.KVI")
    restart.materials[0].specific_gravity = 0.0
    restart.write(folder / "GRAVITY.KVI")
    return paths + [folder / "GRAVITY.KVI"]


def test_findings_equal_those_of_kvi_check(examples, random_problems, tmp_path, kvi):
    files = [examples / n for n in EXAMPLES] + random_problems[:10]
    files += planted_faults(examples, tmp_path)
    for path in files:
        ours = findings_as_kvi_prints_them(path.name, kavro.check(path))
        theirs = [l for l in kvi("check", path.name, cwd=path.parent).stdout.splitlines()
                  if not l.startswith(f"{path.name}: ok")]
        assert ours == theirs, path.name


def test_a_problem_in_memory_is_checked_without_lines(examples):
    p = kavro.read(examples / "TESTCELA.KVI")
    p.materials[0].curve[0].permeability = -1.0
    errors = [f for f in p.check() if f.severity == "error"]
    assert errors and errors[0].line is None
    assert errors[0].table == "materials" and errors[0].row == 1 and errors[0].point == 1
    assert "negative permeability" in errors[0].message


def test_a_malformed_file_raises_with_its_line(examples, tmp_path):
    path = tmp_path / "WORD.KVI"
    path.write_bytes((examples / "TESTCELA.KVI").read_bytes().replace(b" .8 ", b" abc ", 1))
    with pytest.raises(kavro.DataFileError) as caught:
        kavro.read(path)
    assert caught.value.file == str(path)
    assert caught.value.line and caught.value.line > 1
    assert caught.value.message and str(caught.value).startswith(f"{path}:{caught.value.line}: ")


@pytest.mark.parametrize("target", ["missing.KVI", "."])
def test_an_unreadable_file_raises(tmp_path, target):
    with pytest.raises(kavro.DataFileError) as caught:
        kavro.read(tmp_path / target)
    assert caught.value.line is None and caught.value.message


@pytest.mark.parametrize(
    "edit, path",
    [
        (lambda d: d.pop("title"), "title"),
        (lambda d: d["materials"][0]["curve"][0].update(void_ratio="x"), "void_ratio"),
        (lambda d: d.update(num_foundation_materials=70000), "num_foundation_materials"),
        (lambda d: d.update(unknown=1), "unknown"),
    ],
)
def test_from_dict_refuses_what_from_json_refuses_naming_the_path(examples, edit, path):
    d = kavro.read(examples / "TESTCELA.KVI").to_dict()
    edit(d)
    with pytest.raises(kavro.DataFileError) as caught:
        kavro.Problem.from_dict(d)
    assert path in caught.value.message


def test_an_incomplete_problem_is_not_written_and_an_old_file_stays(examples, tmp_path):
    target = tmp_path / "KEEP.KVI"
    shutil.copy(examples / "TESTCELA.KVI", target)
    before = target.read_bytes()
    p = kavro.read(examples / "TESTCELA.KVI")
    p.materials[0].specific_gravity = 0.0
    with pytest.raises(kavro.DataFileError) as caught:
        p.write(target)
    assert "specific gravity" in caught.value.message.lower()
    assert target.read_bytes() == before
    assert sorted(os.listdir(tmp_path)) == ["KEEP.KVI"]
    with pytest.raises(kavro.DataFileError):
        p.write(tmp_path / "NEW.KVI")
    assert not (tmp_path / "NEW.KVI").exists()


def test_write_refuses_a_folder_and_names_the_reason(examples, tmp_path):
    p = kavro.read(examples / "TESTCELA.KVI")
    with pytest.raises(kavro.DataFileError) as caught:
        p.write(tmp_path)
    assert caught.value.file == str(tmp_path) and caught.value.message
