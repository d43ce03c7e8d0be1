"""Results files from Python: SKETRAN's reader, into numpy arrays."""

import csv
import subprocess

import numpy
import pytest

import kavro

QUANTITIES = ["excess_pore_water_pressure", "effective_stress", "void_ratio"]


def sketran_csv(build_dir, examples, folder):
    done = subprocess.run([str(build_dir / "sketran"), "--csv", str(folder), "DEMO"],
                          cwd=examples, capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr

    def rows(stem):
        with open(folder / f"DEMO-{stem}.csv", newline="") as f:
            return list(csv.DictReader(f))

    return rows


def test_arrays_equal_the_curves_sketran_writes(build_dir, examples, tmp_path):
    rows = sketran_csv(build_dir, examples, tmp_path)
    results = kavro.read_results(examples / "DEMO")

    history = rows("surface_elevation")
    for column in ("time", "surface_elevation"):
        got = results.history[column]
        assert got.dtype == numpy.float32
        assert numpy.array_equal(got, numpy.array([r[column] for r in history], numpy.float32))

    for plot in ("foundation", "fill"):
        blocks = results.profiles[plot]
        assert blocks, plot
        for quantity in QUANTITIES:
            drawn = rows(f"{plot}-{quantity}")
            times = numpy.concatenate([numpy.full(len(b["height_of_solids"]), b.time, numpy.float32)
                                       for b in blocks])
            heights = numpy.concatenate([b["height_of_solids"] for b in blocks])
            values = numpy.concatenate([b[quantity] for b in blocks])
            assert numpy.array_equal(times, numpy.array([r["time"] for r in drawn], numpy.float32))
            assert numpy.array_equal(
                heights, numpy.array([r["height_of_solids"] for r in drawn], numpy.float32))
            assert numpy.array_equal(values, numpy.array([r[quantity] for r in drawn], numpy.float32))

    levels = rows("foundation-levels")
    first_frame = [float(r["height_of_solids"]) for r in levels if r["frame"] == levels[0]["frame"]]
    assert results.levels == pytest.approx(first_frame)


def test_frames_for_pandas(examples):
    pandas = pytest.importorskip("pandas")
    results = kavro.read_results(examples / "DEMO")
    history = results.history_frame()
    assert list(history.columns) == ["time", "surface_elevation"]
    assert len(history) == len(results.history["time"])
    fill = results.profile_frame("fill")
    assert list(fill.columns[:3]) == ["block", "time", "point"]
    assert len(fill) == sum(len(b["void_ratio"]) for b in results.profiles["fill"])
    assert isinstance(fill, pandas.DataFrame)


def write(folder, name, text):
    (folder / name).write_text(text)


def test_missing_files_are_left_out_and_none_at_all_raises(tmp_path):
    write(tmp_path, "RUN.kvp", "0 10\n5 9.5\n10 9.25\n")
    results = kavro.read_results(tmp_path / "RUN")
    assert results.profiles == {"foundation": [], "fill": []} and results.levels == []
    assert results.history["surface_elevation"].tolist() == [10, 9.5, 9.25]
    with pytest.raises(kavro.DataFileError) as caught:
        kavro.read_results(tmp_path / "NONE")
    assert "no results files" in caught.value.message


@pytest.mark.parametrize(
    "name, text, message",
    [
        ("BAD.skc", "26\n" + "1\n" * 26 + "1\n0\n1 2 3 4\n", "more than 25 levels in"),
        ("BAD.skc", "x\n", "cannot read the level count in"),
        ("BAD.skd", "1\n0\n" + "9" * 300 + " 2 3 4\n", "a field longer than 256 characters"),
        ("BAD.kvp", "0 10\nten 9\n", "cannot read"),
    ],
)
def test_sketran_s_stops_are_errors(tmp_path, name, text, message):
    write(tmp_path, name, text)
    with pytest.raises(kavro.DataFileError) as caught:
        kavro.read_results(tmp_path / "BAD")
    assert message in caught.value.message
    assert "line" in caught.value.message


def test_a_block_cut_short_is_left_out_as_sketran_leaves_it(tmp_path):
    write(tmp_path, "CUT.skd", "2\n30\n0 1 2 3\n1 1 2 3\n2\n60\n0 5 6 7\n")
    blocks = kavro.read_results(tmp_path / "CUT").profiles["fill"]
    assert [b.time for b in blocks] == [30]
    assert blocks[0]["effective_stress"].tolist() == [2, 2]


def test_arrays_outlive_the_results_that_made_them(examples):
    column = kavro.read_results(examples / "DEMO").profiles["fill"][0]["void_ratio"]
    assert column.base is not None and column.flags["OWNDATA"] is False
    assert numpy.all(numpy.isfinite(column)) and column.sum() > 0
