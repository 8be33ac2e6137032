#!/usr/bin/env python3
"""tavro's terminal face, from outside: the real program on an X display of its own (Xvfb, no
browser on it), run once in a pseudo-terminal and once into a pipe, stopped with Ctrl+C after a
few seconds. What the player sees (the pseudo-terminal's screen, the pipe's lines) is compared
with the recorded expectations in tests/tavro/expected/, the stamps and paths made alike first,
and the exit code must say that the game was never found. Then without any X display: tavro says
so, naming the Wayland session when there is one, and ends with its own exit code.

Usage: python3 tests/tavro/terminal_face_check.py <path of tavro>
TAVRO_RECORD=1 writes what was seen as the new expectations.
"""
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GAME_NEVER_FOUND, NO_X_DISPLAY = 3, 4


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 20)
    number = os.read(read_end, 64).decode().strip() if ready else ""
    os.close(read_end)
    if not number:
        xvfb.kill()
        sys.exit("FAIL: Xvfb did not start")
    display = ":" + number
    # Xvfb names its display before its first client is through (it compiles the keymap then): on
    # a loaded machine tavro's first connection could come too early and fail. A desktop session
    # is up before the player starts tavro, so wait for a client to get in first.
    deadline = time.monotonic() + 20
    while subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).returncode != 0:
        if time.monotonic() >= deadline or xvfb.poll() is not None:
            xvfb.kill()
            sys.exit("FAIL: Xvfb took no client")
        time.sleep(0.1)
    return xvfb, display


def read_all(fd, until, proc):
    """Reads fd until the time `until` has passed (None: until the process has ended and fd is dry)."""
    out = b""
    while True:
        if until is not None and time.monotonic() >= until:
            return out
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # the pseudo-terminal's other side closed
                chunk = b""
            if chunk:
                out += chunk
                continue
            if until is None:
                return out
        elif until is None and proc.poll() is not None:
            return out


def run_in_terminal(args, env, seconds):
    """Runs args in a pseudo-terminal; after `seconds` types Ctrl+C into it, as a player does."""
    master, slave = pty.openpty()
    proc = subprocess.Popen(args, stdin=slave, stdout=slave, stderr=slave, env=env, start_new_session=True,
                            preexec_fn=lambda: __import__("fcntl").ioctl(0, __import__("termios").TIOCSCTTY, 0))
    os.close(slave)
    out = read_all(master, time.monotonic() + seconds, proc)
    os.write(master, b"\x03")
    out += read_all(master, None, proc)
    code = proc.wait(timeout=20)
    os.close(master)
    return out.decode(errors="replace"), code


def run_into_pipe(args, env, seconds):
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    time.sleep(seconds)
    proc.send_signal(signal.SIGINT)
    out, _ = proc.communicate(timeout=20)
    return out.decode(errors="replace"), proc.returncode


def screen_of(raw):
    """What a terminal shows: CR to the line's start, ESC [ K erases to its end, LF a new line."""
    lines, column, rewrites = [""], 0, 0
    i = 0
    while i < len(raw):
        if raw.startswith("\033[K", i):
            lines[-1] = lines[-1][:column]
            i += 3
            continue
        c = raw[i]
        if c == "\r":
            if lines[-1] and not raw.startswith("\n", i + 1):
                rewrites += 1
            column = 0
        elif c == "\n":
            lines.append("")
            column = 0
        else:
            line = lines[-1]
            lines[-1] = line[:column] + c + line[column + 1:]
            column += 1
        i += 1
    return "\n".join(lines), rewrites


def alike(text, home):
    text = text.replace(home, "$HOME").replace("^C", "")
    text = re.sub(r"^ *\d+\.\d  ", "  T  ", text, flags=re.M)
    text = re.sub(r"\d+\.\d s\b", "N s", text)
    return text.rstrip("\n") + "\n"


def expect(name, seen, failures):
    with open(os.path.join(HERE, "expected", name)) as f:
        wanted = f.read()
    if os.environ.get("TAVRO_RECORD") == "1":
        with open(os.path.join(HERE, "expected", name), "w") as f:
            f.write(seen)
        print(f"recorded: {name}")
    elif seen != wanted:
        failures.append(f"{name} differs:\n--- expected\n{wanted}--- seen\n{seen}")
    else:
        print(f"ok: {name}")


def main():
    tavro = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as home:
        xvfb, display = start_xvfb()
        try:
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "DISPLAY": display,
                   "XDG_CONFIG_HOME": home + "/config", "XDG_DATA_HOME": home + "/data", "TERM": "xterm"}
            raw, code = run_in_terminal([tavro, "--autoplay"], env, 3)
            screen, _ = screen_of(raw)
            expect("no-game-terminal.txt", alike(screen, home), failures)
            if code != GAME_NEVER_FOUND:
                failures.append(f"in a terminal: exit code {code}, not {GAME_NEVER_FOUND} (game never found)")
            out, code = run_into_pipe([tavro, "--autoplay"], env, 3)
            expect("no-game-piped.txt", alike(out, home), failures)
            if code != GAME_NEVER_FOUND:
                failures.append(f"into a pipe: exit code {code}, not {GAME_NEVER_FOUND} (game never found)")
            # The same X display as XWayland's in a Wayland session: no browser is seen on it.
            out, code = run_into_pipe([tavro], {**env, "WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland"}, 3)
            expect("no-browser-wayland.txt", alike(out, home), failures)
        finally:
            xvfb.terminate()
            xvfb.wait()
        # No X display at all, in a Wayland session and outside one.
        for name, extra in [("no-display-wayland.txt", {"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland"}),
                            ("no-display.txt", {})]:
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, **extra}
            out, code = run_into_pipe([tavro], env, 1)
            expect(name, alike(out, home), failures)
            if code != NO_X_DISPLAY:
                failures.append(f"{name}: exit code {code}, not {NO_X_DISPLAY}")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
