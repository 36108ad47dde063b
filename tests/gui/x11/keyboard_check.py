"""The program as a keyboard user and a screen reader meet it: the real program under
an X server, real key events from xdotool, and what AT-SPI reports of the focus, the
status bar and the refusals. Run by scripts/keyboard-check inside a D-Bus session of
its own; starts its own X server on a display nobody else has.

    keyboard_check.py PROGRAM EXAMPLES_DIR OUTPUT_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time



def start_x_server():
    """Xvfb on the first free display, which it names itself: no race with another test
    that looks for a free one at the same time."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten",
         "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        display = reader.readline().strip()
    if not display:
        raise SystemExit("keyboard_check: Xvfb did not start")
    os.environ["DISPLAY"] = ":" + display
    return server


# The accessibility bus is found through the display: the server comes first.
X_SERVER = start_x_server()

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

TIMEOUT = 8.0
# A build with the sanitizers on a busy machine takes a while to start.
START_TIMEOUT = 60.0


class Listener:
    """Keeps what AT-SPI announced: the object that got the focus last, and the objects
    whose name changed."""

    def __init__(self):
        self.focused = None
        self.renamed = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(
            self.on_name, "object:property-change:accessible-name")

    def on_focus(self, event):
        if event.detail1:
            self.focused = event.source

    def on_name(self, event):
        try:
            self.renamed.append((event.source.getRoleName(), event.source.name))
        except Exception:  # the object may be gone already
            pass

    @staticmethod
    def pump(seconds):
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def wait_for(self, what, condition, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.05)
            try:
                if condition():
                    return
            except Exception:  # an object went away between two questions
                pass
        raise AssertionError(f"{what}: not seen within {timeout} s")


failures = []


def check(what, condition):
    try:
        condition()
        print(f"ok    {what}")
    except AssertionError as error:
        print(f"FAIL  {what}: {error}")
        failures.append(what)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def children(accessible):
    return [child for child in accessible if child is not None]


def find(accessible, role, depth=3):
    """The first object of the role at most depth levels down, breadth first."""
    level = [accessible]
    for _ in range(depth):
        next_level = []
        for node in level:
            for child in children(node):
                if child.getRoleName() == role:
                    return child
                next_level.append(child)
        level = next_level
    return None


def main():
    program, examples, output = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="quarnelstone-keys-")
    shutil.copytree(examples, os.path.join(work, "examples"))
    os.makedirs(os.path.join(work, "run"), mode=0o700)
    # Settings, desktop files and the instance socket stay in the throw-away folder.
    environment = dict(
        os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
        XDG_DATA_HOME=os.path.join(work, "data"), XDG_RUNTIME_DIR=os.path.join(work, "run"),
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
    environment.pop("QT_ACCESSIBILITY", None)
    # In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name without a NUL
    # inside its length, which strndup allows and AddressSanitizer's strict string
    # checks call an overflow. Everything else is checked as in the other tests.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] = environment["ASAN_OPTIONS"].replace(
            "strict_string_checks=1", "strict_string_checks=0")
    listener = Listener()
    process = subprocess.Popen(
        [program, os.path.join(work, "examples", "calibration.hex")], env=environment)
    # The damaged example with the example's format and layout beside it, for the check
    # of a wrong checksum.
    for ending in ("HexFormat", "HexLayout"):
        shutil.copy(os.path.join(work, "examples", "calibration." + ending),
                    os.path.join(work, "examples", "damaged." + ending))
    try:
        run(listener, output)
        check_wrong_checksum(listener, program, os.path.join(work, "examples", "damaged.hex"),
                             environment)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(work, ignore_errors=True)
        X_SERVER.terminate()
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


def run(listener, output):
    desktop = pyatspi.Registry.getDesktop(0)
    application = None

    def started():
        nonlocal application
        application = next(a for a in children(desktop) if a.name == "Quarnelstone")
        return application.childCount > 0

    listener.wait_for("the program on the accessibility bus", started, START_TIMEOUT)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                             "^Quarnelstone - "], capture_output=True, text=True,
                            check=True).stdout.split()[0]
    # No window manager: the window gets the keyboard from xdotool itself.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    frame = next(c for c in children(application) if c.getRoleName() == "frame")
    status_bar = find(frame, "status bar", 1)

    def focused_name():
        return listener.focused.name if listener.focused else None

    def position():
        return next((c.name for c in children(status_bar) if c.description == "Position"), "")

    def expect_focus(name, what):
        check(what, lambda: listener.wait_for(
            f"focus on {name!r} (now {focused_name()!r})", lambda: focused_name() == name))

    def go_to(address):
        key("ctrl+g")
        listener.wait_for("the go-to dialog", lambda: focused_name() == "Adresse")
        type_text(address)
        key("Return")

    expect_focus("0000 dez", "opening focuses the first variable's dez cell")
    check("the row field names the place", lambda: listener.wait_for(
        "0000 in the row field", lambda: position().startswith("0000 calibration.serialNo")))

    key("Down")
    expect_focus("0004 dez", "Down goes to the next variable")
    listener.renamed.clear()
    key("Next")
    expect_focus("0021 dez", "PageDown into operatingSeconds lands on its own cell")
    check("the row field says so and is announced", lambda: listener.wait_for(
        "0021 announced", lambda: any(name.startswith("0021 operatingSeconds")
                                      for _, name in listener.renamed)))
    key("Down")
    expect_focus("0029 dez", "Down passes over the counter's inner bytes")
    key("Prior")
    expect_focus("0008 dez", "PageUp into c.o.x lands on its own cell")
    for address, name in (("12", "0010 dez"), ("2F", "002E dez"), ("22", "0021 dez")):
        go_to(address)
        expect_focus(name, f"Ctrl+G {address} lands on {name}")
    key("ctrl+End")
    expect_focus("0FFF dez", "Ctrl+End")
    go_to("24")
    expect_focus("0021 dez", "Ctrl+G 24 from the last page")

    go_to("14")
    expect_focus("0014 dez", "Ctrl+G 14")
    listener.renamed.clear()
    type_text("300")
    check("a refused value is heard from the status bar", lambda: listener.wait_for(
        "the refusal announced", lambda: any(
            role == "status bar" and "passt nicht in 8 Bit" in name
            for role, name in listener.renamed)))
    key("Tab")
    expect_focus("0014 hex", "Tab leaves the refused cell")
    check("leaving takes the refusal out of the status bar", lambda: listener.wait_for(
        "the status bar without the refusal", lambda: "passt nicht" not in status_bar.name))
    key("shift+Tab")
    expect_focus("0014 dez", "Shift+Tab back")

    def cell_text():
        text = listener.focused.queryText()
        return text.getText(0, text.characterCount)

    key("ctrl+plus")
    check("Ctrl++ steps the value up", lambda: listener.wait_for(
        f"4 in the cell (now {cell_text()!r})", lambda: cell_text() == "4"))
    key("ctrl+minus")
    check("Ctrl+- steps it down", lambda: listener.wait_for(
        f"3 in the cell (now {cell_text()!r})", lambda: cell_text() == "3"))

    go_to("10")
    expect_focus("0010 dez", "Ctrl+G 10")
    key(*["shift+Tab"] * 5)
    expect_focus("0010 32 Bit", "Shift+Tab reaches the type radios at the checked one")

    key("ctrl+g")
    listener.wait_for("the go-to dialog", lambda: focused_name() == "Adresse")
    listener.renamed.clear()
    type_text("xyz")
    key("Return")
    check("the go-to refusal is heard as its text", lambda: listener.wait_for(
        "the refusal announced", lambda: any(
            role == "label" and name.startswith("Keine hexadezimale Adresse")
            for role, name in listener.renamed)))
    subprocess.run(["import", "-window", "root", os.path.join(output, "keyboard-check.png")],
                   check=False)
    key("Escape")

    toolbar = find(frame, "tool bar", 1)
    buttons = [c for c in children(toolbar) if c.getRoleName() == "push button"]
    check("every toolbar button has a name without keys", lambda: (
        None if buttons and all(b.name and "\t" not in b.name for b in buttons)
        else (_ for _ in ()).throw(AssertionError([b.name for b in buttons]))))
    unnamed = [c.getRoleName() for c in children(status_bar)
               if c.getState().contains(pyatspi.STATE_SHOWING) and not c.name]
    check("every field of the status bar has a name", lambda: (
        None if not unnamed else (_ for _ in ()).throw(AssertionError(unnamed))))


def check_wrong_checksum(listener, program, damaged, environment):
    """Opened in the running program, a block whose CRC is wrong is named in a field of
    the status bar; Bearbeiten › Prüfsummen neu berechnen, by its keys, fixes it."""
    desktop = pyatspi.Registry.getDesktop(0)
    application = next(a for a in children(desktop) if a.name == "Quarnelstone")
    frame = next(c for c in children(application) if c.getRoleName() == "frame")
    status_bar = find(frame, "status bar", 1)

    def checksum_field():
        return next((c.name for c in children(status_bar)
                     if c.getState().contains(pyatspi.STATE_SHOWING)
                     and "Prüfsumme(n) falsch" in c.name), None)

    # A second start hands the file over to the running program.
    subprocess.run([program, damaged], env=environment, timeout=60, check=False)
    check("a wrong checksum is named in the status bar", lambda: listener.wait_for(
        "the checksum field", lambda: checksum_field() == "1 Prüfsumme(n) falsch", START_TIMEOUT))
    # The opening message names it too. Without a window manager its window gets the
    # keyboard from xdotool, as the main window did; Return closes it.
    def text_of(box):
        return " ".join([box.name or ""] + [c.name or "" for c in children(box)])

    def message_box():
        return next(c for c in children(application)
                    if c.getRoleName() in ("dialog", "alert") and "Prüfsumme" in text_of(c))

    check("the opening message names the checksum", lambda: listener.wait_for(
        "the opening message", lambda: "calibrationCrc" in text_of(message_box())))
    main_window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                  "^Quarnelstone - "], capture_output=True, text=True,
                                 check=True).stdout.split()[0]
    boxes = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quarnelstone$"],
                           capture_output=True, text=True).stdout.split()
    if boxes:
        subprocess.run(["xdotool", "windowfocus", "--sync", boxes[-1]], check=False)
        listener.pump(0.3)
        key("Return")
    subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
    listener.pump(0.5)
    listener.renamed.clear()
    key("Alt_L+b")
    listener.pump(0.3)
    key("n")
    check("Prüfsummen neu berechnen by its keys fixes it", lambda: listener.wait_for(
        "the field gone", lambda: checksum_field() is None))
    check("and says so in the status bar", lambda: listener.wait_for(
        "the message announced", lambda: any(
            role == "status bar" and "neu berechnet" in name
            for role, name in listener.renamed)))


if __name__ == "__main__":
    sys.exit(main())
