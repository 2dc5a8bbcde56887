#!/usr/bin/env python3
"""Many story plays and contests in one headless process: money stays exactly the sum of the rewards, the log holds
no error line, and resident memory stops growing once the first plays have warmed every cache.

The data directory starts where the first-play tour ends (at home, level 4, 250 coins). A story play goes home ->
story -> one free dress -> make-up -> the chapter -> the 100-coin claim -> home. A contest goes home -> contest ->
a style -> free hair and shoes -> make-up -> the contest -> the result's claim -> home; contests alternate the triple
claim after a rewarded ad (300) and the plain claim (100). The story plays come first, then the contests. Each one
checks the coin counter at its end while it shows the exact amount, so a wrong amount fails the run where it
happens; the data file and the analytics are checked at the end.

Resident memory swings by several megabytes inside each play (a scene load holds the old and the new scene), so it
is measured by its peak: the peak resident size since the last sample (reset through clear_refs where the kernel
allows, else the sample itself). For each kind of play the baseline is the peak over the plays just after its
warm-up, the growth how far the later peak of that kind rises above it; a contest's scene is larger than a story's,
so each kind is measured against itself.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

STORY = """until-scene HomeScene 60
until StoryButton 20
wait 1.0
tap StoryButton
until ClothesChosing/CheckPrincess 60
wait 1.0
tap Book_Dress/dresses_1/Grid/{dress}
wait 0.3
drag Book_Dress/dresses_1/Grid/{dress} ClothesChosing/CheckPrincess 0.5
wait 1.7
tap ClothesChosing/NextButton
wait 0.8
tap MakeUp/NextButton
until Claim 180
wait 0.5
tap Claim
wait 4
"""
# Hair and shoes open both styles' books; the contest pays whether it is won or lost.
CONTEST = """until-scene HomeScene 60
until ContestButton 20
wait 1.5
tap ContestButton
until-scene BattleScene 30
wait 3.8
tap {style}
wait 2.4
tap Grid/Hair_0
wait 0.3
drag Grid/Hair_0 ClothesChosing/CheckPrincess 0.5
wait 1.7
tap Grid/Shoes_0
wait 0.3
drag Grid/Shoes_0 ClothesChosing/CheckPrincess 0.5
wait 1.7
tap ClothesChosing/NextButton
wait 0.8
tap MakeUp/NextButton
until BattleDonePopup 90
wait 2.8
tap {claim}
until AfterShow/Home 20
wait 0.5
tap AfterShow/Home
"""
STORY_REWARD = 100
CONTEST_REWARDS = {"ClaimX3": 300, "Claim": 100}
# The counter shows the exact amount below a thousand (then "1.1k"): checked while it can be, the data file at the end.
CHECK = "expect-text Counter/Money {money}"
# Plays after the warm-up whose peak is the baseline: a play's peak depends on its chapter (the levels wrap round the
# chapters) and its dress, so the window spans every chapter at least twice.
BASELINE_PLAYS = 25


class PeakRss:
    """The peak resident size of a process since the previous reading, in MB."""

    def __init__(self, pid):
        self.pid = pid
        self.resettable = True

    def read(self):
        fields = {}
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    key, _, value = line.partition(":")
                    if key in ("VmRSS", "VmHWM"):
                        fields[key] = int(value.split()[0]) / 1024.0
        except (OSError, ValueError, IndexError):
            return None
        if "VmRSS" not in fields:
            return None
        if self.resettable and "VmHWM" in fields:
            try:
                with open(f"/proc/{self.pid}/clear_refs", "w") as f:
                    f.write("5")  # the high-water mark starts again from the current size
                return fields["VmHWM"]
            except OSError:
                self.resettable = False
        return fields["VmRSS"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("glimmora")
    parser.add_argument("tour_check")
    parser.add_argument("first_play", help="the first-play tour script")
    parser.add_argument("work")
    parser.add_argument("--plays", type=int, default=500, help="story plays")
    parser.add_argument("--contests", type=int, default=0)
    parser.add_argument("--warm", type=int, default=50,
                        help="plays of each kind before resident memory is measured")
    parser.add_argument("--rss-growth-mb", type=float, default=0, help="fail above this growth (0: only report)")
    args = parser.parse_args()

    data = os.path.join(args.work, "data")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(data)
    if subprocess.run([args.glimmora, "--headless", "--data-dir", data, "--script", args.first_play],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        print("soak: the first-play tour fails", file=sys.stderr)
        return 1
    money = start_money = 250
    order = [("story", n) for n in range(args.plays)] + [("contest", n) for n in range(args.contests)]
    lines = ["# Generated by soak.py.", "date 2027-03-02T10:00:00"]
    unit_of_line = {}
    for unit, (kind, n) in enumerate(order):
        first = len(lines) + 1
        if kind == "story":
            lines += STORY.format(dress=f"Dress_{n % 2}").splitlines()
            money += STORY_REWARD
        else:
            claim = "ClaimX3" if n % 2 == 0 else "Claim"
            lines += CONTEST.format(style="StyleLeft" if n % 2 == 0 else "StyleRight", claim=claim).splitlines()
            money += CONTEST_REWARDS[claim]
        if money < 1000:
            lines.append(CHECK.format(money=money))
        for line in range(first, len(lines) + 1):
            unit_of_line[line] = unit
    lines.append("quit")
    script = os.path.join(args.work, "soak.script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")

    begin = time.monotonic()
    # Its output goes to a file: a pipe nobody reads would stall the game once full.
    output = open(os.path.join(args.work, "soak.out"), "w+")
    game = subprocess.Popen([args.glimmora, "--headless", "--data-dir", data, "--script", script],
                            stdout=output, stderr=subprocess.STDOUT)
    log_path = os.path.join(data, "glimmora.log")
    line_re = re.compile(r"soak\.script:(\d+): ")
    rss = PeakRss(game.pid)
    baseline = {}
    peak_after = {}
    offset = 0
    unit = 0
    while game.poll() is None:
        time.sleep(0.02)
        try:
            with open(log_path, encoding="utf-8", errors="replace") as f:
                f.seek(offset)
                chunk = f.read()
                offset = f.tell()
        except OSError:
            chunk = ""
        for m in line_re.finditer(chunk):
            unit = unit_of_line.get(int(m.group(1)), unit)
        peak = rss.read()
        kind, n = order[unit] if order else ("story", 0)
        if peak is None or n < args.warm:
            continue
        window = baseline if n < args.warm + BASELINE_PLAYS else peak_after
        window[kind] = max(window.get(kind, peak), peak)
    output.seek(0)
    stderr = output.read()
    elapsed = time.monotonic() - begin
    failures = []
    if game.returncode != 0:
        failures.append(f"the soak exited {game.returncode}: " + stderr.strip().splitlines()[-1:][0]
                        if stderr.strip() else f"the soak exited {game.returncode}")
    expect = os.path.join(args.work, "soak.expect")
    with open(expect, "w") as f:
        f.write(f"data money {money}\nlog-errors 0\n")
        if args.contests:
            f.write(f"event Battle_Mode {args.contests}\nevent x3Diamon_Battle {(args.contests + 1) // 2}\n")
    if subprocess.run([args.tour_check, data, expect]).returncode != 0:
        failures.append("the data file, the analytics or the log is not what the plays earned")
    print(f"soak: {args.plays} story plays and {args.contests} contests in {elapsed:.0f} s; "
          f"money {start_money} -> {money} expected")
    for kind, count in (("story", args.plays), ("contest", args.contests)):
        if kind in baseline and kind in peak_after:
            growth = peak_after[kind] - baseline[kind]
            print(f"soak: {kind} peak resident memory over plays {args.warm + 1}-{args.warm + BASELINE_PLAYS} "
                  f"{baseline[kind]:.1f} MB, over the later ones {peak_after[kind]:.1f} MB, growth {growth:.1f} MB")
            if args.rss_growth_mb > 0 and growth > args.rss_growth_mb:
                failures.append(f"resident memory grew {growth:.1f} MB over the {kind} plays after the first "
                                f"{args.warm}")
        elif args.rss_growth_mb > 0 and count > 0:
            failures.append(f"too few {kind} plays after the warm-up to measure resident memory")
    for f in failures:
        print("soak: " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
