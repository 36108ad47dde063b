#!/usr/bin/env bash
# Makes the example files with the batch tool, so they are exactly what the tool and
# the program write.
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

# The calibration block of a small sensor board, as its firmware lays it out.
format=calibration.HexFormat
rm -f "$format"
define() { "$cli" format define "$format" "$@" >/dev/null; }
define 0x00 SerialNo --type 32 --unsigned --little-endian
define 0x04 BaudRate --type 32 --unsigned --little-endian
define 0x08 OffsetX --type 16 --signed --little-endian
define 0x0A OffsetY --type 16 --signed --little-endian
define 0x0C OffsetZ --type 16 --signed --little-endian
define 0x0E Gain --type 16 --unsigned --little-endian
# The bootloader counts starts in network byte order.
define 0x10 RunCounter --type 32 --unsigned --big-endian
define 0x14 HwRevision --type 8 --unsigned
define 0x15 CalFlags --type 8 --unsigned
# 0x16 stays unnamed: naming it is a step of the walk-through.
# The temperature sensor's scale factor, a float as the firmware keeps it.
define 0x18 TempScale --type float --little-endian

# The smallest HEX file there is: the end record alone, an empty image.
empty="$(mktemp)"
trap 'rm -f "$empty"' EXIT
printf ':00000001FF\n' >"$empty"

image() {
    local target="$1"
    shift
    "$cli" set "$empty" --format "$format" --size 32 --record-bytes 16 -o "$target" "$@"
}

# As it leaves production: serial number set, nothing calibrated yet.
image factory.hex SerialNo=2406117 BaudRate=9600 OffsetX=0 OffsetY=0 OffsetZ=0 Gain=1000 \
    RunCounter=0 HwRevision=3 CalFlags=0 0x0016=0 TempScale=1

# After calibration and some time in the field.
image calibration.hex SerialNo=2406117 BaudRate=115200 OffsetX=-12 OffsetY=7 OffsetZ=-3 \
    Gain=1017 RunCounter=1234567 HwRevision=3 CalFlags=0x01 0x0016=-2 TempScale=0.9875

# One byte of BaudRate flipped on the way, its record's checksum left as it was.
sed '1s/^\(:10000000.\{8\}\)00C2/\100C3/' calibration.hex >damaged.hex
