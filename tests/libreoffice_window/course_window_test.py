#!/usr/bin/env python3
"""The course in a visible LibreOffice window, end to end, on a virtual X server of its own.

A learner's actions reach LibreOffice as real key presses (xdotool); the course is driven at
its prompt through a pipe. With --picture FILE, the run also writes the README's picture: the
course's terminal beside LibreOffice's window.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

ARGS = None
TOOLS = ("Xvfb", "xdotool", "import", "identify", "convert")
SCREEN = (1024, 720)
# The course as its learners have it: in French, LibreOffice in French.
LANGUAGE = "fr"


def merged(base, patch):
    """A JSON merge patch (RFC 7386), as the course lays a variant over its texts."""
    if not isinstance(patch, dict):
        return patch
    result = dict(base) if isinstance(base, dict) else {}
    for key, value in patch.items():
        if value is None:
            result.pop(key, None)
        else:
            result[key] = merged(result.get(key), value)
    return result


def course_texts(language):
    folder = Path(ARGS.texts)
    base = json.loads((folder / f"{language}.json").read_text(encoding="utf-8"))
    variant = json.loads((folder / f"libreoffice.{language}.json").read_text(encoding="utf-8"))
    return merged(base, variant)


def text(value):
    return "\n".join(value) if isinstance(value, list) else value


def flat(s):
    """Whitespace collapsed: the course may wrap its lines."""
    return " ".join(s.split())


def until_placeholder(s):
    return s.split("{", 1)[0]


class VirtualDisplay:
    """Xvfb on a display number it picks itself (-displayfd), so parallel runs never collide."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Course:
    """d52807 course at its prompt: lines in through a pipe, everything it prints kept."""

    def __init__(self, arguments, env):
        self.process = subprocess.Popen(
            [ARGS.program, *arguments], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, env=env)
        self.output = ""
        self.exchanges = []  # (offset, line, shown)
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for chunk in iter(lambda: self.process.stdout.read1(4096), b""):
            with self.lock:
                self.output += chunk.decode("utf-8", "replace")

    def text(self):
        with self.lock:
            return self.output

    def wait_for(self, expected, since=0, timeout=90):
        """Waits until `expected` (whitespace collapsed) is printed after offset `since`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if flat(expected) in flat(self.text()[since:]):
                return
            if self.process.poll() is not None:
                self.reader.join(5)
                if flat(expected) in flat(self.text()[since:]):
                    return
                raise AssertionError(
                    f"the course ended (status {self.process.returncode}) before printing "
                    f"{expected!r}:\n{self.text()}")
            time.sleep(0.05)
        raise AssertionError(f"the course did not print {expected!r}:\n{self.text()}")

    def send(self, line, shown=True):
        """Types a line at the prompt; gives the offset its answer starts at."""
        since = len(self.text())
        self.exchanges.append((since, line, shown))
        self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()
        return since

    def ask_until(self, line, prompt, expected, timeout=30):
        """Sends `line` (not shown) until its answer holds `expected`: LibreOffice handles the
        keys sent to it in its own time."""
        deadline = time.monotonic() + timeout
        while True:
            since = self.send(line, shown=False)
            self.wait_for(prompt, since)
            if flat(expected) in flat(self.text()[since:]):
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"{line!r} never answered {expected!r}:\n{self.text()}")
            time.sleep(0.3)

    def transcript(self):
        """What the terminal showed (the course echoes a line it reads from a pipe), without
        the lines sent with shown=False and their answers."""
        output = self.text()
        marks = [e[0] for e in self.exchanges] + [len(output)]
        pieces = [output[:marks[0]]]
        for (since, _, shown), end in zip(self.exchanges, marks[1:]):
            if shown:
                pieces.append(output[since:end])
        return "".join(pieces)

    def end(self, timeout=60):
        try:
            return self.process.wait(timeout)
        finally:
            self.kill()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


def run(*command, env, check=True, timeout=30):
    r = subprocess.run(command, env=env, capture_output=True, encoding="utf-8", errors="replace",
                       timeout=timeout)
    if check and r.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({r.returncode}): {r.stderr}")
    return r.stdout


def windows_named(pattern, env):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern], env=env,
                       capture_output=True, text=True, timeout=30)
    return r.stdout.split()


def wait_window(pattern, env, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = windows_named(pattern, env)
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError(f"no visible window named {pattern!r} within {timeout} s")


def geometry(window, env):
    values = dict(line.split("=", 1)
                  for line in run("xdotool", "getwindowgeometry", "--shell", window,
                                  env=env).split())
    return int(values["WIDTH"]), int(values["HEIGHT"])


def screenshot(window, path, env):
    """The window's picture, checked: a PNG of the window's size with something drawn in it."""
    run("import", "-window", window, str(path), env=env)
    width, height, colours = run("identify", "-format", "%w %h %k", str(path), env=env).split()
    return (int(width), int(height)), int(colours), path.stat().st_size


def tree_state(folder):
    """Every file under a folder with its content's digest and its modification time."""
    state = {}
    for path in sorted(folder.rglob("*")):
        if path.is_file():
            state[str(path.relative_to(folder))] = (
                hashlib.sha256(path.read_bytes()).hexdigest(), path.stat().st_mtime_ns)
    return state


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie is gone for our purpose.
    try:
        return Path(f"/proc/{pid}/stat").read_text().split()[2] != "Z"
    except OSError:
        return False


def compose_picture(transcript, window_png, out_png, env):
    """The README's picture: the course's terminal at the left, LibreOffice at the right."""
    folder = window_png.parent
    terminal = folder / "terminal.png"
    # The text goes as an argument: the usual policy of ImageMagick refuses reading "@file".
    run("convert", "-size", f"520x{SCREEN[1]}", "xc:#1d1f21", "-font", "DejaVu-Sans-Mono",
        "-pointsize", "12", "-fill", "#d8dee9", "-annotate", "+12+22", transcript.replace("%", "%%"),
        str(terminal), env=env)
    run("convert", str(terminal), str(window_png), "-background", "#1d1f21", "+append",
        "-resize", "1200x", "+dither", "-colors", "64", "-strip", f"PNG8:{out_png}", env=env)


def wrapped(transcript, width=70):
    lines = []
    for line in transcript.splitlines():
        while len(line) > width:
            cut = line.rfind(" ", 0, width)
            cut = cut if cut > 0 else width
            lines.append(line[:cut])
            line = "  " + line[cut:].lstrip()
        lines.append(line)
    return "\n".join(lines)


class NeedsDisplay(unittest.TestCase):
    """Without a display the course in LibreOffice cannot run; it says why and how."""

    def test_refuses_without_display(self):
        for language in ("fr", "en"):
            texts = course_texts(language)["ui"]
            for display, reason in ((None, texts["display_unset"]),
                                    (":4093", texts["display_unreachable"])):
                with self.subTest(language=language, display=display):
                    env = dict(os.environ)
                    env.pop("DISPLAY", None)
                    if display:
                        env["DISPLAY"] = display
                    r = subprocess.run([ARGS.program, "--app", "libreoffice", "--lang", language,
                                        "course", "--step", "110"], env=env,
                                       stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                       timeout=60)
                    self.assertEqual(r.returncode, 2, r.stdout + r.stderr)
                    self.assertIn(flat(until_placeholder(reason)), flat(r.stderr))
                    self.assertIn("xvfb-run", r.stderr)
                    # Nothing of the course ran.
                    self.assertNotIn("110>", r.stdout)


class CourseInWindow(unittest.TestCase):
    def setUp(self):
        for tool in TOOLS:
            if not shutil.which(tool):
                self.fail(f"{tool} is missing: run tools/setup-debian")
        self.work = Path(tempfile.mkdtemp(prefix="d52807-window-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)
        # A learner's own LibreOffice profile, which the course must leave alone.
        self.home = self.work / "home"
        self.profile = self.home / ".config" / "libreoffice"
        (self.profile / "4" / "user").mkdir(parents=True)
        (self.profile / "4" / "user" / "registrymodifications.xcu").write_text(
            '<?xml version="1.0" encoding="UTF-8"?>\n<oor:items '
            'xmlns:oor="http://openoffice.org/2001/registry"></oor:items>\n')
        # The course's own profile goes into the temporary folder.
        self.tmp = self.work / "tmp"
        self.tmp.mkdir()
        self.env = dict(os.environ, DISPLAY=self.display.name, HOME=str(self.home),
                        XDG_CONFIG_HOME=str(self.home / ".config"), TMPDIR=str(self.tmp))
        self.env.pop("COLUMNS", None)

    def test_steps_done_by_hand(self):
        texts = course_texts(LANGUAGE)
        step = texts["steps"]["110"]
        profile_before = tree_state(self.profile)

        course = Course(["--app", "libreoffice", "--lang", LANGUAGE, "course", "--step", "110"],
                        self.env)
        self.addCleanup(course.kill)
        course.wait_for(until_placeholder(text(step["task"])))
        course.wait_for("110> ")

        # The step's workbook in a window of its own, on the display.
        windows = wait_window("Expédition.xls", self.env)
        self.assertEqual(len(windows), 1, windows)
        window = windows[0]
        size = geometry(window, self.env)
        soffice = int(run("xdotool", "getwindowpid", window, env=self.env))
        # LibreOffice runs on a profile of the course's own.
        arguments = Path(f"/proc/{soffice}/cmdline").read_bytes().decode().split("\0")
        profiles = [a for a in arguments if a.startswith("-env:UserInstallation=")]
        self.assertEqual(len(profiles), 1, arguments)
        self.assertIn(f"file://{self.tmp}/d52807-office-", profiles[0])

        # How to do it in LibreOffice.
        since = course.send("hint")
        course.wait_for(until_placeholder(step["hint"]), since)

        # Judged as it stands: D11 is still empty.
        since = course.send("correct")
        course.wait_for(until_placeholder(step["feedback"]["A"]), since)

        # The learner goes to D11 and types the total, key by key.
        run("xdotool", "windowfocus", "--sync", window, env=self.env)
        run("xdotool", "key", "--delay", "40", "ctrl+Home", *["Right"] * 3, *["Down"] * 10,
            env=self.env)
        run("xdotool", "type", "--delay", "40", "=SOMME(D5:D10)", env=self.env)

        # Still typing in D11: LibreOffice holds the module's calls back, as the course's
        # application does in edit mode, and the entry is kept.
        since = course.send("correct")
        course.wait_for(until_placeholder(texts["module"]["%AL"]), since)

        run("xdotool", "key", "Return", env=self.env)
        course.ask_until("get D11 Formula", "110> ", "SUM(D5:D10)")

        since = course.send("correct")
        course.wait_for(step["bravo"]["F"], since)

        # Back on D11, the formula bar shows the formula.
        run("xdotool", "key", "Up", env=self.env)
        time.sleep(0.5)
        shot = self.work / "window.png"
        shot_size, colours, length = screenshot(window, shot, self.env)
        self.assertEqual(shot_size, size)
        self.assertGreater(length, 0)
        # A blank or one-colour picture would be a window that drew nothing.
        self.assertGreater(colours, 16)
        if ARGS.picture:
            compose_picture(wrapped(course.transcript()), shot, Path(ARGS.picture).resolve(),
                            self.env)

        # The next step in the same window, with the learner left typing in a cell: the set-up
        # ends the entry as Escape does and goes on.
        run("xdotool", "windowfocus", "--sync", window, env=self.env)
        run("xdotool", "type", "--delay", "40", "abc", env=self.env)
        since = course.send("next")
        course.wait_for("111> ", since)
        self.assertNotIn("InitQuestion", course.text()[since:])
        self.assertEqual(wait_window("Expédition.xls", self.env), [window])

        # Step 102 by hand, still in that window: the sidebar stands for the task pane.
        task_pane = texts["steps"]["102"]["feedback"]
        since = course.send("step 102")
        course.wait_for("102> ", since)
        self.assertEqual(wait_window("LibreOffice Calc", self.env), [window])
        since = course.send("correct")
        course.wait_for(task_pane["A"], since)
        run("xdotool", "windowfocus", "--sync", window, env=self.env)
        run("xdotool", "key", "ctrl+F5", env=self.env)
        course.ask_until("correct", "102> ", task_pane["success"])

        # Quitting ends LibreOffice and takes its window away.
        course.send("quit")
        self.assertEqual(course.end(), 0, course.text())
        self.assertEqual(windows_named("LibreOffice", self.env), [])
        deadline = time.monotonic() + 15
        while process_alive(soffice) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertFalse(process_alive(soffice), f"soffice {soffice} is still running")
        self.assertEqual(tree_state(self.profile), profile_before)
        self.assertEqual(list(self.tmp.glob("d52807-office-*")), [])
        # Every text shown had its placeholders filled.
        self.assertIsNone(re.search(r"\{[a-z_]+\}", course.text()), course.text())


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the d52807 program")
    parser.add_argument("--texts", required=True, help="the course's texts folder")
    parser.add_argument("--picture", help="also write the README's picture there")
    ARGS, rest = parser.parse_known_args()
    # Our Xvfb and anything it leaves end with us, also on Ctrl-C.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
