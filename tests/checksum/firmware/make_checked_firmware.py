"""Builds the checked firmware for the AVR and for the host, and what the tests read:
the EEPROM image as the firmware initialises it (factory.hex), the whole firmware
(firmware.hex, EEPROM at 0x810000), the format and the layout from the ELF file with the
three checksums declared by the batch tool, and a calibrated image made by set.

The checksums' initial values are computed by python3-crccheck over the initial bytes of
a first build, so the factory image is one the firmware accepts without help from the
code under test.

Arguments: AVR-GCC AVR-OBJCOPY HOST-CC CLI SOURCE OUTDIR"""
import os
import subprocess
import sys

from crccheck.crc import Crc16Modbus, Crc32

avr_gcc, avr_objcopy, host_cc, cli, source, out = sys.argv[1:7]
os.makedirs(out, exist_ok=True)
avr_flags = ["-mmcu=atmega328p", "-Os", "-g", "-gdwarf-4", "-fno-toplevel-reorder"]


def run(*args):
    subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL)


def avr_build(elf, defines):
    run(avr_gcc, *avr_flags, *defines, "-o", elf, source)


first = os.path.join(out, "first.elf")
avr_build(first, [])
first_bin = os.path.join(out, "first-eeprom.bin")
run(avr_objcopy, "-O", "binary", "-j", ".eeprom", first, first_bin)
with open(first_bin, "rb") as f:
    image = f.read()
calibration_crc = Crc16Modbus.calc(image[0x00:0x14])
counters_crc = Crc32.calc(image[0x16:0x26])
trim_sum = (-sum(image[0x2A:0x31])) & 0xFF

elf = os.path.join(out, "checked-firmware.elf")
avr_build(elf, [f"-DCALIBRATION_CRC={calibration_crc:#x}", f"-DCOUNTERS_CRC={counters_crc:#x}u",
                f"-DTRIM_SUM={trim_sum:#x}"])
run(avr_objcopy, "-O", "ihex", "-j", ".eeprom", "--change-section-lma", ".eeprom=0", elf,
    os.path.join(out, "factory.hex"))
run(avr_objcopy, "-O", "ihex", elf, os.path.join(out, "firmware.hex"))
run(host_cc, "-O1", "-o", os.path.join(out, "checked-firmware-host"), source)

fmt = os.path.join(out, "checked.HexFormat")
run(cli, "format", "from-elf", elf, "-o", fmt)
for name, at, algorithm, covers in [
        ("calibration.crc", "0x14", "CRC-16/MODBUS", "0x00-0x13"),
        ("counters.crc", "0x26", "CRC-32", "0x16-0x25"),
        ("trim.sum", "0x31", "SUM-8/TWOS", "0x2A-0x30")]:
    run(cli, "format", "checksum", fmt, "--name", name, "--at", at, "--algorithm", algorithm,
        "--covers", covers)
subprocess.run([cli, "set", os.path.join(out, "factory.hex"), "--format", fmt, "-o",
                os.path.join(out, "calibrated.hex"), "calibration.gain=1020",
                "counters.runs=1300000", "trim.steps[2]=9"],
               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
