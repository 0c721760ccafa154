#!/usr/bin/env python3
"""Start-up to the first interactive frame of the main scene, on the real game headless.

Runs the game (a release build by default) several times, first on an empty save folder and then
on the save that run left, and times each from the moment it is started to the line the game
prints at the end of the first frame played in the main scene. Headless, the loading bar's wait
is game time, not wall time, so the figure is the start-up's own cost. Prints the median and the
fastest run of each kind against the goal; exits 1 when the median of either kind misses it, 2
when a run fails.

    python3 tools/startup_time.py [--binary build/release/app/desk-of-state] [--runs 10]
    python3 tools/startup_time.py --binary OLD --binary NEW   # a change, under the same load
"""

import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(r"^start-up: first interactive frame of (.+) at ([0-9.]+) wall ms")


def run_once(binary, save_dir, timeout):
    """Wall ms to the start-up line as seen from outside, and as the game measured it."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    started = time.perf_counter()
    game = subprocess.Popen(
        [binary, "--headless", "--seconds", "30", "--save-dir", save_dir],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
    outside = inside = None
    scene = None
    try:
        for line in game.stdout:
            found = LINE.match(line)
            if found:
                outside = (time.perf_counter() - started) * 1000
                scene, inside = found.group(1), float(found.group(2))
                break
            if time.perf_counter() - started > timeout:
                break
    finally:
        # The game saves every change at once, so a stop signal ends it cleanly.
        game.send_signal(signal.SIGTERM)
        _, errors = game.communicate(timeout=timeout)
    if outside is None:
        sys.exit(f"startup_time: no start-up line from {binary}:\n{errors}")
    if game.returncode != 0:
        sys.exit(f"startup_time: {binary} ended with status {game.returncode}:\n{errors}")
    if "[error]" in errors:
        sys.exit(f"startup_time: the game logged errors:\n{errors}")
    return outside, inside, scene


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", action="append",
                        help="the game (default build/release/app/desk-of-state); given twice, "
                             "the two take turns, so that both see the same load")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--goal", type=float, default=150.0, help="ms (default 150)")
    parser.add_argument("--timeout", type=float, default=30.0, help="s for one run")
    args = parser.parse_args()
    binaries = args.binary or ["build/release/app/desk-of-state"]
    for binary in binaries:
        if not os.access(binary, os.X_OK):
            print(f"startup_time: {binary} is not built (cmake --preset release && "
                  "cmake --build --preset release)", file=sys.stderr)
            return 2

    missed = False
    with tempfile.TemporaryDirectory(prefix="dos-startup-") as scratch:
        for kind in ("new save", "saved game"):
            outside = {b: [] for b in binaries}
            inside = {b: [] for b in binaries}
            scene = None
            for i in range(args.runs):
                for n, binary in enumerate(binaries):
                    # A new game starts in a folder of its own; a saved game reads the first
                    # run's.
                    run = i if kind == "new save" else 0
                    folder = os.path.join(scratch, f"{n}-new-{run}")
                    o, m, scene = run_once(binary, folder, args.timeout)
                    outside[binary].append(o)
                    inside[binary].append(m)
            for binary in binaries:
                median = statistics.median(outside[binary])
                missed = missed or median > args.goal
                name = f" {binary}" if len(binaries) > 1 else ""
                print(f"{kind:10}{name}: first interactive frame of {scene} {median:6.1f} ms "
                      f"median, {min(outside[binary]):6.1f} ms fastest of {args.runs} (from the "
                      f"game's own start: {statistics.median(inside[binary]):.1f} ms); goal at "
                      f"most {args.goal:.0f} ms{'' if median <= args.goal else ', MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
