#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/HexReader.h"
#include "document/HexWriter.h"

// A whole firmware file with the EEPROM window written back into it: the window's
// records come from the writer, every byte outside the window stays at its address.
// Records that lie wholly outside keep their text; one that reaches into the window
// keeps its outside bytes in new records. Lines that are no whole record (comments,
// start addresses, cut records) stay as they are, and the window's records stand
// before the end record, so that they have the last word wherever the file repeats an
// address. settings.windowBase is the window's first address in full 32-bit addresses
// (none: 0, with extended addresses ignored as the reader does without a window).
std::string PatchFirmwareText(std::string_view original, const CEepromImage& image,
                              const HexWriterSettings& settings);
