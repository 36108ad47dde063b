#!/usr/bin/env bash
# Makes the example files with the batch tool from the example firmware, so they are
# exactly what the tool and the program write, and the format and the images describe
# the block the firmware declares. After a change to sensor-firmware.c, run
# make-firmware.sh first, then this.
#
#   examples/make-examples.sh [QUARNELSTONE-CLI] [FOLDER]
#
# Defaults: build/cli/quarnelstone-cli and this folder. The tests run it into a
# temporary folder and compare the result with the files kept here.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="$(realpath "${1:-$here/../build/cli/quarnelstone-cli}")"
out="${2:-$here}"
mkdir -p "$out"
cd "$out"

# One source of truth: the firmware's debugging information names and types the
# variables (the format file, and the layout beside it with the full names and the
# firmware's own types), and its initial values are the image as it leaves production. The table
# and the notes about what the format cannot hold are the README's to show.
"$cli" format from-elf "$here/sensor-firmware.elf" -o calibration.HexFormat \
    --image factory.hex >/dev/null 2>&1

# What the engineer knows beyond the firmware: the temperature offset counts half
# degrees, the gain thousandths, and the link runs at 1200 to 115200 baud. Written as a
# user would and handed on by from-elf --into, which keeps such keys by name.
cat >calibration.HexLayout <<'JSON'
{"format": "quarnelstone-layout", "version": 1, "variables": [
  {"name": "calibration.baudRate", "address": "0x0004", "size": 4, "byteOrder": "little",
   "kind": "uint", "unit": "Bd", "min": 1200, "max": 115200,
   "description": "Übertragungsrate der seriellen Schnittstelle"},
  {"name": "calibration.gain", "address": "0x000E", "size": 2, "byteOrder": "little",
   "kind": "uint", "factor": 0.001, "digits": 3, "description": "Verstärkung des Messkanals"},
  {"name": "tempOffset", "address": "0x0016", "size": 1, "byteOrder": "little",
   "kind": "int", "unit": "°C", "factor": 0.5, "min": -20, "max": 20,
   "description": "Abgleich des Temperaturfühlers"}
]}
JSON
"$cli" format from-elf "$here/sensor-firmware.elf" --into calibration.HexFormat >/dev/null 2>&1

# DWARF knows no checksum: the CRC the firmware checks at start-up is declared, so that
# every edit below keeps it true.
"$cli" format checksum calibration.HexFormat --name calibrationCrc --at 0x37 \
    --algorithm CRC-16/MODBUS --covers 0x0000-0x0036 2>/dev/null

# The next firmware version, as its factory image leaves production, with what the
# engineer adds by hand: the variable that holds the layout's version and the version
# this layout describes, the same units and scales, the temperature offset's old name
# for a migration to find, and the CRC the firmware checks.
"$cli" format from-elf "$here/sensor-firmware-v2.elf" -o calibration-v2.HexFormat \
    --image factory-v2.hex >/dev/null 2>&1
cat >calibration-v2.HexLayout <<'JSON'
{"format": "quarnelstone-layout", "version": 1, "variables": [
  {"name": "layoutVersion", "address": "0x0000", "size": 1, "byteOrder": "little",
   "kind": "uint", "role": "layout-version", "version": 2},
  {"name": "calibration.baudRate", "address": "0x0005", "size": 4, "byteOrder": "little",
   "kind": "uint", "unit": "Bd", "min": 1200, "max": 115200,
   "description": "Übertragungsrate der seriellen Schnittstelle"},
  {"name": "calibration.gain", "address": "0x000F", "size": 2, "byteOrder": "little",
   "kind": "uint", "factor": 0.001, "digits": 3, "description": "Verstärkung des Messkanals"},
  {"name": "tempTrim", "address": "0x0017", "size": 1, "byteOrder": "little",
   "kind": "int", "unit": "°C", "factor": 0.5, "min": -20, "max": 20,
   "description": "Abgleich des Temperaturfühlers", "formerly": ["tempOffset"]}
]}
JSON
"$cli" format from-elf "$here/sensor-firmware-v2.elf" --into calibration-v2.HexFormat >/dev/null 2>&1
"$cli" format checksum calibration-v2.HexFormat --name calibrationCrc --at 0x39 \
    --algorithm CRC-16/MODBUS --covers 0x0000-0x0038 2>/dev/null

# After calibration and some time in the field, patched by name as a script would.
"$cli" set factory.hex --format calibration.HexFormat -o calibration.hex \
    c.baudRate=115200 c.o.x=-12 c.o.y=7 c.o.z=-3 c.gain=1.017 runCounter=1234567 \
    calFlags=0x01 "tempOffset=-1 °C" alarmThresh=38.5 \
    displayUnits=UNITS_IMPERIAL operatingSeconds=5000000000 linkFlags.mode=1 \
    deviceLabel=LAB-7

# One byte of the baud rate flipped on the way, its record's checksum left as it was.
sed '1s/^\(:10000000.\{8\}\)00C2/\100C3/' calibration.hex >damaged.hex

# The same file cut short in its second record, and without the end record.
head -c 60 calibration.hex >cut.hex

# The whole firmware as avr-objcopy writes it: the flash from 0x0000, the EEPROM at
# 0x810000. Only where the AVR toolchain is installed; the file kept here is its output.
if command -v avr-objcopy >/dev/null 2>&1; then
    avr-objcopy -O ihex "$here/sensor-firmware.elf" firmware.hex
elif [ "$out" != "$here" ]; then
    cp "$here/firmware.hex" firmware.hex
fi
