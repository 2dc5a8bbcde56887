#!/usr/bin/env python3
"""Plays the first-play tour again and again and kills the game with SIGKILL at random instants.

Each round starts the tour on an empty data directory and stops the process at a random moment (loads, claims,
the purchase and saves all fall inside the tour's span). Loading the art at start-up takes most of the wall time
and writes nothing, so three rounds in four pick their instant in the part of the tour that saves (after the
round's first save line, within the time a measured run took from there to its end), the others anywhere. What
is on the disk at that instant is the last completed save. The process is killed, the game is started again on the same data directory, and then:
  - it starts cleanly (exit 0, no error line) and the data file opens (from the backup at worst);
  - money and level are those of the last completed save (never older);
  - no purchase is paid without its unlock: the level-3 dress costs 50, so an odd count of fifties means it was
    paid, and its unlock must then be stored.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

UNLOCK = "pref:item_status_dresses_1_Dress2"
KEYS = ["money", "currentLevel", UNLOCK]


def dump(check, data):
    # The reader may recover the data file from its backup, so it reads a copy and leaves the original as killed.
    with tempfile.TemporaryDirectory() as copy:
        target = os.path.join(copy, "data")
        shutil.copytree(data, target)
        out = subprocess.run([check, "--dump", target] + KEYS, capture_output=True, text=True, check=True).stdout
    state = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return {k: state.get(k, "absent") for k in KEYS}


def money(state):
    return 0.0 if state["money"] == "absent" else float(state["money"])


def level(state):
    return 1 if state["currentLevel"] == "absent" else int(state["currentLevel"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("glimmora")
    parser.add_argument("tour_check")
    parser.add_argument("script")
    parser.add_argument("work")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--span", type=float, default=0, help="seconds of wall time the tour takes (0: measure it)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data = os.path.join(args.work, "data")

    def fresh():
        shutil.rmtree(args.work, ignore_errors=True)
        os.makedirs(data)

    def start_tour():
        return subprocess.Popen([args.glimmora, "--headless", "--data-dir", data, "--script", args.script],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    log = os.path.join(data, "glimmora.log")

    def wait_first_save(game, begin, limit):
        """Seconds from `begin` to the tour's first save line; None if the game ends or `limit` passes first."""
        while game.poll() is None and time.monotonic() - begin < limit:
            try:
                with open(log, encoding="utf-8", errors="replace") as f:
                    if "Saving " in f.read():
                        return time.monotonic() - begin
            except OSError:
                pass
            time.sleep(0.002)
        return None

    span = args.span
    after_save = span
    if span <= 0:
        fresh()
        begin = time.monotonic()
        game = start_tour()
        saved_at = wait_first_save(game, begin, 600)
        if game.wait() != 0:
            print("kill-tour: the tour itself fails", file=sys.stderr)
            return 1
        span = time.monotonic() - begin
        after_save = span - saved_at if saved_at is not None else span
    failures = []
    seen = {}
    kills = 0
    round_ = 0
    # A round whose tour ends before its instant kills nothing; it is played again, within reason.
    while kills < args.kills and round_ < 3 * args.kills:
        round_ += 1
        fresh()
        game = start_tour()
        begin = time.monotonic()
        if rng.random() < 0.75:
            # Counted from this round's own first save, so a machine slower than at the measured run still
            # lands the kill among the saves.
            saved_at = wait_first_save(game, begin, 3 * span)
            instant = (saved_at or 0) + rng.uniform(0, after_save)
        else:
            instant = rng.uniform(0.05, span)
        time.sleep(max(0.0, begin + instant - time.monotonic()))
        if game.poll() is not None:
            continue
        kills += 1
        game.send_signal(signal.SIGSTOP)
        saved = dump(args.tour_check, data)
        game.send_signal(signal.SIGKILL)
        game.wait()
        restart = subprocess.run([args.glimmora, "--headless", "--data-dir", data, "--seconds", "3"],
                                 capture_output=True, text=True)
        after = dump(args.tour_check, data)
        with open(os.path.join(data, "glimmora.log"), encoding="utf-8", errors="replace") as f:
            errors = [line.strip() for line in f if "[Error]" in line or "[Exception]" in line]
        problems = []
        if restart.returncode != 0:
            problems.append(f"restart exited {restart.returncode}")
        if errors:
            problems.append("error lines: " + " | ".join(errors[:3]))
        if money(after) != money(saved) or level(after) != level(saved):
            problems.append(f"saved money {saved['money']} level {saved['currentLevel']}, "
                            f"restarted with money {after['money']} level {after['currentLevel']}")
        if int(money(after)) % 100 == 50 and after[UNLOCK] != "1":
            problems.append(f"money {after['money']} paid the dress without its unlock")
        seen[(after["money"], after["currentLevel"], after[UNLOCK])] = seen.get(
            (after["money"], after["currentLevel"], after[UNLOCK]), 0) + 1
        if problems:
            failures.append(f"round {round_} (kill at {instant:.2f} s): " + "; ".join(problems))
            print(failures[-1], file=sys.stderr)
    if kills < args.kills:
        failures.append(f"only {kills} of {args.kills} kills landed before the tour ended")
        print(failures[-1], file=sys.stderr)
    print(f"kill-tour: {kills} kills in {round_} rounds over a {span:.1f} s tour "
          f"({after_save:.2f} s from its first save), "
          f"{len(failures)} failure(s)")
    for (m, lv, unlock), n in sorted(seen.items(), key=lambda kv: (float(kv[0][0]) if kv[0][0] != "absent" else -1,
                                                                    kv[0][1])):
        print(f"  restarted with money {m}, level {lv}, dress unlock {unlock}: {n}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
