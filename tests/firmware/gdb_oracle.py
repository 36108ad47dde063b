#!/usr/bin/env python3
"""Compares every value of a firmware's layout with what gdb reads from the same bytes.

gdb's own DWARF reader is the truth: the EEPROM section of the ELF file is filled with
random bytes, the batch tool reads them with the layout it made from the file, and gdb
prints each variable by its full name. Then each bit field and each union alternative
is set in turn by the batch tool and the changed bytes are written back into a copy of
the ELF file: gdb reads the new value there, and every value that shares no byte with
it as before. One gdb run reads all copies.

usage: gdb_oracle.py CLI GDB ELF WORK_DIR
"""

import json
import math
import os
import random
import struct
import subprocess
import sys

SECTION = ".eeprom"
WINDOW = 4096


def fail(text):
    print("FEHLER: " + text)
    sys.exit(1)


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        fail(" ".join(command) + " endete mit " + str(done.returncode) + ":\n" + done.stderr)
    return done.stdout


def section_in_file(path):
    """The file offset and size of the EEPROM section."""
    with open(path, "rb") as file:
        data = file.read()
    wide = data[4] == 2
    order = "<" if data[5] == 1 else ">"
    if wide:
        shoff, = struct.unpack_from(order + "Q", data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", data, 0x3A)
    else:
        shoff, = struct.unpack_from(order + "I", data, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from(order + "HHH", data, 0x2E)

    def header(index):
        at = shoff + index * shentsize
        if wide:
            name, kind, _, _, offset, size = struct.unpack_from(order + "IIQQQQ", data, at)
        else:
            name, kind, _, _, offset, size = struct.unpack_from(order + "IIIIII", data, at)
        return name, kind, offset, size

    _, _, names_offset, _ = header(shstrndx)
    for index in range(shnum):
        name, kind, offset, size = header(index)
        end = data.index(b"\0", names_offset + name)
        if data[names_offset + name:end].decode() == SECTION:
            if kind == 8:
                fail(SECTION + " hat keinen Inhalt in der Datei")
            return offset, size
    fail("kein Abschnitt " + SECTION)


def hex_text(image):
    lines = []
    for start in range(0, len(image), 16):
        record = bytes([min(16, len(image) - start), start >> 8, start & 0xFF, 0]) + image[start:start + 16]
        lines.append(":" + record.hex().upper() + "%02X" % (-sum(record) & 0xFF))
    return "\n".join(lines + [":00000001FF"]) + "\n"


def hex_bytes(text, size):
    image = bytearray(size)
    for line in text.splitlines():
        record = bytes.fromhex(line[1:])
        if record[3] == 0:
            start = (record[1] << 8) | record[2]
            image[start:start + record[0]] = record[4:4 + record[0]]
    return bytes(image)


def patched_elf(elf, offset, image, path):
    with open(elf, "rb") as file:
        data = bytearray(file.read())
    data[offset:offset + len(image)] = image
    with open(path, "wb") as file:
        file.write(data)


GDB_SCRIPT = r'''
import gdb, json, math, re
def read(name, kind):
    # A file's static, "file.c:name", is 'file.c'::name to gdb.
    name = re.sub(r"^([^:<>]+\.[A-Za-z]+):(?!:)", r"'\1'::", name)
    try:
        value = gdb.parse_and_eval(name)
    except gdb.error:
        # A method's static, "Class::method::name", is 'Class::method'::name to gdb.
        head, _, tail = name.rpartition("::")
        value = gdb.parse_and_eval("'" + head + "'::" + tail)
    if kind == "text":
        return "".join("%02X" % (int(value[i]) & 0xFF) for i in range(value.type.sizeof))
    if kind in ("float", "double"):
        number = float(value)
        return "nan" if math.isnan(number) else number
    return int(value)
job = json.load(open(JOB))
answers = []
for path in job["files"]:
    gdb.execute("file " + path, to_string=True)
    values = {}
    for name, kind in job["names"]:
        try:
            values[name] = read(name, kind)
        except gdb.error as error:
            values[name] = "gdb: " + str(error)
    answers.append(values)
json.dump(answers, open(JOB + ".out", "w"))
'''


def gdb_values(gdb, files, entries, work):
    job = os.path.join(work, "gdb-job.json")
    with open(job, "w") as file:
        json.dump({"files": files, "names": [[e["name"], e["kind"]] for e in entries]}, file)
    script = os.path.join(work, "gdb-job.py")
    with open(script, "w") as file:
        file.write("JOB = " + repr(job) + "\n" + GDB_SCRIPT)
    run([gdb, "-nx", "-batch", "-ex", "set auto-load off", "-x", script])
    with open(job + ".out") as file:
        return json.load(file)


def tool_values(cli, hex_path, format_path):
    rows = json.loads(run([cli, "vars", hex_path, "--format", format_path, "--json"]))
    values = {}
    for row in rows:
        raw = row["raw"]
        if row["kind"] in ("float", "double"):
            raw = "nan" if isinstance(raw, str) or math.isnan(raw) else float(raw)
        elif row["kind"] != "text" and isinstance(raw, str):
            raw = int(raw)
        values[row["name"]] = raw
    return values


def same(a, b):
    if isinstance(a, float) and isinstance(b, float):
        return a == b or (math.isinf(a) and math.isinf(b) and a == b)
    return a == b


def new_value(entry, old, rng):
    """A value other than old that the entry holds, as the tool reads it back."""
    if entry["kind"] == "bitfield":
        bits = entry["bitWidth"]
    elif entry["kind"] == "bool":
        return 1 - old if old in (0, 1) else 1
    else:
        bits = entry["size"] * 8
    signed = entry["kind"] == "int" or entry.get("signed", False)
    low, high = (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)
    if low == high:
        return None
    while True:
        value = rng.randint(low, high)
        if value != old:
            return value


def shares_bytes(a, b):
    return a["start"] < b["start"] + b["size"] and b["start"] < a["start"] + a["size"]


def main():
    cli, gdb, elf, work = sys.argv[1:5]
    os.makedirs(work, exist_ok=True)
    format_path = os.path.join(work, "firmware.HexFormat")
    run([cli, "format", "from-elf", elf, "-o", format_path])
    layout_path = os.path.join(work, "firmware.HexLayout")
    if not os.path.exists(layout_path):
        sys.exit("no layout was written for " + elf)
    with open(layout_path) as file:
        entries = json.load(file)["variables"]
    if not entries:
        sys.exit("the layout of " + elf + " has no variables: nothing to compare")
    for entry in entries:
        entry["start"] = int(entry["address"], 16)
    names = {entry["name"] for entry in entries}

    offset, size = section_in_file(elf)
    size = min(size, WINDOW)
    rng = random.Random(os.path.basename(elf))
    image = bytes(rng.randrange(256) for _ in range(size))
    hex_path = os.path.join(work, "random.hex")
    with open(hex_path, "w") as file:
        file.write(hex_text(image))
    files = [os.path.join(work, "random.elf")]
    patched_elf(elf, offset, image, files[0])

    # Each bit field and each union alternative set in its own copy.
    targets = [e for e in entries if e["kind"] in ("bitfield", "bool") or e.get("unions")]
    targets = [e for e in targets if e["kind"] not in ("text", "float", "double")]
    before = tool_values(cli, hex_path, format_path)
    changes = []
    for index, target in enumerate(targets):
        value = new_value(target, before[target["name"]], rng)
        if value is None:
            continue
        out = os.path.join(work, "set-%d.hex" % index)
        run([cli, "set", hex_path, "--format", format_path, "-o", out,
             "%s=%d" % (target["name"], value)])
        with open(out) as file:
            changed = hex_bytes(file.read(), size)
        path = os.path.join(work, "set-%d.elf" % index)
        patched_elf(elf, offset, changed, path)
        files.append(path)
        changes.append((target, value, tool_values(cli, out, format_path)))

    answers = gdb_values(gdb, files, entries, work)
    faults = []
    truth = answers[0]
    for entry in entries:
        name = entry["name"]
        if not same(before.get(name), truth[name]):
            faults.append("%s liest %r, gdb %r" % (name, before.get(name), truth[name]))
    for (target, value, after), read in zip(changes, answers[1:]):
        if not same(read[target["name"]], value):
            faults.append("set %s=%d: gdb liest %r" % (target["name"], value, read[target["name"]]))
        for entry in entries:
            name = entry["name"]
            if name == target["name"]:
                continue
            if not same(after.get(name), read[name]):
                faults.append("nach set %s: %s liest %r, gdb %r" %
                              (target["name"], name, after.get(name), read[name]))
            elif not shares_bytes(entry, target) and not same(read[name], truth[name]):
                faults.append("set %s änderte %s" % (target["name"], name))
    if len(names) != len(entries):
        faults.append("ein Name steht zweimal im Layout")
    print("%d Werte, %d Änderungen verglichen" % (len(entries), len(changes)))
    if faults:
        fail("\n".join(faults[:40]))


if __name__ == "__main__":
    main()
