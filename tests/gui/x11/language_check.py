"""Both languages as a screen reader meets them: the real program under an X server with
the examples' calibration block open, once with a German locale and once with an English
one; what AT-SPI reads of the menu bar, its menus and their items must be the program's
texts in that language, and the English start's Ansicht › Sprache, chosen by keys, makes
the next start German. Leaves language-de.png and language-en.png, each with the view
menu and its language submenu open. Run by scripts/keyboard-check; shares the X server
and helpers of keyboard_check.

    language_check.py PROGRAM EXAMPLES_DIR OUTPUT_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import re
import xml.etree.ElementTree as ET

import keyboard_check as kc
from keyboard_check import check, children, find, key

RECENT_FILE = re.compile(r"\d+ ")
HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, "..", "..", "..", "translations", "quarnelstone_en.ts")


def shown(text):
    """A menu text as a screen reader hears it: no access key mark, no shortcut."""
    return text.split("\t")[0].replace("&", "")


def english_menus():
    """German menu text -> English, from the program's catalogue."""
    texts = {}
    for context in ET.parse(CATALOGUE).getroot().iter("context"):
        if context.findtext("name") == "Menu":
            for message in context.iter("message"):
                texts[shown(message.findtext("source"))] = shown(message.findtext("translation"))
    return texts


# The menus of a document window, as the German interface names them.
GERMAN_TITLES = ["Datei", "Bearbeiten", "Ansicht", "Fenster", "Hilfe"]
LANGUAGE_ITEMS = ["Deutsch", "English", "Wie das System"]


def entries(item):
    """The items of a menu item's popup, as AT-SPI lists them."""
    return [entry for popup in children(item) if popup.getRoleName() == "popup menu"
            for entry in children(popup) if entry.getRoleName() != "separator"]


def menu_bar_contents(frame):
    """Each menu of the bar with the names of its items, as AT-SPI reads them; the recent
    files and the window list are the user's, not the program's."""
    return {shown(menu.name): [shown(entry.name) for entry in entries(menu)
                               if not RECENT_FILE.match(entry.name)]
            for menu in children(find(frame, "menu bar", 2))}


def submenu_items(frame, title):
    for menu in children(find(frame, "menu bar", 2)):
        for entry in entries(menu):
            if shown(entry.name) == title:
                return [shown(e.name) for e in entries(entry)]
    return []


def main():
    program, examples, output = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="quarnelstone-language-")
    shutil.copytree(examples, os.path.join(work, "examples"))
    image = os.path.join(work, "examples", "calibration.hex")
    listener = kc.Listener()
    english = english_menus()
    try:
        for lang, language, keys in (("de_DE.UTF-8", {text: text for text in english},
                                      ("alt+a", "r")),
                                     ("en_US.UTF-8", english, ("alt+v", "l"))):
            run(listener, program, image, kc.program_environment(work, lang), lang, language,
                keys, output)
        check_switch(listener, program, image, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        kc.X_SERVER.terminate()
    return kc.exit_status()


def run(listener, program, image, environment, lang, language, keys, output):
    """language: each German menu text to the text expected in this start."""
    process = subprocess.Popen([program, image], env=environment)
    try:
        frame = kc.Program(listener).frame
        titles = [language[title] for title in GERMAN_TITLES]
        expected = set(language.values())

        def menus_in_language():
            seen = menu_bar_contents(frame)
            strangers = [item for items in seen.values() for item in items
                         if item not in expected]
            if list(seen) != titles or strangers or sum(map(len, seen.values())) < 40:
                raise AssertionError(f"read {seen}")

        check(f"{lang}: AT-SPI reads the menu bar's menus and items in the language",
              lambda: listener.wait_for("the menus", lambda: menus_in_language() is None))
        items = [language[item] for item in LANGUAGE_ITEMS]
        check(f"{lang}: the language submenu offers the three choices",
              lambda: listener.wait_for(
                  f"{items} (read {submenu_items(frame, language['Sprache'])})",
                  lambda: submenu_items(frame, language["Sprache"]) == items))
        key(*keys)
        listener.pump(1.0)
        picture = os.path.join(output, f"language-{lang[:2]}.png")
        subprocess.run(["import", "-window", "root", picture], check=False)
        key("Escape", "Escape")
    finally:
        kc.stop(process)


def check_switch(listener, program, image, work):
    """An English start, Deutsch chosen by keys: a note in both languages, and the next
    English start is German."""
    environment = kc.program_environment(work, "en_US.UTF-8")
    process = subprocess.Popen([program, image], env=environment)
    try:
        started = kc.Program(listener)
        key("alt+v", "l", "d")
        desktop_app = started.application

        def note():
            box = next(c for c in children(desktop_app)
                       if c.getRoleName() in ("alert", "dialog"))
            texts = [c.name for c in children(box)] + [box.name, box.description]
            text = " ".join(t for t in texts if t)
            return "next time" in text and "nächsten Start" in text

        check("choosing Deutsch says in both languages that the next start changes",
              lambda: listener.wait_for("the note", note))
        key("Return")
        listener.pump(0.5)
        subprocess.run(["xdotool", "windowfocus", "--sync", started.window], check=True)
        key("ctrl+q")
        process.wait(timeout=30)
    finally:
        kc.stop(process)
    process = subprocess.Popen([program, image], env=environment)
    try:
        frame = kc.Program(listener).frame
        check("the next English start is German", lambda: listener.wait_for(
            "German menus", lambda: list(menu_bar_contents(frame)) == GERMAN_TITLES))
    finally:
        kc.stop(process)


if __name__ == "__main__":
    sys.exit(main())
