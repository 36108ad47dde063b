"""Comparing two images as a keyboard user and a screen reader meet it: the real program
under an X server with the examples' calibration block (A) and factory block (B) open,
Fenster › Vergleichen mit... chosen by keys, and what AT-SPI reports of the list, the
marks of A's rows and the values taken across. Run by scripts/keyboard-check; shares the
X server and helpers of keyboard_check.

    compare_check.py PROGRAM EXAMPLES_DIR OUTPUT_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

import keyboard_check as kc
from keyboard_check import check, children, find, key, pyatspi


def diff_names(cli, a, b):
    """What the batch tool's diff lists, the truth the program must match."""
    lines = subprocess.run([cli, "diff", a, b], capture_output=True, text=True).stdout
    return [line.split("\t")[1] for line in lines.splitlines()[1:]]


def main():
    program, examples, output = sys.argv[1:4]
    cli = os.path.join(os.path.dirname(os.path.dirname(program)), "cli", "quarnelstone-cli")
    work = tempfile.mkdtemp(prefix="quarnelstone-compare-")
    shutil.copytree(examples, os.path.join(work, "examples"))
    environment = kc.program_environment(work)
    listener = kc.Listener()
    folder = os.path.join(work, "examples")
    # The one opened last is the active one: A.
    process = subprocess.Popen(
        [program, os.path.join(folder, "factory.hex"), os.path.join(folder, "calibration.hex")],
        env=environment)
    try:
        run(listener, output, diff_names(cli, os.path.join(folder, "calibration.hex"),
                                         os.path.join(folder, "factory.hex")))
    finally:
        kc.stop(process)
        shutil.rmtree(work, ignore_errors=True)
        kc.X_SERVER.terminate()
    return kc.exit_status()


def run(listener, output, expected):
    desktop = pyatspi.Registry.getDesktop(0)
    application = None

    def started():
        nonlocal application
        application = next(a for a in children(desktop) if a.name == "Quarnelstone")
        return application.childCount > 0

    listener.wait_for("the program on the accessibility bus", started, kc.START_TIMEOUT)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                             "^Quarnelstone - "], capture_output=True, text=True,
                            check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    frame = next(c for c in children(application) if c.getRoleName() == "frame")

    def focused_name():
        return listener.focused.name if listener.focused else None

    def expect_focus(condition, what):
        check(what, lambda: listener.wait_for(
            f"{what} (focus now {focused_name()!r})", lambda: condition(focused_name() or "")))

    expect_focus(lambda name: name == "0000 dez", "calibration.hex opens with the focus in A")
    # Fenster › Vergleichen mit..., then factory.hex, the first of the choices.
    key("alt+f")
    key("v")
    listener.wait_for("the choice of B", lambda: "factory.hex" in (focused_name() or "")
                      or (listener.focused is not None
                          and listener.focused.getRoleName() in ("list item", "list")))
    key("Return")
    expect_focus(lambda name: name.startswith("calibration.baudRate, 0004: in A 115200 Bd, in B 9600 Bd"),
                 "the list has the focus and its line reads both values")
    # No window manager: the closed dialog took the X focus with it.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    panel = [None]

    def find_panel():
        found = [node for node in kc.walk(frame, 9) if (node.name or "").startswith("Vergleich mit")]
        panel[0] = found[0] if found else None
        return panel[0] is not None

    check("the view's title counts what diff lists", lambda: listener.wait_for(
        "the compare view", lambda: find_panel() and panel[0].name ==
        f"Vergleich mit factory.hex: {len(expected)} Unterschiede"))
    listed = []

    def read_list():
        listed.clear()
        for node in kc.walk(panel[0], 4):
            name = node.name or ""
            if ", " in name and ": in A " in name and name not in listed:
                listed.append(name)
        return [line.split(", ")[0] for line in listed] == expected

    check("the list names exactly what diff lists", lambda: listener.wait_for(
        f"the list {[line.split(', ')[0] for line in listed]} against {expected}", read_list))

    # F6 to A's rows: the rows of what differs are marked, and say what B holds.
    key("F6")
    expect_focus(lambda name: name == "0000 dez", "F6 goes from the list to A's rows")
    key("Down")
    check("a differing row says B's value", lambda: listener.wait_for(
        "the mark of 0004", lambda: focused_name() == "0004 dez"
        and listener.focused.description == "weicht ab; in B: 9600 Bd"))
    key("Up")
    # An unmarked cell describes itself by its tooltip, as it always has.
    check("an alike row has no mark", lambda: listener.wait_for(
        f"0000 without a mark (now {listener.focused.description!r})",
        lambda: focused_name() == "0000 dez"
        and not listener.focused.description.startswith("weicht ab")))
    subprocess.run(["import", "-window", "root", os.path.join(output, "compare-check.png")],
                   check=False)

    # Back to the list, two lines chosen, taken across with one key, as one step.
    key("F6")
    # The list itself or its current line, as the toolkit announces the return.
    expect_focus(lambda name: name.startswith(("calibration.baudRate, 0004", "Vergleich mit")),
                 "F6 back to the list")
    key("shift+Down")
    key("alt+n")
    count = len(expected)
    check("two values are taken across", lambda: listener.wait_for(
        "the title after taking", lambda: find_panel() and panel[0].name ==
        f"Vergleich mit factory.hex: {count - 2} Unterschiede"))
    key("ctrl+z")
    check("one undo takes both back", lambda: listener.wait_for(
        "the title after undo", lambda: find_panel() and panel[0].name ==
        f"Vergleich mit factory.hex: {count} Unterschiede"))
    key("ctrl+y")
    check("redo takes both again", lambda: listener.wait_for(
        "the title after redo", lambda: find_panel() and panel[0].name ==
        f"Vergleich mit factory.hex: {count - 2} Unterschiede"))


if __name__ == "__main__":
    sys.exit(main())
