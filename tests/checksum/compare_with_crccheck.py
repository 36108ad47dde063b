#!/usr/bin/python3
"""Compares every catalogue checksum, and CRCs given by their parameters, with
python3-crccheck on the check string and on random buffers."""

import random
import subprocess
import sys

from crccheck import checksum, crc

# Our catalogue names and crccheck's classes for them. crccheck's 16-bit checksum adds
# 16-bit words, not bytes, so SUM-16 and the two's complement are plain Python sums.
CATALOGUE = {
    "CRC-8/SMBUS": crc.Crc8Smbus.calc,
    "CRC-8/MAXIM-DOW": crc.Crc8MaximDow.calc,
    "CRC-16/ARC": crc.Crc16Arc.calc,
    "CRC-16/MODBUS": crc.Crc16Modbus.calc,
    "CRC-16/IBM-3740": crc.Crc16Ibm3740.calc,
    "CRC-16/CCITT-FALSE": crc.Crc16CcittFalse.calc,
    "CRC-16/AUG-CCITT": crc.Crc16AugCcitt.calc,
    "CRC-16/XMODEM": crc.Crc16Xmodem.calc,
    "CRC-16/KERMIT": crc.Crc16Kermit.calc,
    "CRC-16/MCRF4XX": crc.Crc16Mcrf4XX.calc,
    "CRC-32/ISO-HDLC": crc.Crc32IsoHdlc.calc,
    "CRC-32": crc.Crc32IsoHdlc.calc,
    "CRC-32/MPEG-2": crc.Crc32Mpeg2.calc,
    "CRC-32/ISCSI": crc.Crc32Iscsi.calc,
    "CRC-32C": crc.Crc32c.calc,
    "SUM-8": checksum.Checksum8.calc,
    "SUM-16": lambda data: sum(data) & 0xFFFF,
    "SUM-8/TWOS": lambda data: (-sum(data)) & 0xFF,
    "XOR-8": checksum.ChecksumXor8.calc,
}

# CRCs outside the catalogue: (width, poly, init, refin, refout, xorout).
BY_PARAMETERS = [
    (16, 0x1021, 0xFFFF, False, False, 0x0000),  # the catalogue's IBM-3740 by its values
    (5, 0x05, 0x1F, True, True, 0x1F),
    (12, 0x80F, 0x000, False, True, 0x000),
    (24, 0x864CFB, 0xB704CE, False, False, 0x000000),
    (32, 0x814141AB, 0x00000000, False, False, 0x00000000),
    (7, 0x09, 0x00, False, False, 0x00),
]


def buffers():
    rng = random.Random(34)
    yield b"123456789"
    yield b""
    yield bytes([0xFF] * 64)
    for length in (1, 37, 256, 4096):
        yield bytes(rng.randrange(256) for _ in range(length))


def main():
    probe = sys.argv[1]
    cases = []
    for data in buffers():
        hex_bytes = data.hex() or "-"
        for name, reference in CATALOGUE.items():
            cases.append((f"{name} {hex_bytes}", name, reference(data)))
        for width, poly, init, refin, refout, xorout in BY_PARAMETERS:
            line = f"{width} {poly:x} {init:x} {int(refin)} {int(refout)} {xorout:x} {hex_bytes}"
            reference = crc.Crc(width, poly, init, refin, refout, xorout).calc(data)
            cases.append((line, f"CRC width={width} poly={poly:#x}", reference))
    run = subprocess.run([probe], input="".join(c[0] + "\n" for c in cases),
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        print(run.stderr, file=sys.stderr)
        return 1
    ours = run.stdout.split()
    failures = 0
    for (line, label, reference), value in zip(cases, ours, strict=True):
        if int(value, 16) != reference:
            failures += 1
            print(f"{label}: {value} statt {reference:x} für {line[:60]}", file=sys.stderr)
    print(f"{len(cases)} Fälle verglichen, {failures} abweichend")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
