"""The batch tool against the firmware's own start-up check, built for the host: blocks
edited by set (on the image and through --base on the whole firmware) are accepted,
--no-checksums and a byte damaged by hand are rejected and named by verify and info,
and checksum detect finds each declared checksum in the factory and calibrated images.

Arguments: CLI FIRMWARE-FOLDER WORKDIR"""
import os
import shutil
import subprocess
import sys

from intelhex import IntelHex

cli, built, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
fmt = os.path.join(built, "checked.HexFormat")
check = os.path.join(built, "checked-firmware-host")
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FEHLER:", what)


def tool(*args):
    return subprocess.run([cli, *args], capture_output=True, text=True)


def firmware_check(hex_path, base=0):
    """What the firmware's own check says of the EEPROM bytes in the file."""
    ih = IntelHex(hex_path)
    raw = bytes(ih[base + a] if (base + a) in ih.addresses() else 0xFF for a in range(0x32))
    binary = os.path.join(work, "image.bin")
    with open(binary, "wb") as f:
        f.write(raw)
    result = subprocess.run([check, binary], capture_output=True, text=True)
    return result.returncode, result.stdout.strip()


factory = os.path.join(built, "factory.hex")
calibrated = os.path.join(built, "calibrated.hex")
for image in (factory, calibrated):
    code, said = firmware_check(image)
    expect(code == 0, f"{image}: die Firmware nimmt den Block nicht ({said})")
    verify = tool("verify", image, "--format", fmt)
    expect(verify.returncode == 0 and verify.stdout.count("\tok\n") == 3,
           f"verify {image}: {verify.returncode} {verify.stdout}")

# set recomputes each checksum it touches and says so.
edited = os.path.join(work, "edited.hex")
result = tool("set", factory, "--format", fmt, "-o", edited, "calibration.offset=-40",
              "counters.errors[1]=9", "trim.steps[6]=-100")
expect(result.returncode == 0, f"set: {result.stderr}")
for name in ("calibration.crc", "counters.crc", "trim.sum"):
    expect(f"„{name}“" in result.stderr and "neu berechnet" in result.stderr,
           f"set nennt {name} nicht: {result.stderr}")
code, said = firmware_check(edited)
expect(code == 0, f"nach set nimmt die Firmware den Block nicht ({said})")

# A checksum takes no value by its name.
result = tool("set", factory, "--format", fmt, "-o", edited, "calibration.crc=5")
expect(result.returncode == 2 and "Prüfsumme" in result.stderr, f"set auf die Prüfsumme: {result.stderr}")

# --no-checksums leaves them: the firmware rejects the block, verify and info say so.
unkept = os.path.join(work, "unkept.hex")
tool("set", factory, "--format", fmt, "-o", unkept, "--no-checksums", "calibration.gain=1")
code, said = firmware_check(unkept)
expect(code == 1 and "calibration=rejected" in said, f"--no-checksums: {said}")
verify = tool("verify", unkept, "--format", fmt)
expect(verify.returncode == 1 and "calibration.crc\t0x0014\tCRC-16/MODBUS" in verify.stdout
       and "\tfalsch\n" in verify.stdout, f"verify nach --no-checksums: {verify.stdout}")

# One byte damaged by hand: rejected, named, and not fixed by a later edit.
damaged = os.path.join(work, "damaged.hex")
ih = IntelHex(calibrated)
ih[0x1B] ^= 0x10
ih.write_hex_file(damaged)
code, said = firmware_check(damaged)
expect(code == 1 and "counters=rejected" in said, f"beschädigt: {said}")
verify = tool("verify", damaged, "--format", fmt)
expect(verify.returncode == 1 and verify.stdout.count("\tfalsch\n") == 1,
       f"verify beschädigt: {verify.stdout}")
info = tool("info", damaged, "--format", fmt)
expect(info.stdout.endswith("checksums-wrong: 1\n"), f"info beschädigt: {info.stdout}")
broken = os.path.join(work, "broken.HexFormat")
shutil.copy(fmt, broken)
with open(os.path.join(work, "broken.HexLayout"), "w") as f:
    f.write("{")
info = tool("info", damaged, "--format", broken)
expect(info.returncode == 0 and info.stdout.endswith("checksums-wrong: 0\n")
       and "checksums-wrong zählt ohne sie" in info.stderr,
       f"info mit unlesbarem Layout: {info.returncode} {info.stderr}")
still = os.path.join(work, "still.hex")
result = tool("set", damaged, "--format", fmt, "-o", still, "counters.runs=5")
expect("„counters.crc“ war schon vor der Änderung falsch" in result.stderr,
       f"set auf beschädigt: {result.stderr}")
expect(tool("verify", still, "--format", fmt).returncode == 1, "set hat die falsche Prüfsumme berichtigt")

# Through --base on the whole firmware: the window is kept true, the flash stays.
whole = os.path.join(work, "firmware.hex")
shutil.copy(os.path.join(built, "firmware.hex"), whole)
result = tool("set", whole, "--base", "0x810000", "--format", fmt, "--in-place",
              "calibration.baudRate=9600", "trim.steps[0]=11")
expect(result.returncode == 0, f"set --base: {result.stderr}")
code, said = firmware_check(whole, 0x810000)
expect(code == 0, f"nach set --base nimmt die Firmware den Block nicht ({said})")
before, after = IntelHex(os.path.join(built, "firmware.hex")), IntelHex(whole)
flash = [a for a in before.addresses() if a < 0x810000]
expect(all(before[a] == after[a] for a in flash) and len(flash) > 100,
       "set --base hat den Flash geändert")

# The search finds each declared checksum, by algorithm, range and place.
detect = tool("checksum", "detect", factory, calibrated, "--format", fmt)
for line in ("CRC-16/MODBUS\t0x0000\t0x0013\t0x0014\t2\tlittle",
             "CRC-32/ISO-HDLC\t0x0016\t0x0025\t0x0026\t4\tlittle",
             "SUM-8/TWOS\t0x002A\t0x0030\t0x0031\t1"):
    expect(line in detect.stdout, f"checksum detect findet {line.split()[0]} nicht:\n{detect.stdout}")

# The firmware read again into the pair keeps the declared checksums; read with --image,
# it names what the variables called crc are.
into = os.path.join(work, "into.HexFormat")
shutil.copy(fmt, into)
shutil.copy(os.path.join(built, "checked.HexLayout"), os.path.join(work, "into.HexLayout"))
elf = os.path.join(built, "checked-firmware.elf")
result = tool("format", "from-elf", elf, "--into", into)
expect(result.returncode == 0, f"from-elf --into: {result.stderr}")
verify = tool("verify", factory, "--format", into)
expect(verify.returncode == 0 and verify.stdout.count("\tok\n") == 3,
       f"from-elf --into hat Prüfsummen verloren: {verify.stdout} {verify.stderr}")
result = tool("format", "from-elf", elf, "-o", os.path.join(work, "fresh.HexFormat"),
              "--image", os.path.join(work, "fresh.hex"))
expect("„calibration.crc“ an 0x0014 passt zu CRC-16/MODBUS über 0x0000 bis 0x0013" in result.stderr
       and "„counters.crc“ an 0x0026 passt zu CRC-32/ISO-HDLC über 0x0016 bis 0x0025"
       in result.stderr, f"from-elf --image: {result.stderr}")

sys.exit(1 if failures else 0)
