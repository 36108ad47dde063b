#!/usr/bin/python3
"""diff --json and set --values-from on the example pair, the written bytes read back by
python3-intelhex rather than by our own reader."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from intelhex import IntelHex

cli, examples = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True)


def image(path):
    hex_file = IntelHex(path)
    return [hex_file[a] for a in range(0x37)]


with tempfile.TemporaryDirectory() as folder:
    for name in ("calibration.hex", "factory.hex", "calibration.HexFormat", "calibration.HexLayout"):
        shutil.copy(os.path.join(examples, name), folder)
    os.chdir(folder)

    text = run("diff", "calibration.hex", "factory.hex")
    listed = [line.split("\t")[1] for line in text.stdout.splitlines()[1:]]
    result = run("diff", "calibration.hex", "factory.hex", "--json")
    check(result.returncode == 1, "diff --json ends with 1 when the images differ")
    objects = json.loads(result.stdout)
    check([o["name"] for o in objects] == listed, "diff --json names what diff lists")
    baud = objects[0]
    check(baud == {"name": "calibration.baudRate", "address": "0x0004", "kind": "uint",
                   "a": "115200 Bd", "b": "9600 Bd", "bytesA": "00 C2 01 00", "bytesB": "80 25 00 00",
                   "unit": "Bd"},
          "the baud rate's object: " + json.dumps(baud))
    check({o["kind"] for o in objects} >= {"enum", "text", "bitfield", "float"},
          "every kind of the example is among them")

    calibration, factory = image("calibration.hex"), image("factory.hex")

    # Two named values, by full and by stored name, and one bit field of a shared byte.
    result = run("set", "calibration.hex", "--values-from", "factory.hex", "-o", "two.hex",
                 "calibration.baudRate", "c.o.x", "linkFlags.mode")
    check(result.returncode == 0, "set --values-from succeeds: " + result.stderr)
    expected = list(calibration)
    for address in list(range(4, 8)) + [8, 9]:
        expected[address] = factory[address]
    expected[0x2D] = (calibration[0x2D] & ~0x06) | (factory[0x2D] & 0x06)
    check(image("two.hex") == expected, "only the named values' bytes come from factory.hex")

    result = run("set", "calibration.hex", "--values-from", "factory.hex", "-o", "all.hex",
                 "--all-differences")
    check(result.returncode == 0, "set --all-differences succeeds: " + result.stderr)
    check(image("all.hex") == factory, "every difference taken gives factory's bytes")
    check(run("diff", "all.hex", "factory.hex", "--format", "calibration.HexFormat").returncode == 0,
          "diff finds nothing left")

    # All or nothing: one unknown name and the file stays as it was.
    before = open("calibration.hex", "rb").read()
    result = run("set", "calibration.hex", "--values-from", "factory.hex", "--in-place",
                 "calibration.baudRate", "noSuchThing")
    check(result.returncode == 2 and "noSuchThing" in result.stderr,
          "an unknown name is refused: " + result.stderr)
    check(open("calibration.hex", "rb").read() == before, "the refused set leaves the file alone")

sys.exit(1 if failures else 0)
