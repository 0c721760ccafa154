#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments of play and checks its save after each kill.

A round starts the game headless on a save folder, playing a tap script of purchases, upgrades
and receptions, with the Test build's save journal (--save-journal) as the witness of every
commit, and kills it after a random wall-clock delay (from the very start of the process, so
kills also land in start-up). Then:
  - the save opens read-only and `PRAGMA integrity_check` says "ok";
  - the save holds exactly what the journal's commits wrote over the save the round began with:
    no key lost, none older than its last commit, nothing written that no commit wrote; the last
    commit, when the kill came while it was being made, is there wholly or not at all;
  - the killed run wrote no error line about the save (other error lines are listed at the end).
Then the game restarts on that save for a short run without taps, which must end normally with no
error line, leave the save exactly as its journal says, and show in its journal that
  - folders saved as in secretaries' hands ("SecretaryFolderData") went onto the desk pile of
    station 0 and the hands were emptied, in one commit;
  - a saved pending reception reward ("PendingReceptionReward") was paid, gems and experience,
    and cleared, in one commit.
The next round plays on the same save, so the game progresses; every --chain rounds a new game
starts from an empty save: every other chain first plays it through both guides unkilled (the
taps of the CI smoke run), the others kill through the guides too. Chains run --jobs at a time.

Usage: kill_test.py [--rounds N] [--seed S] [--jobs J] [--chain C] [--max-delay SECONDS]
                    [--game BINARY] [--keep DIR]
Prints a line per failure and a summary; exits 0 when every round passed, else 1. The folders of
failed chains are kept (under --keep, or a temporary folder that is named).
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_GAME = os.path.join(ROOT, "build", "debug", "app", "desk-of-state")

# Frames of the restart: the 2 s loading screen, then about a second of the world. Frames, not
# game seconds, since a dialogue that pauses the game would hold game time still.
RESTART_FRAMES = 200
HUD = "/UIRoot/HUD"
RECEIVE = HUD + "/View_TopUI/SafeArea/DocumentGroup/DocumenReceive"
CHOICE = HUD + "/Canvas/View_ReceptionPopup/buttonRoot/ChoiceButton"
SUMMARY_CLOSE = HUD + "/Canvas/View_ReceptionSummaryPopup/Window/close_obj"
UPGRADE_PANEL = HUD + "/Canvas/View_UpgradePopup"
UPGRADE_ROW = UPGRADE_PANEL + "/scrollView/Scroll/Viewport/content/UpgradeItem_{}/upgrade_obj"
UPGRADE_CLOSE = UPGRADE_PANEL + "/top/close1_obj"
STATION = "/AreaNodes/Area_0/Rooms/Station_{}"


GUIDE_TAPS = os.path.join(ROOT, ".ci", "smoke-taps.txt")  # a new game through both guides
GUIDE_SECONDS = 80  # game seconds after which those taps are played
GUIDE_FLAGS = ("IsGuideCompleted", "IsSkillUpGuideCompleted")


def guide_taps():
    with open(GUIDE_TAPS, encoding="utf-8") as f:
        return f.read()


def tap_script(start=3.0):
    """The taps of every killed run, in game seconds from the main scene's start: from START a
    cycle that receives a guest when the counter offers one, answers, closes the summary, and
    buys a station or an upgrade row. Taps on hidden objects are skipped."""
    lines = [f"{start - 2:.1f} tap {STATION.format(0)}", f"{start - 1:.1f} tap {STATION.format(2)}"]
    for cycle in range(40):
        t = start + 8.0 * cycle
        station = (2, 1, 3, 2)[cycle % 4]
        lines += [f"{t:.1f} tap {RECEIVE}"]
        lines += [f"{t + k:.1f} tap {CHOICE}" for k in (1, 2, 3)]
        lines += [f"{t + 4:.1f} tap {SUMMARY_CLOSE}",
                  f"{t + 5:.1f} tap {STATION.format(station)}",
                  f"{t + 5.5:.1f} tap {UPGRADE_ROW.format(cycle % 3)}",
                  f"{t + 6:.1f} tap {UPGRADE_CLOSE}"]
    return "\n".join(lines) + "\n"


# --- The save and the journal ------------------------------------------------------------------

def read_save(db_path):
    """The save's rows as {key: (type, value)} and the integrity verdict; ({}, "ok") when there
    is no file. Read-only, so the file is left as the kill left it for the restart to open."""
    if not os.path.exists(db_path):
        return {}, "ok"
    db = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        verdict = "; ".join(row[0] for row in db.execute("PRAGMA integrity_check"))
        tables = db.execute("SELECT count(*) FROM sqlite_schema WHERE name = 'save_values'")
        if tables.fetchone()[0] == 0:
            return {}, verdict
        rows = db.execute("SELECT key, type, value FROM save_values")
        return {key: (kind, value) for key, kind, value in rows}, verdict
    finally:
        db.close()


def read_journal(path):
    """The journal's commits in order, as (writes, outcome) with outcome True, False or None (no
    outcome line: the process died making it), and whether the last line was cut short."""
    commits, by_seq, cut = [], {}, False
    if not os.path.exists(path):
        return commits, cut
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # A kill can land inside the write of a line: the text after the last newline is cut.
    if lines[-1]:
        cut = True
    for line in lines[:-1]:
        record = json.loads(line)
        if "writes" in record:
            by_seq[record["seq"]] = len(commits)
            commits.append([record["writes"], None])
        else:
            commits[by_seq[record["seq"]]][1] = record["committed"]
    return commits, cut


def apply_writes(state, writes):
    state = dict(state)
    for w in writes:
        if "clear" in w:
            state.clear()
        elif "delete" in w:
            state.pop(w["delete"], None)
        else:
            state[w["key"]] = (w["type"], w["value"])
    return state


def replay(start, commits):
    """The states the save may be in: after every made commit, plus (when the last commit has no
    outcome) after that commit too. Fails on an unfinished commit that is not the last."""
    state = start
    for i, (writes, outcome) in enumerate(commits):
        if outcome is None and i != len(commits) - 1:
            raise CheckFailed(f"journal commit {i + 1} has no outcome but is not the last")
        if outcome:
            state = apply_writes(state, writes)
    states = [state]
    if commits and commits[-1][1] is None:
        states.append(apply_writes(state, commits[-1][0]))
    return states


def differences(expected, actual):
    def short(entry):
        if entry is None:
            return "missing"
        return entry[1] if len(entry[1]) <= 60 else entry[1][:57] + "..."
    keys = sorted(set(expected) | set(actual))
    return [f"{k}: expected {short(expected.get(k))}, found {short(actual.get(k))}"
            for k in keys if expected.get(k) != actual.get(k)]


def saved(state, key, default):
    entry = state.get(key)
    return json.loads(entry[1]) if entry else default


def station_map(state, key):
    return {int(k): int(v) for k, v in saved(state, key, [])}


class CheckFailed(Exception):
    pass


# What the summary counts, over the rounds that passed.
STATS = {
    "rounds": "rounds",
    "before": "before the first commit",
    "during": "while a commit was being made",
    "kept": "of which the commit was kept",
    "hands": "with folders in hands",
    "reward": "with a reception reward pending",
}


# --- A round -----------------------------------------------------------------------------------

class Chain:
    """Rounds played one after another on one save folder."""

    def __init__(self, args, index, folder):
        self.args, self.index, self.folder = args, index, folder
        self.random = random.Random(args.seed * 1000 + index)
        self.save_dir = os.path.join(folder, "save")
        self.db_path = os.path.join(self.save_dir, "save.db")
        self.script = os.path.join(folder, "taps.txt")
        os.makedirs(self.save_dir)
        # Even chains play the guides to their end before the first round, so their kills land
        # in the document loop and receptions; odd chains kill through the guides as well.
        self.guides_first = index % 2 == 0
        with open(self.script, "w", encoding="utf-8") as f:
            f.write(tap_script() if self.guides_first
                    else guide_taps() + tap_script(start=GUIDE_SECONDS + 2.0))
        self.stats = dict.fromkeys(STATS, 0)
        self.game_errors = set()

    def game(self, name, *extra):
        """Starts the game on the save with a journal; its output goes to NAME.out/.err."""
        journal = os.path.join(self.folder, name + ".journal")
        out = open(os.path.join(self.folder, name + ".out"), "w")
        err = open(os.path.join(self.folder, name + ".err"), "w")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen(
            [self.args.game, "--headless", "--build-type", "Test", "--save-dir", self.save_dir,
             "--save-journal", journal, *extra],
            stdout=out, stderr=err, env=env, cwd=ROOT)
        out.close()
        err.close()
        return process, journal

    def errors_of(self, name):
        path = os.path.join(self.folder, name + ".err")
        with open(path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip() for line in f if line.startswith("[error]")]

    def play_round(self, number):
        name = f"round{number:03d}"
        before, _ = read_save(self.db_path)
        delay = self.random.uniform(0, self.args.max_delay)
        process, journal = self.game(name, "--seconds", "100000", "--script", self.script)
        time.sleep(delay)
        if process.poll() is not None:
            raise CheckFailed(f"{name}: the game ended by itself with {process.returncode} "
                              f"before the kill at {delay:.2f} s")
        process.send_signal(signal.SIGKILL)
        process.wait()

        after, verdict = read_save(self.db_path)
        if verdict != "ok":
            raise CheckFailed(f"{name}: integrity check after the kill at {delay:.2f} s: {verdict}")
        commits, _ = read_journal(journal)
        states = replay(before, commits)
        if after not in states:
            raise CheckFailed(f"{name}: after the kill at {delay:.2f} s the save is not what its "
                              f"{len(commits)} commit(s) wrote:\n    " +
                              "\n    ".join(differences(states[0], after)))
        for line in self.errors_of(name):
            if line.startswith(("[error] Save", "[error] GameData")):
                raise CheckFailed(f"{name}: the killed run logged: {line}")
            # Faults of play, not of the save: shown in the summary, not failed here.
            self.game_errors.add(line)
        self.restart(name + "-restart", after)
        self.count_kill(commits, after, states)

    def count_kill(self, commits, after, states):
        self.stats["rounds"] += 1
        self.stats["before"] += not commits
        self.stats["during"] += len(states) == 2
        self.stats["kept"] += len(states) == 2 and after == states[1]
        self.stats["hands"] += sum(max(0, n) for n in
                                   station_map(after, "SecretaryFolderData").values()) > 0
        self.stats["reward"] += bool(saved(after, "PendingReceptionReward", []))

    def play_guides(self):
        """Plays a new game through both guides, unkilled, to the end of its run."""
        process, _ = self.game("guides", "--seconds", str(GUIDE_SECONDS), "--script", GUIDE_TAPS)
        code = process.wait(timeout=300)
        errors = self.errors_of("guides")
        if code != 0 or errors:
            raise CheckFailed(f"guides: the run ended with {code}: " + " | ".join(errors[:3]))
        state, verdict = read_save(self.db_path)
        if verdict != "ok" or not all(saved(state, key, False) for key in GUIDE_FLAGS):
            raise CheckFailed(f"guides: the save does not show both guides completed ({verdict})")

    def restart(self, name, killed):
        process, journal = self.game(name, "--frames", str(RESTART_FRAMES))
        try:
            code = process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise CheckFailed(f"{name}: the restart did not end within 120 s")
        errors = self.errors_of(name)
        if code != 0 or errors:
            raise CheckFailed(f"{name}: the restart ended with {code}: " + " | ".join(errors[:3]))
        after, verdict = read_save(self.db_path)
        if verdict != "ok":
            raise CheckFailed(f"{name}: integrity check after the restart: {verdict}")
        commits, cut = read_journal(journal)
        states = replay(killed, commits)
        if cut or len(states) != 1 or after != states[0]:
            raise CheckFailed(f"{name}: the save is not what the restart's commits wrote:\n    " +
                              "\n    ".join(differences(states[0], after)))
        check_folders_in_hands(name, killed, commits)
        check_pending_reward(name, killed, commits)


def first_commit_writing(key, start, commits):
    """The state before the first made commit that writes `key`, and the state after it."""
    state = start
    for writes, outcome in commits:
        if not outcome:
            continue
        following = apply_writes(state, writes)
        if any(w.get("key") == key for w in writes):
            return state, following
        state = following
    return None, None


def check_folders_in_hands(name, killed, commits):
    hands = station_map(killed, "SecretaryFolderData")
    if not hands:
        return
    before, after = first_commit_writing("SecretaryFolderData", killed, commits)
    if after is None:
        raise CheckFailed(f"{name}: the folders in hands {hands} were never put back")
    if station_map(after, "SecretaryFolderData"):
        raise CheckFailed(f"{name}: the hands were not emptied at the start")
    carried = sum(max(0, n) for n in hands.values())
    desk_before = max(0, station_map(before, "StationFolderData").get(0, 0))
    desk_after = station_map(after, "StationFolderData").get(0, 0)
    if desk_after != desk_before + carried:
        raise CheckFailed(f"{name}: {carried} folder(s) in hands, but the commit that emptied the "
                          f"hands left the desk pile at {desk_after} (it was {desk_before})")


def check_pending_reward(name, killed, commits):
    reward = saved(killed, "PendingReceptionReward", [])
    if not reward:
        return
    before, after = first_commit_writing("PendingReceptionReward", killed, commits)
    if after is None:
        raise CheckFailed(f"{name}: the pending reward {reward} was never paid")
    if saved(after, "PendingReceptionReward", []):
        raise CheckFailed(f"{name}: the pending reward was not cleared when paid")
    if len(reward) != 2:
        return  # the game drops a malformed reward with a warning
    for key, amount in zip(("Gem", "Exp"), reward):
        was, now = saved(before, key, 0), saved(after, key, 0)
        if now != was + amount:
            raise CheckFailed(f"{name}: the commit that cleared the reward {reward} took "
                              f"\"{key}\" from {was} to {now}, not by {amount}")


def run_chain(args, index, rounds, first_round, folder):
    chain = Chain(args, index, folder)
    try:
        if chain.guides_first:
            chain.play_guides()
        for number in range(first_round, first_round + rounds):
            chain.play_round(number)
        return chain.stats, chain.game_errors, None
    except CheckFailed as failure:
        return chain.stats, chain.game_errors, f"chain {index} (kept in {folder}): {failure}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4, help="chains run at once")
    parser.add_argument("--chain", type=int, default=10, help="rounds on one save")
    parser.add_argument("--max-delay", type=float, default=6.0,
                        help="latest kill, in wall seconds after the start (default 6)")
    parser.add_argument("--game", default=DEFAULT_GAME)
    parser.add_argument("--keep", help="keep every chain's folder here")
    args = parser.parse_args()
    if args.rounds < 1 or args.jobs < 1 or args.chain < 1 or args.max_delay <= 0:
        parser.error("--rounds, --jobs, --chain and --max-delay must be above 0")
    if not os.access(args.game, os.X_OK):
        parser.error(f"no game binary at {args.game} (build the debug preset first)")

    root = args.keep or tempfile.mkdtemp(prefix="dos-kill-")
    os.makedirs(root, exist_ok=True)
    started = time.monotonic()
    sizes = [min(args.chain, args.rounds - start) for start in range(0, args.rounds, args.chain)]
    totals, failures, game_errors = {}, [], set()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(run_chain, args, i, size, sum(sizes[:i]) + 1,
                               os.path.join(root, f"chain{i:03d}"))
                   for i, size in enumerate(sizes)]
        for future in concurrent.futures.as_completed(futures):
            stats, errors, failure = future.result()
            game_errors |= errors
            for key, value in stats.items():
                totals[key] = totals.get(key, 0) + value
            if failure:
                failures.append(failure)
                print(f"kill test: FAILED {failure}", flush=True)
            else:
                print(f"kill test: {totals['rounds']} round(s) passed so far", flush=True)
    if not failures and not args.keep:
        shutil.rmtree(root)
    for line in sorted(game_errors):
        print(f"kill test: note: a killed run logged (not a fault of the save): {line}")
    summary = "; ".join(f"{STATS[key]} {value}" for key, value in totals.items() if key != "rounds")
    print(f"kill test: {totals['rounds']} of {args.rounds} round(s) passed in "
          f"{time.monotonic() - started:.0f} s (kills {summary})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
