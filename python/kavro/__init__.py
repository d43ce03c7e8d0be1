"""KAVRO data files and results files for Python scripts.

    import kavro
    p = kavro.read("TESTCELA.KVI")            # input or restart data
    p.materials[0].curve[1].void_ratio = 4.1
    p.write("STUDY1.KVI")                     # byte for byte as VARDELO saves it

    for f in kavro.check(p):                  # the findings of kvi check
        print(f.severity, f.message)

    r = kavro.read_results("DEMO")            # DEMO.skc, DEMO.skd, DEMO.kvp
    r.history["time"], r.history["surface_elevation"]   # numpy arrays

A problem is a tree of plain Python values: records whose attributes carry the
names of `kvi json` (`title`, `materials`, `curve`, `void_ratio` ...), lists,
floats, ints and str. `Problem.to_dict()` is exactly `json.loads(kvi json FILE)`.
"""

from __future__ import annotations

import json
import os
from dataclasses import dataclass
from typing import Any, Dict, Iterator, List, Optional, Union

from . import _kavro
from ._errors import DataFileError

__all__ = [
    "DataFileError",
    "Finding",
    "Problem",
    "ProfileBlock",
    "Record",
    "Results",
    "check",
    "read",
    "read_results",
]

PathLike = Union[str, "os.PathLike[str]"]  # a path as str or pathlib.Path


def _wrap(value: Any) -> Any:
    if isinstance(value, dict):
        return Record(value)
    if isinstance(value, list):
        return [_wrap(v) for v in value]
    return value


def _unwrap(value: Any) -> Any:
    if isinstance(value, Record):
        return value.to_dict()
    if isinstance(value, (list, tuple)):
        return [_unwrap(v) for v in value]
    return value


class Record:
    """A group of values of the problem (a material, a curve point, a layer ...):
    each key of its JSON object is an attribute."""

    def __init__(self, fields: Optional[Dict[str, Any]] = None, **more: Any) -> None:
        for key, value in {**(fields or {}), **more}.items():
            object.__setattr__(self, key, _wrap(value))

    def to_dict(self) -> Dict[str, Any]:
        """The record as plain dicts and lists, in the order of its keys."""
        return {key: _unwrap(value) for key, value in vars(self).items()}

    def keys(self) -> Iterator[str]:
        """The names of the record's values."""
        return iter(vars(self))

    def __eq__(self, other: object) -> bool:
        return isinstance(other, Record) and self.to_dict() == other.to_dict()

    def __repr__(self) -> str:
        inner = ", ".join(f"{k}={v!r}" for k, v in vars(self).items())
        return f"{type(self).__name__}({inner})"


class Problem(Record):
    """An input data or restart data problem (`kind` says which)."""

    kind: str
    title: str

    @classmethod
    def from_dict(cls, fields: Dict[str, Any]) -> "Problem":
        """A problem from the JSON form of `kvi json`. Raises DataFileError naming the
        JSON path of a missing key, a wrong type or a value beyond its field."""
        _kavro.validate(_to_json(fields))
        return cls(fields)

    def write(self, path: PathLike) -> None:
        """Saves the problem at `path` as VARDELO does: written to a temporary file
        beside it, flushed and renamed, so an existing file is never lost. Input data
        is kept only when it passes the completeness check; otherwise DataFileError
        says why and nothing is written. The writer's own defaults (continuation
        option 1 for 0, Ca/Cc and Cr/Cc without secondary compression) are applied
        to this problem too, as VARDELO applies them."""
        written = _kavro.write(_to_json(self.to_dict()), _path(path))
        fresh = json.loads(written)
        for key in list(vars(self)):
            object.__delattr__(self, key)
        for key, value in fresh.items():
            object.__setattr__(self, key, _wrap(value))

    def check(self) -> List["Finding"]:
        """The findings of `kavro.check`."""
        return check(self)


@dataclass(frozen=True)
class Finding:
    """One finding of the completeness check or one warning, as kvi check gives it."""

    line: Optional[int]  # line of the data file; None for a problem not read from a file
    severity: str  # "error" or "warning"
    message: str
    table: str  # "materials", "foundation_layers", "fill_schedule", ...
    row: int  # row of the table, 0 where none applies
    point: int  # curve point, 0 where none applies


def _path(path: PathLike) -> str:
    return os.fsdecode(os.fspath(path))


def _to_json(fields: Dict[str, Any]) -> str:
    return json.dumps(_unwrap(fields) if isinstance(fields, Record) else fields,
                      allow_nan=False)


def read(path: PathLike) -> Problem:
    """Reads an input data file or a restart data file, as VARDELO reads it. Raises
    DataFileError with the file, the line and the sentence when it cannot be read or
    is no data file. A file that reads but fails the completeness check is returned:
    `check` lists what is missing."""
    _, text = _kavro.read(_path(path))
    return Problem(json.loads(text))


def check(problem_or_path: Union[Problem, PathLike]) -> List[Finding]:
    """The findings of a problem or of a data file: the same as `kvi check`, in the
    order of the file's lines."""
    if isinstance(problem_or_path, Problem):
        rows = _kavro.check_json(_to_json(problem_or_path.to_dict()))
    else:
        rows = _kavro.check_file(_path(problem_or_path))
    return [Finding(*row) for row in rows]


@dataclass
class ProfileBlock:
    """One profile at one time: `columns` maps height_of_solids,
    excess_pore_water_pressure, effective_stress and void_ratio to numpy arrays."""

    time: float
    columns: Dict[str, Any]

    def __getitem__(self, name: str) -> Any:
        return self.columns[name]


class Results:
    """The results files of one run.

    `history`: {"time": array, "surface_elevation": array}, or None without BASE.kvp.
    `profiles`: {"foundation": [ProfileBlock], "fill": [ProfileBlock]}, a plot's list
    empty when its file is missing or has no block.
    `levels`: the levels of the foundation profile file (a list of floats).
    """

    def __init__(self, base: str, raw: Dict[str, Any]) -> None:
        self.base = base
        self.history: Optional[Dict[str, Any]] = raw["history"]
        self.profiles: Dict[str, List[ProfileBlock]] = {}
        self.levels: List[float] = []
        for plot in ("foundation", "fill"):
            part = raw[plot]
            blocks = part["blocks"] if part else []
            self.profiles[plot] = [ProfileBlock(t, c) for t, c in blocks]
            if plot == "foundation" and part:
                self.levels = list(part["levels"])

    def history_frame(self) -> Any:
        """The history as a pandas DataFrame (needs pandas)."""
        import pandas

        return pandas.DataFrame(self.history or {"time": [], "surface_elevation": []})

    def profile_frame(self, plot: str) -> Any:
        """Every block of `plot` ("foundation" or "fill") as one pandas DataFrame with
        the columns block, time, point and the four quantities (needs pandas)."""
        import numpy
        import pandas

        blocks = self.profiles[plot]
        frames = []
        for number, block in enumerate(blocks, start=1):
            n = len(block.columns["height_of_solids"])
            frame = pandas.DataFrame(block.columns)
            frame.insert(0, "point", numpy.arange(1, n + 1))
            frame.insert(0, "time", numpy.float32(block.time))
            frame.insert(0, "block", number)
            frames.append(frame)
        if not frames:
            return pandas.DataFrame(columns=["block", "time", "point", "height_of_solids",
                                             "excess_pore_water_pressure", "effective_stress",
                                             "void_ratio"])
        return pandas.concat(frames, ignore_index=True)


def read_results(base: PathLike) -> Results:
    """Reads BASE.skc, BASE.skd and BASE.kvp (those that exist) through SKETRAN's
    reader. Raises DataFileError when none exists or SKETRAN would stop on one."""
    name = _path(base)
    return Results(name, _kavro.read_results(name))
