"""The program as a keyboard user and a screen reader meet it: the real program under
an X server, real key events from xdotool, and what AT-SPI reports of the focus, the
status bar and the refusals. Run by scripts/keyboard-check inside a D-Bus session of
its own; starts its own X server on a display nobody else has.

    keyboard_check.py PROGRAM EXAMPLES_DIR OUTPUT_DIR
"""

import os
import shutil
import struct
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


def walk(accessible, depth):
    """Every object at most depth levels down, breadth first; one gone meanwhile is passed over."""
    level = [accessible]
    for _ in range(depth):
        next_level = []
        for node in level:
            try:
                for child in children(node):
                    yield child
                    next_level.append(child)
            except Exception:  # gone meanwhile
                pass
        level = next_level


def exit_status():
    """What a check's main returns: 1 after any failed check, which it names."""
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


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


def write_union_fixture(folder):
    """The image and layout of a flag word beside its bits, from this folder, and the
    format file beside them: every address a plain byte, as a new format has it."""
    here = os.path.dirname(os.path.abspath(__file__))
    for name in ("unions.hex", "unions.HexLayout"):
        shutil.copy(os.path.join(here, name), folder)
    with open(os.path.join(folder, "unions.HexFormat"), "wb") as format_file:
        format_file.write(struct.pack("<iii12s", 0, 1, 1, b"") * 4096)
    return os.path.join(folder, "unions.hex")


def program_environment(work, lang="C.UTF-8"):
    """The program's environment for a check: settings, desktop files and the instance
    socket in the throw-away folder work, accessibility on, the X server's display, and
    the locale lang alone choosing the language (German for C), whatever the caller's
    session asks for."""
    os.makedirs(os.path.join(work, "run"), mode=0o700, exist_ok=True)
    environment = dict(
        os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
        XDG_DATA_HOME=os.path.join(work, "data"), XDG_RUNTIME_DIR=os.path.join(work, "run"),
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG=lang)
    for name in ("QT_ACCESSIBILITY", "LC_ALL", "LC_MESSAGES", "LANGUAGE", "QUARNELSTONE_LANG"):
        environment.pop(name, None)
    # In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name without a NUL
    # inside its length, which strndup allows and AddressSanitizer's strict string
    # checks call an overflow. Everything else is checked as in the other tests.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] = environment["ASAN_OPTIONS"].replace(
            "strict_string_checks=1", "strict_string_checks=0")
    return environment


def stop(process):
    """Ends a started program, killing it when it does not end in time."""
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()


def main():
    program, examples, output = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="quarnelstone-keys-")
    shutil.copytree(examples, os.path.join(work, "examples"))
    environment = program_environment(work)
    listener = Listener()
    # The damaged example with the example's format and layout beside it, for the check
    # of a wrong checksum.
    for ending in ("HexFormat", "HexLayout"):
        shutil.copy(os.path.join(work, "examples", "calibration." + ending),
                    os.path.join(work, "examples", "damaged." + ending))
    damaged = os.path.join(work, "examples", "damaged.hex")

    def run_example(listener, output):
        run(listener, output)
        check_wrong_checksum(listener, program, damaged, environment)

    sessions = ((os.path.join(work, "examples", "calibration.hex"), run_example),
                (write_union_fixture(work), run_unions))
    try:
        for image, checks in sessions:
            process = subprocess.Popen([program, image], env=environment)
            try:
                checks(listener, output)
            finally:
                stop(process)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        X_SERVER.terminate()
    return exit_status()


class Program:
    """The started program as the checks reach it: its window has the keyboard, and the
    focus and the status bar are read through AT-SPI."""

    def __init__(self, listener):
        self.listener = listener
        desktop = pyatspi.Registry.getDesktop(0)
        self.application = None

        def started():
            self.application = next(a for a in children(desktop) if a.name == "Quarnelstone")
            return self.application.childCount > 0

        listener.wait_for("the program on the accessibility bus", started, START_TIMEOUT)
        self.window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                      "^Quarnelstone - "], capture_output=True, text=True,
                                     check=True).stdout.split()[0]
        # No window manager: the window gets the keyboard from xdotool itself.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        self.frame = next(c for c in children(self.application) if c.getRoleName() == "frame")
        self.status_bar = find(self.frame, "status bar", 1)

    def focused_name(self):
        return self.listener.focused.name if self.listener.focused else None

    def position(self):
        return next((c.name for c in children(self.status_bar) if c.description == "Position"),
                    "")

    def expect_focus(self, name, what):
        check(what, lambda: self.listener.wait_for(
            f"focus on {name!r} (now {self.focused_name()!r})",
            lambda: self.focused_name() == name))

    def go_to(self, address):
        key("ctrl+g")
        self.listener.wait_for("the go-to dialog", lambda: self.focused_name() == "Adresse")
        type_text(address)
        key("Return")

    def cell_text(self):
        text = self.listener.focused.queryText()
        return text.getText(0, text.characterCount)


def run(listener, output):
    program = Program(listener)
    frame, status_bar = program.frame, program.status_bar
    focused_name, position = program.focused_name, program.position
    expect_focus, go_to = program.expect_focus, program.go_to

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

    cell_text = program.cell_text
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

    def refocus():
        # No window manager: a closed dialog leaves the keyboard nowhere until the main
        # window takes it again.
        subprocess.run(["xdotool", "windowfocus", "--sync", program.window], check=True)

    check_physical_values(listener, status_bar, expect_focus, refocus)

    toolbar = find(frame, "tool bar", 1)
    buttons = [c for c in children(toolbar) if c.getRoleName() == "push button"]
    check("every toolbar button has a name without keys", lambda: (
        None if buttons and all(b.name and "\t" not in b.name for b in buttons)
        else (_ for _ in ()).throw(AssertionError([b.name for b in buttons]))))
    unnamed = [c.getRoleName() for c in children(status_bar)
               if c.getState().contains(pyatspi.STATE_SHOWING) and not c.name]
    check("every field of the status bar has a name", lambda: (
        None if not unnamed else (_ for _ in ()).throw(AssertionError(unnamed))))

    check_bytes(listener, program, refocus, output)


def run_unions(listener, output):
    """A flag word beside its bits: Shift+F10 on its row opens the menu, the keys choose
    the bits, and a screen reader hears the choice; typing then sets one field."""
    program = Program(listener)
    program.expect_focus("0000 dez", "the union image opens at its first cell")
    program.go_to("10")
    program.expect_focus("0010 dez", "Ctrl+G 10 reaches the flag word")
    check("the row shows the first alternative", lambda: listener.wait_for(
        f"the word in the cell (now {program.cell_text()!r})",
        lambda: program.cell_text() == "3735928559"))

    # The menu names no item until a key chooses one; the union's submenu is its last
    # item, so Up from none reaches it.
    key("shift+F10", "Up")
    program.expect_focus("Ansicht der Union „flags“", "Shift+F10 opens the row's menu with "
                         "the union's submenu")
    key("Right")
    program.expect_focus("value", "the submenu opens at the first alternative")
    check("the alternative shown is heard as checked", lambda: listener.wait_for(
        "value checked", lambda: listener.focused.getState().contains(pyatspi.STATE_CHECKED)))
    key("Down")
    program.expect_focus("bits", "Down reaches the bits")
    check("an alternative not shown is heard as not checked", lambda: listener.wait_for(
        "bits not checked",
        lambda: not listener.focused.getState().contains(pyatspi.STATE_CHECKED)))
    subprocess.run(["import", "-window", "root", os.path.join(output, "union-menu.png")],
                   check=False)
    listener.renamed.clear()
    key("Return")
    check("the choice is heard from the status bar", lambda: listener.wait_for(
        "the choice announced", lambda: any(
            role == "status bar" and name == "Ansicht der Union „flags“: bits"
            for role, name in listener.renamed)))
    program.expect_focus("0010 dez", "the focus is back in the row")
    check("the row shows the bits", lambda: listener.wait_for(
        f"the bits in the cell (now {program.cell_text()!r})",
        lambda: program.cell_text() == "x=1 y=1 z=3 rest=116747767"))
    check("the row field names the first field", lambda: listener.wait_for(
        f"flags.bits in the row field (now {program.position()!r})",
        lambda: program.position().startswith("0010 flags.bits.x")))

    key("ctrl+a")
    type_text("z=5")
    key("Return")
    program.go_to("10")
    program.expect_focus("0010 dez", "back to the flag word")
    check("typing a field changes only its bits", lambda: listener.wait_for(
        f"z=5 in the cell (now {program.cell_text()!r})",
        lambda: program.cell_text() == "x=1 y=1 z=5 rest=116747767"))

    key("Menu", "Up")
    program.expect_focus("Ansicht der Union „flags“", "the menu key opens the row's menu too")
    key("Escape")
    program.expect_focus("0010 dez", "Escape closes the menu")
def check_physical_values(listener, status_bar, expect_focus, refocus):
    """tempOffset reads in degrees and refuses one above its limit; Bearbeiten ›
    Variable... gives hwRevision a unit and a limit by keys alone, every field of the
    dialog named for the screen reader, and Ctrl+Z takes the change back."""

    def cell_text():
        text = listener.focused.queryText()
        return text.getText(0, text.characterCount)

    refocus()
    expect_focus("0010 32 Bit", "Escape closes the go-to dialog, the focus back where it was")

    key(*["Tab"] * 5)
    expect_focus("0010 dez", "Tab back to runCounter's dez cell")
    key("Down", "Down", "Down")
    expect_focus("0016 dez", "Down to tempOffset")
    check("tempOffset reads as a temperature", lambda: listener.wait_for(
        f"-1 °C in the cell (now {cell_text()!r})", lambda: cell_text() == "-1 °C"))
    listener.renamed.clear()
    type_text("21")
    check("a temperature above the limit is refused with the reason", lambda: listener.wait_for(
        "the limit announced", lambda: any(
            role == "status bar" and "21 °C liegt über dem Höchstwert 20 °C" in name
            for role, name in listener.renamed)))
    key("Escape")

    key("Up", "Up")
    expect_focus("0014 dez", "Up to hwRevision")
    key("alt+b")
    key("v")
    expect_focus("Voller Name", "Bearbeiten › Variable... opens on the full name")
    dialog = None

    def dialog_open():
        nonlocal dialog
        application = listener.focused.getApplication()
        # The go-to dialog stays among the application's children, hidden.
        dialog = next(c for c in children(application)
                      if c.getRoleName() == "dialog" and c.name.startswith("Variable"))
        return dialog is not None

    listener.wait_for("the variable dialog", dialog_open)
    names = set()

    def collect(node, depth=0):
        for child in children(node):
            # A combo box speaks its current item; the reader names it by its label.
            if child.getRoleName() == "combo box":
                for relation in child.getRelationSet():
                    if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                        names.add(relation.getTarget(0).name.replace("&", "").rstrip(":"))
            elif child.name:
                names.add(child.name)
            if depth < 4:
                collect(child, depth + 1)

    collect(dialog)
    wanted = {"Voller Name", "Gespeicherter Name", "Art", "Größe in Bytes", "Byte-Reihenfolge",
              "Mit Vorzeichen", "Einheit", "Faktor", "Offset", "Minimum", "Maximum",
              "Nachkommastellen", "Beschreibung", "Aufzählungswerte (NAME=WERT je Zeile)"}
    check("every field of the dialog is named for the screen reader", lambda: (
        None if wanted <= names else (_ for _ in ()).throw(AssertionError(wanted - names))))
    key("alt+e")
    expect_focus("Einheit", "Alt+E goes to the unit")
    type_text("V")
    key("alt+x")
    expect_focus("Maximum", "Alt+X goes to the maximum")
    type_text("9")
    key("Return")
    refocus()
    expect_focus("0014 dez", "OK closes the dialog and the focus is back in the row")
    check("the row shows the unit at once", lambda: listener.wait_for(
        f"3 V in the cell (now {cell_text()!r})", lambda: cell_text() == "3 V"))
    check("the status bar names unit and limit", lambda: listener.wait_for(
        "the limit in the row field", lambda: any(
            "in V, Grenzen bis 9 V" in c.name for c in children(status_bar))))
    key("ctrl+z")
    check("undo takes unit and limit back", lambda: listener.wait_for(
        f"3 in the cell (now {cell_text()!r})", lambda: cell_text() == "3"))


def clipboard():
    """The clipboard's text as another program on the display reads it."""
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                            timeout=10)
    return result.stdout.decode("utf-8", "replace")


def check_bytes(listener, program, refocus, output):
    """Bytes as a hex editor has them: Shift+Down selects alarmThreshold's four bytes,
    Ctrl+C puts them on the clipboard as hex, Ctrl+V writes them over the channels as one
    step with the block's CRC kept true, and Suchen finds them again by their hex digits,
    F3 round the end of the image."""
    expect_focus, position, cell_text = program.expect_focus, program.position, program.cell_text
    refocus()
    program.go_to("19")
    expect_focus("0019 dez", "Ctrl+G 19 reaches alarmThreshold")
    key(*["shift+Down"] * 3)
    check("Shift+Down selects byte by byte, the row field names the range",
          lambda: listener.wait_for(f"the range in the row field (now {position()!r})",
                                    lambda: position().startswith("Auswahl: 0019–001C (4 Bytes)")))
    key("ctrl+c")
    check("Ctrl+C copies the selection as hex text", lambda: listener.wait_for(
        f"00 00 1A 42 on the clipboard (now {clipboard()!r})",
        lambda: clipboard() == "00 00 1A 42"))

    key("Down")
    expect_focus("001D dez", "Down ends the selection at the next variable")
    key("shift+Down")
    listener.renamed.clear()
    key("ctrl+v")
    check("Ctrl+V writes the bytes from the selection on and says so", lambda: listener.wait_for(
        "the paste announced", lambda: any(
            role == "status bar" and name == "4 Bytes ab 001D eingefügt."
            for role, name in listener.renamed)))
    key("Down")
    expect_focus("001F dez", "Down to channelEnabled[2]")
    check("the pasted byte is in its row", lambda: listener.wait_for(
        f"26 in the cell (now {cell_text()!r})", lambda: cell_text() == "26"))
    check("the block's CRC was kept true", lambda: (
        None if not any("Prüfsumme(n) falsch" in c.name for c in children(program.status_bar))
        else (_ for _ in ()).throw(AssertionError("a wrong checksum in the status bar"))))

    # Suchen by its keys: Bytes (hex), then the field, then the digits; F3 goes on.
    key("ctrl+f")
    expect_focus("Name oder Teil davon", "Ctrl+F opens Suchen on its field")
    key("alt+b")
    expect_focus("Bytes (hex)", "Alt+B chooses bytes")
    key("alt+s")
    expect_focus("Bytes in Hex-Ziffern", "Alt+S goes back to the field, named for bytes")
    type_text("1a42")
    key("Return")
    refocus()
    check("the find starts at the focused address: the pasted copy, selected", lambda: listener.wait_for(
        f"001F–0020 in the row field (now {position()!r})",
        lambda: position().startswith("Auswahl: 001F–0020 (2 Bytes)")))
    listener.renamed.clear()
    key("F3")
    expect_focus("0019 dez", "F3 goes round the end to alarmThreshold's bytes")
    check("and the status bar says it went round", lambda: listener.wait_for(
        "the note announced", lambda: any(
            role == "status bar" and name.startswith("Am Ende des Abbilds angekommen")
            for role, name in listener.renamed)))
    subprocess.run(["import", "-window", "root", os.path.join(output, "bytes-check.png")],
                   check=False)
    key("shift+F3")
    check("Shift+F3 goes back to the copy", lambda: listener.wait_for(
        f"001F–0020 in the row field (now {position()!r})",
        lambda: position().startswith("Auswahl: 001F–0020 (2 Bytes)")))

    key("ctrl+f")
    expect_focus("Bytes in Hex-Ziffern", "Suchen opens again on bytes")
    key("alt+t")
    key("alt+s")
    expect_focus("Text in Windows-1252", "Alt+T chooses text")
    key("ctrl+a")
    type_text("zzz")
    listener.renamed.clear()
    key("Return")
    check("text that is nowhere is heard as the refusal", lambda: listener.wait_for(
        "the refusal announced", lambda: any(
            role == "label" and name == "Der Text „zzz“ steht nirgends im Abbild."
            for role, name in listener.renamed)))
    key("Escape")
    refocus()
    expect_focus("001F dez", "Escape closes Suchen, the focus back on the copy")
    key("ctrl+z")
    check("one undo takes the paste back whole", lambda: listener.wait_for(
        f"0 in the cell (now {cell_text()!r})", lambda: cell_text() == "0"))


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
