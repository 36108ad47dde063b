#!/usr/bin/env bash
# Builds the example firmware, both its versions, with the AVR toolchain (Debian: gcc-avr, avr-libc):
#
#   examples/make-firmware.sh [FOLDER [QUARNELSTONE-CLI]]
#
# The firmware is where the examples come from: built into this folder, it makes them
# again with make-examples.sh (given the batch tool, by default the build's), so the
# format file and the images always describe the block the source declares.
#
# -g keeps the debugging information the layout is read from; -fno-toplevel-reorder
# keeps the variables in the order written. The source folder is
# mapped to "." and the compiler's switches, which name that folder, are left out, so
# the file comes out the same wherever the clone lies.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here}"
mkdir -p "$out"
# Both versions: the examples carry an image of the first to the second.
for firmware in sensor-firmware sensor-firmware-v2; do
    avr-gcc -mmcu=atmega328p -Os -g -gdwarf-4 -gno-record-gcc-switches -fno-toplevel-reorder \
        -fdebug-prefix-map="$here"=. \
        -o "$out/$firmware.elf" "$here/$firmware.c"
done

cli="${2:-$here/../build/cli/quarnelstone-cli}"
if [ "$(realpath "$out")" = "$here" ]; then
    if [ -x "$cli" ]; then
        "$here/make-examples.sh" "$cli" "$here"
    else
        echo "make-firmware.sh: $cli fehlt; die Beispiele bitte mit make-examples.sh neu machen" >&2
    fi
fi
