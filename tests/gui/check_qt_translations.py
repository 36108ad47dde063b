#!/usr/bin/env python3
"""Fails when a text of the program has no English: lupdate reads the sources into a copy
of translations/quarnelstone_en.ts, and every message it leaves unfinished (a new text
without English), marks vanished or obsolete (English for a text the code no longer
has), or whose English lacks a %n of the German, is listed.

    check_qt_translations.py LUPDATE SOURCE_ROOT TS_FILE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ["app", "rows", "view", "res"]
PLACEHOLDER = re.compile(r"%\d+")


def main():
    lupdate, root, ts_file = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "check.ts")
        shutil.copyfile(ts_file, copy)
        # The same options as the update target, but the old entries kept, so that they
        # show up as vanished.
        subprocess.run([lupdate, "-silent", "-locations", "none", "-source-language", "de",
                        "-target-language", "en", *FOLDERS, "-ts", copy],
                       cwd=root, check=True, stderr=subprocess.DEVNULL)
        tree = ET.parse(copy)
    problems, count = [], 0
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            english = (translation.text or "") if translation is not None else ""
            if kind == "unfinished" or not english.strip():
                problems.append(f"{name}: ohne englischen Text: {source!r}")
            elif kind in ("vanished", "obsolete"):
                problems.append(f"{name}: Eintrag ohne Text im Code: {source!r}")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(english)):
                problems.append(f"{name}: Platzhalter weichen ab: {source!r}")
    for problem in problems:
        print(problem)
    print(f"{count} Texte, {len(problems)} Befunde")
    return 1 if problems or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
