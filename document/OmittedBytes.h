#pragma once

#include <cstdint>
#include <string>

#include "document/HexWriter.h"

// Bytes the writer leaves out of the file with the given start and size although they
// hold data. 0xFF counts as no data: it is what an erased EEPROM holds and what the
// reader fills the image with, so leaving it out loses nothing.
struct COmittedBytes {
    std::int32_t nCount = 0;         // image bytes outside the written range, not 0xFF
    std::uint32_t nFirstAddress = 0; // the lowest of them; 0 when nCount is 0
};

COmittedBytes FindOmittedBytes(const CEepromImage& image, const HexWriterSettings& settings);

// "12 Bytes ab 0x0000 liegen außerhalb von Start und Größe und werden nicht gespeichert",
// for a save question or a warning; empty when nothing is left out.
std::string OmittedBytesText(const COmittedBytes& omitted);
