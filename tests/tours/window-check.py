#!/usr/bin/env python3
"""Plays the first-play tour in the real window (SDL's X11 driver under Xvfb) and headless at the same time, with a
shot after the same script lines in both, and compares the two runs' shots.

  window-check.py GLIMMORA SHOT_COMPARE TOUR_SCRIPT NO_FILL_CONFIG OUT_DIR [--after LINE...]
                  [--check TOUR_CHECK EXPECT]

Full-screen ads wait for their close button in the window but close themselves headless, so both runs play with no
ad fill. With --check, the window run's data directory is checked as the headless tours' are. The window's frames last as long as they take, so a shot can catch an animation (the tutorial hand) a frame
apart: pictures match when their mean channel difference is at most 1 and at most 2 % of their pixels are off by more
than 8. Exit 0 when every pair matches, 1 when one does not or a run fails, 77 (skipped) without Xvfb.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import time

SKIPPED = 77
# After the picker has settled, the worn dress, the make-up, the result popup and (the tour's own shot) home.
DEFAULT_AFTER = [6, 13, 20, 23]


def shot_script(tour, after, path):
    """The tour with a shot after each chosen line; returns the shot names in order."""
    lines = open(tour).read().splitlines()
    out, shots = [], []
    for number, line in enumerate(lines, start=1):
        out.append(line)
        if number in after:
            name = f"line-{number}.png"
            out.append(f"shot {name}")
            shots.append(name)
        words = line.split()
        if words[:1] == ["shot"]:
            shots.append(words[1])
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    return shots


# Tries of the window run when it finds no display.
WINDOW_TRIES = 4


def start(mode, args, script):
    """Starts one run of the shot script; its output goes to OUT/MODE.out."""
    folder = os.path.join(args.out, mode)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "data"))
    command = [args.glimmora, "--data-dir", os.path.join(folder, "data"), "--script", script,
               "--sdk-config", args.sdk_config, "--shot-dir", folder]
    env = dict(os.environ)
    if mode == "headless":
        command.insert(1, "--headless")
    else:
        env["SDL_VIDEODRIVER"] = "x11"
        # The X client libraries keep allocations to the end; the headless tours check the game's own leaks.
        env["ASAN_OPTIONS"] = "detect_leaks=0"
        # Display numbers are searched from a number of this process's own, away from other tests' servers.
        first = str(200 + random.randrange(5000))
        command = ["xvfb-run", "-a", "-n", first, "-s", "-screen 0 1280x1024x24"] + command
    with open(os.path.join(args.out, mode + ".out"), "w") as log:
        return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)


def no_display(out):
    text = open(os.path.join(out, "window.out")).read()
    return "running headless" in text or "Cannot start the video system" in text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("glimmora")
    parser.add_argument("compare")
    parser.add_argument("tour")
    parser.add_argument("sdk_config")
    parser.add_argument("out")
    parser.add_argument("--after", type=int, nargs="*", default=DEFAULT_AFTER)
    parser.add_argument("--check", nargs=2, metavar=("TOUR_CHECK", "EXPECT"))
    args = parser.parse_args()

    if not shutil.which("xvfb-run") or not shutil.which("Xvfb"):
        print("window-check: Xvfb is not installed; skipped")
        return SKIPPED

    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    script = os.path.join(args.out, "tour-with-shots.script")
    shots = shot_script(args.tour, set(args.after), script)

    started = time.monotonic()
    runs = {mode: start(mode, args, script) for mode in ("headless", "window")}
    failed = False
    for mode in runs:
        code = runs[mode].wait()
        tries = 1
        while mode == "window" and code != 0 and no_display(args.out) and tries < WINDOW_TRIES:
            # Parallel xvfb-run calls can race for a display number, and a loaded machine can be slow to bring one
            # up: try again on another after a pause.
            print("window-check: the window found no display; once more")
            time.sleep(2 * tries)
            tries += 1
            code = start(mode, args, script).wait()
        print(f"window-check: {mode} run ended with {code} after {time.monotonic() - started:.0f} s")
        if code != 0:
            failed = True
            with open(os.path.join(args.out, mode + ".out")) as f:
                sys.stdout.write("".join(f.readlines()[-10:]))
    if failed:
        return 1

    if no_display(args.out):
        print("window-check: the window run found no display")
        return 1
    if args.check and subprocess.call([args.check[0], os.path.join(args.out, "window", "data"), args.check[1]]):
        failed = True
    for name in shots:
        pair = [os.path.join(args.out, mode, name) for mode in ("headless", "window")]
        code = subprocess.call([args.compare] + pair + ["1.0", "0.02"])
        if code != 0:
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
