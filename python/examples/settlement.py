"""Results into arrays: the settlement of the surface against time, from the
surface elevation history of a run, and the void ratio profile of the last
dredged fill block.

    /usr/bin/python3 settlement.py DEMO [PICTURE.png]

With a picture name it draws settlement against time with matplotlib
(Debian's python3-matplotlib); without one, or without matplotlib, it prints
the figures only.
"""

import sys

import numpy

import kavro


def main(base: str, picture: str = "") -> int:
    results = kavro.read_results(base)
    time = results.history["time"]
    elevation = results.history["surface_elevation"]
    settlement = elevation.max() - elevation  # below the highest surface reached
    print(f"{len(time)} points from day {time[0]:g} to day {time[-1]:g}")
    print(f"surface {elevation[0]:.3f} at the start, {elevation[-1]:.3f} at the end")
    print(f"largest settlement {settlement.max():.3f} on day {time[numpy.argmax(settlement)]:g}")
    last = results.profiles["fill"][-1]
    print(f"fill at day {last.time:g}: void ratio {last['void_ratio'].min():.3f}"
          f" to {last['void_ratio'].max():.3f}")
    if picture:
        try:
            import matplotlib

            matplotlib.use("Agg")
            import matplotlib.pyplot as plt
        except ImportError:
            print("matplotlib is not installed (apt-get install python3-matplotlib): no picture")
            return 0
        fig, ax = plt.subplots()
        ax.plot(time, settlement)
        ax.set_xlabel("time (days)")
        ax.set_ylabel("settlement")
        ax.invert_yaxis()
        fig.savefig(picture)
        print(f"settlement drawn in {picture}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
