#!/usr/bin/env python3
"""Carries a calibrated image of firmware version 1 to version 2 and lets gdb judge it.

Both versions are built from sensor_v1.c and sensor_v2.c; their layouts come from
format from-elf, with what an engineer adds by hand (the layout version, a former name,
the CRC) handed on by from-elf --into. gdb reads the calibrated v1 image with v1's ELF
file and the migrated image with v2's: every value v2 keeps under its name or a former
one is what v1 held (an enumerator by its name), every new one is v2's initial value,
and v2's own CRC check, built for the host, takes the block. Refusals write nothing.

usage: migration_oracle.py CLI GDB V1.elf V2.elf V2-CHECK WORK_DIR [--board]
(--board: the ELF files are the board's, whose block the host check reads by address)
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gdb_oracle import fail, hex_bytes, patched_elf, run, section_in_file  # noqa: E402

# What the engineer set on the v1 device, by full name.
CALIBRATION = {"trim.x": "-12", "trim.y": "7", "bootCount": "4321", "filter": "FILTER_NONE",
               "gain": "1017", "legacyMode": "1", "sampleRate": "50", "label": "LAB-7"}
# v2's name: v1's name, for what v2 keeps.
CARRIED = {"trim.x": "trim.x", "trim.y": "trim.y", "bootCount": "bootCount",
           "filter": "filter", "gainMilli": "gain", "sampleRate": "sampleRate",
           "label": "label"}
# What v2 brings anew, at its initial value.
NEW = ["alarmLevel", "layoutVersion"]
EXPECTED_FATES = {"trim.x": "carried", "trim.y": "carried", "bootCount": "converted",
                  "filter": "converted", "gainMilli": "carried", "sampleRate": "converted",
                  "label": "carried", "alarmLevel": "defaulted", "layoutVersion": "converted",
                  "blockCrc": "converted"}

GDB_SCRIPT = r'''
import gdb, json
def read(name):
    value = gdb.parse_and_eval(name)
    code = value.type.strip_typedefs().code
    if code == gdb.TYPE_CODE_ARRAY:
        return "".join("%02X" % (int(value[i]) & 0xFF) for i in range(value.type.sizeof))
    if code == gdb.TYPE_CODE_ENUM:
        return str(value)
    return int(value)
job = json.load(open(JOB))
answers = []
for path, names in job:
    gdb.execute("file " + path, to_string=True)
    values = {name: read(name) for name in names}
    values["@crc"] = int(gdb.parse_and_eval("(long)&blockCrc - (long)&layoutVersion")) \
        if "blockCrc" in names else None
    answers.append(values)
json.dump(answers, open(JOB + ".out", "w"))
'''


def gdb_read(gdb, job, work):
    path = os.path.join(work, "gdb-job.json")
    with open(path, "w") as file:
        json.dump(job, file)
    script = os.path.join(work, "gdb-job.py")
    with open(script, "w") as file:
        file.write("JOB = " + repr(path) + "\n" + GDB_SCRIPT)
    run([gdb, "-nx", "-batch", "-ex", "set auto-load off", "-x", script])
    with open(path + ".out") as file:
        return json.load(file)


def layout_with(layout_path, keys):
    """Adds keys by hand to the named entries, as an engineer edits the file."""
    with open(layout_path) as file:
        layout = json.load(file)
    for entry in layout["variables"]:
        entry.update(keys.get(entry["name"], {}))
    with open(layout_path, "w") as file:
        json.dump(layout, file, indent=2)


def entries_of(layout_path):
    with open(layout_path) as file:
        return {entry["name"]: entry for entry in json.load(file)["variables"]}


def image_of(hex_path):
    with open(hex_path) as file:
        return hex_bytes(file.read(), 4096)


def refused(command, output, words):
    """migrate must end with 2, say why, and leave the output as it was."""
    before = open(output, "rb").read() if os.path.exists(output) else None
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 2:
        fail(" ".join(command) + ": Rückgabewert " + str(done.returncode) + " statt 2\n" +
             done.stderr)
    if words not in done.stderr + done.stdout:
        fail(" ".join(command) + ": „" + words + "“ fehlt in\n" + done.stderr + done.stdout)
    after = open(output, "rb").read() if os.path.exists(output) else None
    if after != before:
        fail(" ".join(command) + ": " + output + " wurde trotz der Ablehnung geschrieben")


def main():
    cli, gdb, v1_elf, v2_elf, check, work = sys.argv[1:7]
    board = sys.argv[7:] == ["--board"]
    os.makedirs(work, exist_ok=True)
    at = lambda name: os.path.join(work, name)  # noqa: E731

    run([cli, "format", "from-elf", v1_elf, "-o", at("v1.HexFormat"), "--image",
         at("v1-factory.hex")])
    layout_with(at("v1.HexLayout"), {"layoutVersion": {"role": "layout-version", "version": 1}})
    run([cli, "format", "from-elf", v1_elf, "--into", at("v1.HexFormat")])
    run([cli, "format", "from-elf", v2_elf, "-o", at("v2.HexFormat"), "--image",
         at("v2-factory.hex")])
    layout_with(at("v2.HexLayout"), {"layoutVersion": {"role": "layout-version", "version": 2},
                                     "gainMilli": {"formerly": ["gain"]}})
    run([cli, "format", "from-elf", v2_elf, "--into", at("v2.HexFormat")])
    v2_entries = entries_of(at("v2.HexLayout"))
    if v2_entries["gainMilli"].get("formerly") != ["gain"] or \
            v2_entries["layoutVersion"].get("version") != 2:
        fail("from-elf --into hat die von Hand ergänzten Schlüssel nicht behalten")
    crc_at = int(v2_entries["blockCrc"]["address"], 16)
    run([cli, "format", "checksum", at("v2.HexFormat"), "--name", "blockCrc", "--at",
         "0x%04X" % crc_at, "--algorithm", "CRC-16/MODBUS", "--covers",
         "0x0000-0x%04X" % (crc_at - 1)])

    run([cli, "set", at("v1-factory.hex"), "--format", at("v1.HexFormat"), "-o",
         at("v1-calibrated.hex")] + [name + "=" + value for name, value in CALIBRATION.items()])
    migrate = [cli, "migrate", "--from", at("v1.HexFormat"), "--to", at("v2.HexFormat"),
               "--defaults", at("v2-factory.hex")]
    run(migrate + [at("v1-calibrated.hex"), "-o", at("v2-migrated.hex"), "--json", "--report",
                   at("report.json")])

    v2_image = image_of(at("v2-migrated.hex"))
    v1_patched, v2_patched = at("v1-calibrated.elf"), at("v2-migrated.elf")
    offset, size = section_in_file(v1_elf)
    patched_elf(v1_elf, offset, image_of(at("v1-calibrated.hex"))[:size], v1_patched)
    offset, size = section_in_file(v2_elf)
    patched_elf(v2_elf, offset, v2_image[:size], v2_patched)
    v2_names = list(CARRIED) + NEW + ["blockCrc"]
    old, migrated, initial = gdb_read(gdb, [[v1_patched, list(CARRIED.values())],
                                            [v2_patched, v2_names], [v2_elf, v2_names]], work)

    faults = []
    for new_name, old_name in CARRIED.items():
        if migrated[new_name] != old[old_name]:
            faults.append("%s: %r, v1 hielt %r" % (new_name, migrated[new_name], old[old_name]))
        # Else a value left at v2's default would pass for one carried.
        if old[old_name] == initial[new_name]:
            faults.append("%s: die Kalibrierung gleicht v2s Anfangswert" % old_name)
    for name in NEW:
        if migrated[name] != initial[name]:
            faults.append("%s: %r statt v2s Anfangswert %r" % (name, migrated[name], initial[name]))
    if old["filter"] != "FILTER_NONE" or old["gain"] != 1017 or old["trim.x"] != -12:
        faults.append("die Kalibrierung fehlt im alten Abbild: %r" % old)
    with open(at("report.json")) as file:
        fates = {line["name"] or line["oldName"]: line["fate"] for line in json.load(file)}
    for name, fate in EXPECTED_FATES.items():
        if fates.get(name) != fate:
            faults.append("Bericht: %s ist %r statt %r" % (name, fates.get(name), fate))
    if fates.get("legacyMode") != "dropped":
        faults.append("Bericht: legacyMode ist %r statt 'dropped'" % fates.get("legacyMode"))

    # v2's own check, on the migrated block and, as a check of the check, on the factory
    # block, whose CRC the firmware leaves unwritten.
    crc_args = [hex(migrated["@crc"])] if board else []
    for name, image, expected in (("v2-migrated", v2_image, 0),
                                  ("v2-factory", image_of(at("v2-factory.hex")), 1)):
        with open(at(name + ".bin"), "wb") as file:
            file.write(image[:migrated["@crc"] + 2])
        status = subprocess.run([check, at(name + ".bin")] + crc_args).returncode
        if status != expected:
            faults.append("v2s Prüfung von %s endete mit %d statt %d" % (name, status, expected))
    if faults:
        fail("\n".join(faults))

    # A value v2 cannot hold, an enumerator v2 lost, an image of v2 read as v1's: nothing
    # written, an existing output left as it was.
    run([cli, "set", at("v1-calibrated.hex"), "--format", at("v1.HexFormat"), "-o",
         at("v1-fast.hex"), "sampleRate=300"])
    refused(migrate + [at("v1-fast.hex"), "-o", at("refused.hex")], at("refused.hex"),
            "abgelehnt")
    run([cli, "set", at("v1-calibrated.hex"), "--format", at("v1.HexFormat"), "-o",
         at("v1-iir.hex"), "filter=FILTER_LEGACY_IIR"])
    with open(at("kept.hex"), "w") as file:
        file.write(":00000001FF\n")
    refused(migrate + [at("v1-iir.hex"), "-o", at("kept.hex")], at("kept.hex"),
            "FILTER_LEGACY_IIR")
    refused(migrate + [at("v2-migrated.hex"), "-o", at("refused.hex"), "--force"],
            at("refused.hex"), "die Layout-Version 2, das alte Layout beschreibt Version 1")


if __name__ == "__main__":
    main()
