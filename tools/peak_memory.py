#!/usr/bin/env python3
"""Peak resident memory of the real game, headless and windowed.

Runs the game (a release build by default) for some seconds of game time on a new save (the
building alone) and on the save of a whole building (made by the bench tool
full_building_save), headless and then windowed at 1280x720 under xvfb-run with the software
renderer (LIBGL_ALWAYS_SOFTWARE=1), and prints each run's peak resident set (the kernel's
high-water mark, as /usr/bin/time -v reports it) against its goal. Exits 1 when a figure misses
its goal, 2 when a run fails.

    python3 tools/peak_memory.py [--binary build/release/app/desk-of-state] [--seconds 20]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

GOALS_MB = {"headless": 64.0, "windowed": 200.0}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/release/app/desk-of-state")
    parser.add_argument("--save-maker", default="build/bench/bench/full_building_save")
    parser.add_argument("--seconds", type=float, default=20.0, help="game seconds per run")
    parser.add_argument("--timeout", type=float, default=300.0, help="s for one run")
    args = parser.parse_args()
    for tool, how in ((args.binary, "cmake --preset release && cmake --build --preset release"),
                      (args.save_maker, "cmake --preset bench && cmake --build --preset bench")):
        if not os.access(tool, os.X_OK):
            print(f"peak_memory: {tool} is not built ({how})", file=sys.stderr)
            return 2
    if not shutil.which("xvfb-run"):
        print("peak_memory: xvfb-run is missing (apt-get install xvfb)", file=sys.stderr)
        return 2

    missed = False
    with tempfile.TemporaryDirectory(prefix="dos-memory-") as scratch:
        for mode in ("headless", "windowed"):
            for building in ("building alone", "full building"):
                folder = os.path.join(scratch, f"{mode}-{building.replace(' ', '-')}")
                if building == "full building":
                    made = subprocess.run([args.save_maker, folder], capture_output=True,
                                          text=True)
                    if made.returncode != 0:
                        print(f"peak_memory: {made.stderr}", file=sys.stderr)
                        return 2
                peak = os.path.join(scratch, f"{mode}-{building.replace(' ', '-')}.peak")
                # /usr/bin/time measures the game alone, not the X server that xvfb-run starts.
                command = ["/usr/bin/time", "-f", "%M", "-o", peak, args.binary, "--seconds",
                           str(args.seconds), "--save-dir", folder]
                env = dict(os.environ, SDL_AUDIODRIVER="dummy")
                if mode == "headless":
                    env["SDL_VIDEODRIVER"] = "offscreen"
                    command.append("--headless")
                else:
                    env.pop("SDL_VIDEODRIVER", None)
                    env["LIBGL_ALWAYS_SOFTWARE"] = "1"
                    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command
                run = subprocess.run(command, env=env, capture_output=True, text=True,
                                     timeout=args.timeout)
                try:
                    with open(peak) as f:
                        kb = int(f.read().split()[-1])
                except (OSError, ValueError, IndexError):
                    kb = None
                if run.returncode != 0 or kb is None:
                    print(f"peak_memory: the {mode} run on the {building} failed "
                          f"(status {run.returncode}):\n{run.stderr}", file=sys.stderr)
                    return 2
                if "[error]" in run.stdout + run.stderr:
                    print(f"peak_memory: the {mode} run on the {building} logged errors:\n"
                          f"{run.stdout}{run.stderr}", file=sys.stderr)
                    return 2
                mb = kb / 1024
                goal = GOALS_MB[mode]
                missed = missed or mb > goal
                print(f"{mode:8} {building:14}: peak resident {mb:6.1f} MB over "
                      f"{args.seconds:g} game seconds; goal at most {goal:.0f} MB"
                      f"{'' if mb <= goal else ', MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
