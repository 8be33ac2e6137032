#!/usr/bin/env python3
"""tavro --teach from outside, as a player meets it: the web demo with its second artwork set (pictures
tavro has not built in) in a real Chromium on an X display of its own (Xvfb, openbox), tavro --teach
in a pseudo-terminal. For each picture the terminal asks for, the game's screen that shows it is put
up (the web demo's picture tour), the pointer is moved with xdotool to the picture's centre, Enter is
typed and the passed check kept. Then every picture must lie in the player's pictures folder, each
file the same as the one demo_templates cuts from the game's own renders, and tavro, with the
built-in pictures hidden, must locate the game with the taught ones alone.

Usage: python3 tests/tavro/teach_check.py <tavro> <vanta-web> <demo_templates> <output folder>
"""
import filecmp
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import time
import urllib.request

PICTURES = 24
failures = []


def fail(why):
    failures.append(why)
    print("FAIL: " + why, flush=True)


def start_xvfb(out):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stderr=open(os.path.join(out, "xvfb.log"), "w"))
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 20)
    number = os.read(read_end, 64).decode().strip() if ready else ""
    os.close(read_end)
    if not number:
        xvfb.kill()
        sys.exit("FAIL: Xvfb did not start")
    return xvfb, ":" + number


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = test()
        if found:
            return found
        time.sleep(0.1)
    sys.exit("FAIL: " + what)


def log_match(log, pattern, after=0):
    """The first match of pattern in the game's log from line `after` on, and the line after it."""
    with open(log) as f:
        lines = f.read().splitlines()
    for n in range(after, len(lines)):
        m = re.search(pattern, lines[n])
        if m:
            return m, n + 1
    return None


class Terminal:
    """tavro in a pseudo-terminal: what it says, read up to a prompt; the player's lines typed in."""

    def __init__(self, args, env, transcript):
        self.master, slave = pty.openpty()
        self.proc = subprocess.Popen(args, stdin=slave, stdout=slave, stderr=slave, env=env, start_new_session=True)
        os.close(slave)
        self.seen = ""
        self.read_to = 0
        self.transcript = transcript

    def until(self, pattern, seconds=15):
        end = time.monotonic() + seconds
        while True:
            m = re.compile(pattern).search(self.seen, self.read_to)
            if m:
                self.read_to = m.end()
                return m
            left = end - time.monotonic()
            if left <= 0 or self.proc.poll() is not None and not select.select([self.master], [], [], 0)[0]:
                return None
            if select.select([self.master], [], [], min(left, 0.2))[0]:
                try:
                    chunk = os.read(self.master, 65536).decode(errors="replace")
                except OSError:
                    chunk = ""
                self.seen += chunk
                self.transcript.write(chunk)
                self.transcript.flush()

    def type(self, line):
        os.write(self.master, (line + "\n").encode())


def main():
    tavro, vanta_web, demo_templates, out = sys.argv[1:5]
    out = os.path.abspath(out)  # tavro takes no relative XDG folders
    shutil.rmtree(out, ignore_errors=True)  # no pictures of an earlier run
    os.makedirs(out)
    started = []
    try:
        run(tavro, vanta_web, demo_templates, out, started)
    finally:
        for proc in reversed(started):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
    if failures:
        sys.exit(1)
    print("ok: %d pictures taught in Chromium, the game located with them alone" % PICTURES)


def run(tavro, vanta_web, demo_templates, out, started):
    xvfb, display = start_xvfb(out)
    started.append(xvfb)
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(out, "config"),
               XDG_DATA_HOME=os.path.join(out, "data"), HOME=out)
    env.pop("WAYLAND_DISPLAY", None)
    started.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL))
    log = os.path.join(out, "game.log")
    web = subprocess.Popen([vanta_web, "--log", log, "--seed", "3", "--artwork", "2", "--picture-tour", "1"],
                           stdout=subprocess.PIPE, text=True)
    started.append(web)
    url = re.search(r"(http://\S+)", web.stdout.readline()).group(1)
    flags = ["--no-first-run", "--no-default-browser-check", "--disable-sync", "--disable-extensions",
             "--disable-background-networking", "--disable-component-update",
             "--disable-features=Translate,MediaRouter", "--password-store=basic", "--disable-gpu",
             "--force-device-scale-factor=1", "--user-data-dir=" + os.path.join(out, "profile"), "--app=" + url,
             "--window-position=30,30", "--window-size=1240,900"]
    if os.getuid() == 0:
        flags.append("--no-sandbox")
    started.append(subprocess.Popen(["chromium"] + flags, env=env, stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(out, "chromium.log"), "w")))

    def xdotool(*args):
        return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True).stdout

    window = wait_for("no Chromium window shows the game", lambda: xdotool("search", "--name", "Vanta - Play").split(),
                      30)[0]
    wait_for("the page never drew its first screen", lambda: log_match(log, r"^screen "), 20)
    time.sleep(1)
    # Where the canvas lies on the screen: a right click (which the page keeps from opening a menu)
    # at the window's middle is logged in game pixels.
    geometry = xdotool("getwindowgeometry", "--shell", window)
    at = {k: int(v) for k, v in re.findall(r"(\w+)=(-?\d+)", geometry)}
    probe = (at["X"] + at["WIDTH"] // 2, at["Y"] + at["HEIGHT"] // 2)
    xdotool("mousemove", str(probe[0]), str(probe[1]), "click", "3")
    click, _ = wait_for("the right click was not logged", lambda: log_match(log, r"^click x=(-?\d+) y=(-?\d+) button=1"), 10)
    offset = (probe[0] - int(click.group(1)), probe[1] - int(click.group(2)))

    def show(picture):
        request = urllib.request.Request(url + "input", data=("show %d" % picture).encode(), method="POST")
        urllib.request.urlopen(request, timeout=10).read()

    with open(os.path.join(out, "teach.txt"), "w") as transcript:
        term = Terminal([tavro, "--teach"], env, transcript)
        started.append(term.proc)
        log_line = 0
        for n in range(1, PICTURES + 1):
            asked = term.until(r"(\d+) of %d: picture (\d+)," % PICTURES)
            if not asked or int(asked.group(1)) != n:
                fail("tavro did not ask for picture %d of %d" % (n, PICTURES))
                return
            picture = int(asked.group(2))
            show(picture)
            (shown, log_line) = wait_for("picture %d was not put up" % picture,
                                         lambda: log_match(log, r"^shown picture=%d centre=(\d+),(\d+)" % picture, log_line), 10)
            xdotool("mousemove", str(offset[0] + int(shown.group(1))), str(offset[1] + int(shown.group(2))))
            time.sleep(0.8)  # the page draws the new screen within a frame or two
            for attempt in range(3):
                if not term.until(r"press Enter \(s skip, u undo, q quit\): "):
                    fail("no prompt for picture %d" % picture)
                    return
                term.type("")
                answer = term.until(r"Keep it\? \[Y/n\] |Keep it anyway\? \[y/N\] ")
                if answer and answer.group(0).startswith("Keep it?"):
                    term.type("y")
                    if not term.until(r"Kept: \S+"):
                        fail("picture %d was not kept" % picture)
                    break
                term.type("n")  # a failed check: the screen may still have been settling
                time.sleep(1 + attempt)
            else:
                fail("picture %d failed its check three times" % picture)
        if not term.until(r"All %d pictures seen; %d kept\." % (PICTURES, PICTURES)):
            fail("tavro did not say that all %d pictures were kept" % PICTURES)
        term.proc.wait(timeout=10)
        if term.proc.returncode != 0:
            fail("tavro --teach ended with exit code %d" % term.proc.returncode)

    folder = os.path.join(out, "data", "zorvik", "templates")
    kept = sorted(f for f in os.listdir(folder) if f.endswith(".bmp")) if os.path.isdir(folder) else []
    if len(kept) != PICTURES:
        fail("%d pictures in %s, not %d" % (len(kept), folder, PICTURES))
    cuts = os.path.join(out, "game-cuts")
    subprocess.run([demo_templates, "--artwork", "2", "--templates", cuts], check=True)
    for name in kept:
        if not filecmp.cmp(os.path.join(folder, name), os.path.join(cuts, name), shallow=False):
            fail("%s is not the game's own picture (compare with %s)" % (name, cuts))

    # The game's first screen again, and tavro with nothing built in: the taught pictures alone.
    show(157)
    settings = os.path.join(out, "config", "flerin-tavro")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "Zorvik.ini"), "a") as f:
        f.write("[PICTURES]\nHideBuiltIn:=1\n")
    with open(os.path.join(out, "tavro.out"), "w") as transcript:
        located = Terminal([tavro], env, transcript)
        started.append(located.proc)
        if not located.until(r"tavro: settings %s" % re.escape(os.path.join(settings, "Zorvik.ini")), 10):
            fail("tavro did not read the settings that hide the built-in pictures")
        if not located.until(r"Game located after", 30):
            fail("tavro did not locate the game with the taught pictures alone (see %s/tavro.out)" % out)
        located.proc.send_signal(signal.SIGINT)
        located.proc.wait(timeout=10)

if __name__ == "__main__":
    main()
