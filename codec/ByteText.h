#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bytes of the image as text for the clipboard, and hex text read back into bytes, the
// way a hex editor copies and pastes a selection.

// "19 1A 1B 1C": two upper-case digits a byte, one space between.
std::string HexBytesText(std::span<const std::uint8_t> bytes);

// A C array of the bytes, named by the first address, sixteen to a line:
// "const unsigned char eeprom_0019[4] = {\n    0x19, 0x1A, 0x1B, 0x1C,\n};\n".
std::string CArrayText(std::span<const std::uint8_t> bytes, std::uint32_t nFirst);

// Bytes written as hex digits, or why the text is none (in the user's language). Pairs
// of digits separated by blanks, commas or line ends, each with an optional "0x", or one
// run of digits of even length: "19 1A", "0x19, 0x1A", "191A".
struct HexBytesVerdict {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string strReason;
};
HexBytesVerdict ReadHexBytes(std::string_view text);
