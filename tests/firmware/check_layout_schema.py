"""Checks layout files against docs/layout.schema.json: the example in docs/ and a layout
the batch tool writes from a firmware. Also checks that the schema refuses what the
program refuses, so that it cannot quietly accept everything.

Arguments: CLI ELF SCHEMA EXAMPLE WORKDIR"""
import copy
import json
import os
import subprocess
import sys

import jsonschema

cli, elf, schema_path, example_path, work = sys.argv[1:6]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft7Validator.check_schema(schema)
validator = jsonschema.Draft7Validator(schema)

os.makedirs(work, exist_ok=True)
format_path = os.path.join(work, "kinds.HexFormat")
subprocess.run([cli, "format", "from-elf", elf, "-o", format_path], check=True,
               stdout=subprocess.DEVNULL)
layouts = [example_path, os.path.join(work, "kinds.HexLayout")]

failed = False
for path in layouts:
    with open(path, encoding="utf-8") as f:
        layout = json.load(f)
    for error in validator.iter_errors(layout):
        print(f"{path}: {error.message}")
        failed = True

with open(example_path, encoding="utf-8") as f:
    good = json.load(f)
broken = []
for change in (lambda l: l.update(version=2),
               lambda l: l["variables"][0].update(size=3),
               lambda l: l["variables"][1].pop("bitWidth"),
               lambda l: l["variables"][3].update(address="0x1000"),
               lambda l: l.pop("format")):
    layout = copy.deepcopy(good)
    change(layout)
    broken.append(layout)
for number, layout in enumerate(broken, 1):
    if validator.is_valid(layout):
        print(f"die Schema-Datei nimmt die kaputte Fassung {number} an")
        failed = True
sys.exit(1 if failed else 0)
