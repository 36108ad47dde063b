#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/HexReader.h"
#include "document/HexWriter.h"

// A whole firmware file with the EEPROM window written back into it: the window's
// records come from the writer, every byte outside the window stays at its address, as
// the reader places it. Records that lie wholly outside keep their text; one that
// reaches into the window keeps its outside bytes in new records. Text that is no record
// (comments, line ends, runs too short) stays as it is. The window's records stand where
// the file first reaches the window's addresses (before the end record when it never
// does), so that a sorted file stays sorted; every original record inside the window
// goes, so they have the last word wherever the file repeats an address. settings.windowBase is the window's first address in full 32-bit addresses;
// without it the window is 0x0000-0x0FFF at 16-bit addresses, as the reader reads then.
std::string PatchFirmwareText(std::string_view original, const CEepromImage& image,
                              const HexWriterSettings& settings);
