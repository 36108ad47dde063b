"""Moving the example calibration block onto a new firmware as a keyboard user and a
screen reader meet it: the real program under an X server, Datei › Auf neue Firmware
übertragen... chosen by keys, the file typed into the file dialog, and the report read
through AT-SPI before anything changes. First the example firmware's own ELF, whose
layout lacks the units and scales added by hand (refused: closing changes nothing),
then the examples' next version's format with its layout and, chosen from the report,
its factory image (carried: one undo takes it back). Run by scripts/keyboard-check;
shares the X server and helpers of keyboard_check.

    migrate_check.py PROGRAM EXAMPLES_DIR OUTPUT_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

import keyboard_check as kc
from keyboard_check import check, children, key, type_text


def main():
    program, examples, output = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="quarnelstone-migrate-")
    shutil.copytree(examples, os.path.join(work, "examples"))
    folder = os.path.join(work, "examples")
    environment = kc.program_environment(work)
    listener = kc.Listener()
    process = subprocess.Popen([program, os.path.join(folder, "calibration.hex")],
                               env=environment)
    try:
        run(listener, output, folder)
    finally:
        kc.stop(process)
        shutil.rmtree(work, ignore_errors=True)
        kc.X_SERVER.terminate()
    return kc.exit_status()


def focus_window(name):
    """No window manager: a new window gets the keyboard from xdotool."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", name],
                           capture_output=True, text=True, timeout=30).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=False)


def run(listener, output, folder):
    program = kc.Program(listener)
    program.expect_focus("0000 dez", "calibration.hex opens with the focus in its rows")

    def title():
        return subprocess.run(["xdotool", "getwindowname", program.window],
                              capture_output=True, text=True).stdout.strip()

    untouched = title()

    def report_dialog():
        return next((c for c in children(program.application)
                     if c.getRoleName() == "dialog" and c.name == "Auf neue Firmware übertragen"
                     and c.getState().contains(kc.pyatspi.STATE_SHOWING)), None)

    def table_rows(dialog):
        table = kc.find(dialog, "table", 4)
        cells = table.queryTable()
        return [[cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)]
                for row in range(cells.nRows)]

    def choose(path):
        key("alt+d")
        listener.pump(0.3)
        key("r")
        focus_window("^Neue Firmware wählen$")
        listener.pump(0.5)
        type_text(path)
        key("Return")
        listener.wait_for("the report dialog", lambda: report_dialog() is not None)
        focus_window("^Auf neue Firmware übertragen$")
        listener.pump(0.3)

    choose(os.path.join(folder, "sensor-firmware.elf"))
    dialog = report_dialog()
    rows = []

    def read_rows():
        rows[:] = table_rows(report_dialog())
        return len(rows) > 2

    check("the report of the ELF is read through AT-SPI", lambda: listener.wait_for(
        "the report's rows", read_rows))
    check("the refused lines come first, named with their reason", lambda: (
        None if [row[1] for row in rows[:2]] == ["calibration.gain", "tempOffset"]
        and all(row[0] == "abgelehnt" for row in rows[:2])
        and all(row[0] != "abgelehnt" for row in rows[2:])
        and "Skala" in rows[0][5]
        else (_ for _ in ()).throw(AssertionError(rows[:3]))))
    texts = [c.name or "" for c in kc.walk(dialog, 3)]
    check("the dialog says nothing is carried over", lambda: (
        None if any("so wird nichts übertragen" in text for text in texts)
        else (_ for _ in ()).throw(AssertionError(texts))))
    buttons = sorted(c.name for c in kc.walk(dialog, 3) if c.getRoleName() == "push button")
    check("a refusal offers closing, forcing and a factory image, never carrying over", lambda: (
        None if buttons == ["Schließen", "Trotzdem übertragen", "Werksabbild wählen..."]
        else (_ for _ in ()).throw(AssertionError(buttons))))
    subprocess.run(["import", "-window", "root", os.path.join(output, "migrate-refused.png")],
                   check=False)
    key("Return")
    check("Return closes the refused report", lambda: listener.wait_for(
        "the dialog gone", lambda: report_dialog() is None))
    check("and the document is as it was", lambda: listener.wait_for(
        f"the title {title()!r}", lambda: title() == untouched))

    subprocess.run(["xdotool", "windowfocus", "--sync", program.window], check=True)
    listener.pump(0.3)
    choose(os.path.join(folder, "calibration-v2.HexFormat"))
    # The factory image by the report's own button, then its file dialog by keys.
    key("alt+w")
    focus_window("^Werksabbild der neuen Firmware$")
    listener.pump(0.5)
    type_text(os.path.join(folder, "factory-v2.hex"))
    key("Return")

    def report_with_factory():
        dialog = report_dialog()
        return dialog is not None and any(
            (c.name or "") == "Werksabbild: factory-v2.hex" for c in kc.walk(dialog, 3))

    check("the report comes back naming the factory image", lambda: listener.wait_for(
        "the report with factory-v2.hex", report_with_factory))
    focus_window("^Auf neue Firmware übertragen$")
    listener.pump(0.3)

    def read_next():
        rows[:] = table_rows(report_dialog())
        return len(rows) > 2

    check("the next version's report is read through AT-SPI", lambda: listener.wait_for(
        "the report's rows", read_next))
    lines = {row[1] or row[2]: row for row in rows}
    check("every fate is named: renamed, converted, from the factory image, dropped", lambda: (
        None if lines["tempTrim"][0] == "übernommen" and lines["tempTrim"][2] == "tempOffset"
        and lines["displayUnits"][0] == "umgewandelt"
        and lines["filterDepth"][0] == "Vorgabe" and lines["filterDepth"][4] == "4"
        and lines["calFlags"][0] == "entfallen"
        and all(row[0] != "abgelehnt" for row in rows)
        else (_ for _ in ()).throw(AssertionError(rows))))
    subprocess.run(["import", "-window", "root", os.path.join(output, "migrate-report.png")],
                   check=False)
    key("Return")
    check("Return carries over: the image and its format are changed", lambda: listener.wait_for(
        f"the title {title()!r}", lambda: report_dialog() is None
        and "*" in title() and "[Format*]" in title()))
    subprocess.run(["xdotool", "windowfocus", "--sync", program.window], check=True)
    listener.pump(0.3)
    key("ctrl+z")
    check("one undo gives the image back", lambda: listener.wait_for(
        f"the title {title()!r}", lambda: title().replace(" [Format*]", "") == untouched))


if __name__ == "__main__":
    sys.exit(main())
