#!/usr/bin/python3 -I
"""Fails unless the batch tool loads only the C and C++ runtimes, and its helper libdw.

Usage: check_runtime_only.py TOOL HELPER

What the dynamic loader maps for each program, as ldd lists it: every library the tool
loads must be a runtime (the sanitizers' too, in their builds); the helper must load
libdw, or the check would pass on a build that had merely lost the ELF reader.
"""

import re
import subprocess
import sys

RUNTIME = re.compile(
    r"^(linux-vdso|linux-gate|ld-linux[-\w.]*|libc|libm|libstdc\+\+|libgcc_s|libpthread|libdl"
    r"|librt|libasan|libubsan|liblsan)\.so")


def loaded_libraries(program):
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    names = []
    for line in listing.splitlines():
        line = line.strip()
        if not line:
            continue
        names.append(line.split()[0].rsplit("/", 1)[-1])
    return names


def main():
    tool, helper = sys.argv[1:3]
    failures = []
    tool_libraries = loaded_libraries(tool)
    foreign = [name for name in tool_libraries if not RUNTIME.match(name)]
    if foreign:
        failures.append(f"{tool} lädt mehr als die Laufzeitbibliotheken: {', '.join(foreign)}")
    if not any(name.startswith("libc.so") for name in tool_libraries):
        failures.append(f"ldd nennt für {tool} nicht einmal libc: {', '.join(tool_libraries)}")
    helper_libraries = loaded_libraries(helper)
    if not any(name.startswith("libdw.so") for name in helper_libraries):
        failures.append(f"{helper} lädt libdw nicht: {', '.join(helper_libraries)}")
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print(f"{tool}: {', '.join(tool_libraries)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
