#!/usr/bin/env python3
"""Checks that the smoke run's save shows the purchases of .ci/smoke-taps.txt: stations 0 and 2
built, one level bought in station 2's upgrade panel, and the first-run and skill-up guides
completed.

Usage: smoke_save_check.py SAVE_DB. Prints what is missing and exits 1, or exits 0.
"""

import json
import sqlite3
import sys


def station_map(db, key):
    """A saved map of station id -> level, as {id: level}; empty when the key is absent."""
    row = db.execute("SELECT value FROM save_values WHERE key = ?", (key,)).fetchone()
    return {int(k): int(v) for k, v in json.loads(row[0])} if row else {}


def main():
    db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
    built = station_map(db, "StationData")
    problems = [f"no purchase: station {sid} is not built" for sid in (0, 2)
                if built.get(sid, 0) < 1]
    # A bought station starts at level 1 in each of its four rows; an upgrade raises one.
    rows = [built] + [station_map(db, k) for k in
                      ("StationTimeData", "StationPositionData", "StationFileData")]
    if sum(r.get(2, 1) for r in rows) < 5:
        problems.append("no purchase: no level of station 2 was bought")
    for key in ("IsGuideCompleted", "IsSkillUpGuideCompleted"):
        row = db.execute("SELECT value FROM save_values WHERE key = ?", (key,)).fetchone()
        if not row or row[0] != "true":
            problems.append(f"no completed guide: {key} is not saved as true")
    for p in problems:
        print(f"smoke run: the save shows {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
