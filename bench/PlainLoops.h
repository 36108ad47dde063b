#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/VariableDescriptor.h"

// Plain hand-written loops, the yardsticks of the core's figures: each does the kind of
// work a hot path does, in the most straightforward way, so that a processor that is
// quick or slow at that kind of work is so for both. Not the program's code, and never
// used by it.

// Decodes Intel HEX text record by record and checks what a careful reader checks: the
// colon, every digit, the length against the text, the checksum and the image bounds.
// Returns how many records were wrong.
int DecodeChecked(const std::string& text, std::array<std::uint8_t, kEepromBytes>& image);

// Two upper-case digits per image byte by table, and nothing else: the writer's core.
void HexDigitsOfImage(const std::array<std::uint8_t, kEepromBytes>& image, std::string& text);

// Ten numbers per row for nRows rows as texts with std::to_chars (integers in decimal and
// hex, a float and a double), each in a std::string of its own, as a row's value cells
// take them. Returns the bytes of text made.
std::size_t FormatNumberTexts(int nRows, std::uint32_t nSeed);
