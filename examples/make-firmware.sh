#!/usr/bin/env bash
# Builds the example firmware with the AVR toolchain (Debian: gcc-avr, avr-libc):
#
#   examples/make-firmware.sh [FOLDER]
#
# -g keeps the debugging information the layout is read from; -fno-toplevel-reorder
# keeps the variables in the order written. The source folder is
# mapped to "." and the compiler's switches, which name that folder, are left out, so
# the file comes out the same wherever the clone lies.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here}"
mkdir -p "$out"
avr-gcc -mmcu=atmega328p -Os -g -gdwarf-4 -gno-record-gcc-switches -fno-toplevel-reorder \
    -fdebug-prefix-map="$here"=. \
    -o "$out/sensor-firmware.elf" "$here/sensor-firmware.c"
