#!/usr/bin/env python3
"""Fails when a text of the program has no English: lupdate reads the sources into a copy
of translations/quarnelstone_en.ts, and every message it leaves unfinished (a new text
without English), marks vanished or obsolete (English for a text the code no longer
has), or whose English lacks a %n of the German, is listed; so is a German-looking
string literal that no tr(), translate() or QT_TRANSLATE_NOOP() marks, as the core's
check (scripts/check-translations) finds them, with the same exemption: a comment
"// untranslated: why" on the literal's line.

    check_qt_translations.py LUPDATE SOURCE_ROOT TS_FILE
"""
import importlib.machinery
import importlib.util
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ["app", "rows", "view", "res"]
PLACEHOLDER = re.compile(r"%\d+")
QT_MARKERS = re.compile(r"\b(?:tr|translate|QT_TRANSLATE_NOOP|QT_TR_NOOP)\s*\(")


def core_check(root):
    """scripts/check-translations as a module: its reading of C++ literals and its idea of
    German."""
    path = os.path.join(root, "scripts", "check-translations")
    loader = importlib.machinery.SourceFileLoader("check_translations", path)
    spec = importlib.util.spec_from_loader("check_translations", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def call_spans(source, start):
    """The extent of the call whose opening parenthesis ends at start."""
    depth, i = 0, start - 1
    while i < len(source):
        if source[i] == "(":
            depth += 1
        elif source[i] == ")":
            depth -= 1
            if depth == 0:
                return i
        elif source[i] == '"':
            i += 1
            while source[i] != '"':
                i += 2 if source[i] == "\\" else 1
        i += 1
    return i


def unmarked_german(root):
    check = core_check(root)
    # The core's words, also where they open a sentence.
    words = re.compile(check.GERMAN_WORDS.pattern, re.IGNORECASE)
    problems = []
    for folder in FOLDERS:
        for path in sorted((pathlib.Path(root) / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "tools" in path.parts:
                continue
            raw = path.read_text(encoding="utf-8")
            source = check.strip_comments(raw)
            lines = raw.split("\n")
            spans = [(m.start(), call_spans(source, m.end())) for m in QT_MARKERS.finditer(source)]
            for literal in check.LITERAL.finditer(source):
                if any(begin <= literal.start() < end for begin, end in spans):
                    continue
                line = source.count("\n", 0, literal.start()) + 1
                if check.EXEMPT in lines[line - 1] or "#include" in lines[line - 1]:
                    continue
                text = check.unescape(literal.group(1))
                letters = re.sub(r"%\w|\{\d+\}", "", text)
                if check.looks_german(text) or "„" in text or words.search(letters):
                    where = path.relative_to(root)
                    problems.append(f"{where}:{line}: deutscher Text ohne tr(): {text!r}")
    return problems


def main():
    lupdate, root, ts_file = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "check.ts")
        shutil.copyfile(ts_file, copy)
        # The same options as the update target (the root on the include path, so that a
        # tr() finds its class), but the old entries kept, so that they show up as vanished.
        subprocess.run([lupdate, "-silent", "-locations", "none", "-source-language", "de",
                        "-target-language", "en", "-I", ".", *FOLDERS, "-ts", copy],
                       cwd=root, check=True)
        tree = ET.parse(copy)
    problems, count = unmarked_german(root), 0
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
