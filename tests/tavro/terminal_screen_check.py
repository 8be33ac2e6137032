#!/usr/bin/env python3
"""What a player saw of tavro in a terminal during a real run (its raw output, as recorded by
script in scripts/browser-demo with TAVRO_DEMO_PTY=1): the counters came in one status line
rewritten in place, never as lines of their own; every lasting line is stamped or is the summary;
the status line is gone before the summary, which is the last line.

Usage: python3 tests/tavro/terminal_screen_check.py <raw output>
"""
import re
import sys

from terminal_face_check import screen_of


def main():
    with open(sys.argv[1], encoding="utf-8", errors="replace", newline="") as f:
        raw = f.read()
    screen, rewrites = screen_of(raw)
    lines = [line for line in screen.split("\n") if line.strip()]
    failures = []
    if not re.search(r"\r\033\[K(\d\d:\d\d:\d\d  )?Rounds \d+, Tokens \d+, HiScore \d+", raw):
        failures.append("the counters never came in the status line")
    if rewrites < 2:
        failures.append(f"the status line was rewritten {rewrites} times")
    counters = re.compile(r"^(\d\d:\d\d:\d\d)?\s*Rounds \d+, Tokens \d+, HiScore \d+$")
    for line in lines:
        if counters.match(line.strip()):
            failures.append("a lasting line of counters: " + line)
        elif not re.match(r"^ *\d+\.\d  ", line) and not line.startswith("tavro: "):
            failures.append("a line neither stamped nor the summary: " + line)
    if not lines or not re.match(r"^tavro: .*Rounds \d+, Tokens \d+, HiScore \d+", lines[-1]):
        failures.append("the summary is not the last line")
    for line in lines[-3:]:
        print("  " + line)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print(f"ok: the counters in one status line rewritten in place ({rewrites} times), {len(lines)} lasting lines")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
