#!/usr/bin/env bash
# The real program under Xvfb, on the calibration example whose layout names its first
# variable with markup and an <img> of a FIFO no one writes to. The pointer rests on that
# row's Name cell as a user's would (xdotool); the tooltip must then show the markup as
# text, as a screen reader reads it through AT-SPI, and nobody may have opened the FIFO:
# a program that rendered the markup would freeze in that open.
#
#   HostileTooltipUnderX.sh PROGRAM EXAMPLES OUTPUT_FOLDER
#
# The screenshot of the hovered tooltip is left in OUTPUT_FOLDER/hostile-tooltip.png.
# Exit code 77 (skipped) where Xvfb, xdotool, ImageMagick or the AT-SPI bindings are
# missing.
set -euo pipefail
program="$1"
examples="$2"
output="$3"
python=/usr/bin/python3

for tool in Xvfb xdotool import dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt"; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "pyatspi fehlt"; exit 77; }

if [ -z "${QS_UNDER_SESSION_BUS:-}" ]; then
    # A session bus of its own, which the accessibility bus is started on.
    set +e
    QS_UNDER_SESSION_BUS=1 dbus-run-session -- "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
    exit $?
fi

work="$(mktemp -d)"
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

cp "$examples"/calibration.hex "$examples"/calibration.HexFormat "$work"/
mkfifo "$work/fifo"
readonly name="<b>fett</b><img src=\"$work/fifo\"><a href=\"x\">link</a>"
"$python" - "$examples/calibration.HexLayout" "$work/calibration.HexLayout" "$name" <<'EOF'
import json, sys
layout = json.load(open(sys.argv[1]))
layout["variables"][0]["name"] = sys.argv[3]
json.dump(layout, open(sys.argv[2], "w"), indent=1)
EOF

# A free display of its own: other builds on the machine may run this at the same time.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
# Under AddressSanitizer: libxkbcommon-x11 copies the keymap's names with strndup from
# buffers that end without a NUL, within their bounds, which the strict string check
# counts as an overflow. The later option wins.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
unset XDG_RUNTIME_DIR
mkdir -p "$HOME"
"$program" "$work/calibration.hex" >"$work/program.log" 2>&1 &
pids+=($!)

# Finds the program's accessible objects: "cell" prints the centre of row 0000's Name
# cell, "tooltip" the text of the tooltip shown; both wait for them a while.
cat >"$work/find.py" <<'EOF'
import sys, time, pyatspi

def walk(accessible, depth=0):
    yield accessible
    if depth > 40:
        return
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)

def find(mode):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or "quarnelstone" not in (application.name or "").lower():
            continue
        for accessible in walk(application):
            try:
                name, role = accessible.name or "", accessible.getRoleName()
            except Exception:
                continue
            if mode == "cell" and name == "0000 Name":
                box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return "%d %d" % (box.x + box.width // 2, box.y + box.height // 2)
            if mode == "tooltip" and role in ("tool tip", "tooltip"):
                return name
    return None

deadline = time.time() + 20
while time.time() < deadline:
    found = find(sys.argv[1])
    if found is not None:
        print(found)
        sys.exit(0)
    time.sleep(0.2)
sys.exit("nicht gefunden: " + sys.argv[1])
EOF

place="$("$python" "$work/find.py" cell)" || { tail -n 80 "$work/program.log"; exit 1; }
# Without a window manager the window is only active once it has the input focus, and
# Qt shows tooltips of active windows only.
window="$(xdotool search --sync --onlyvisible --name Quarnelstone | head -n1)"
xdotool windowfocus --sync "$window"
# shellcheck disable=SC2086 # two numbers
xdotool mousemove --sync $place
xdotool mousemove_relative --sync 2 0
# A program that froze on the markup shows no tooltip, nor anything else.
tooltip="$("$python" "$work/find.py" tooltip)" || tooltip=""
sleep 0.3
mkdir -p "$output"
import -window root "$output/hostile-tooltip.png"

failed=0
if [ "$tooltip" != "$name" ]; then
    echo "Der Tooltip lautet „$tooltip“, erwartet war „$name“."
    failed=1
fi
# Opening a FIFO for writing without blocking succeeds only while someone reads it.
if "$python" -c 'import os, sys; os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)' \
    "$work/fifo" 2>/dev/null; then
    echo "Das Programm hat die FIFO geöffnet, die das <img> des Namens nennt."
    failed=1
fi
if [ "$failed" -eq 0 ]; then
    echo "Tooltip als Text gezeigt und gelesen: $tooltip"
else
    tail -n 40 "$work/program.log"
fi
exit "$failed"
