"""A parametric sweep: the example problem with five thicknesses of the first
dredged fill layer, each written as a data file that passes the completeness
check, ready for five KAVRO runs.

    /usr/bin/python3 sweep.py TESTCELA.KVI OUTFOLDER
"""

import pathlib
import sys

import kavro


def main(source: str, folder: str) -> int:
    base = kavro.read(source)
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for number, thickness in enumerate([2.0, 3.5, 5.0, 6.5, 8.0], start=1):
        study = kavro.Problem.from_dict(base.to_dict())
        study.title = f"{base.title} FILL {thickness:g} FT"[:68]
        study.first_fill_layer.thickness = thickness
        errors = [f for f in study.check() if f.severity == "error"]
        if errors:
            print(f"thickness {thickness}: {errors[0].message}", file=sys.stderr)
            return 1
        target = out / f"SWEEP{number}.KVI"
        study.write(target)  # refused, with the reason, if the check fails
        print(f"{target}: first fill layer {thickness:g} thick")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
