#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/VariableDescriptor.h"

// Inputs the benchmarks and the peer comparison share. They are written here, not by
// the program's own writer, so that the reader is timed on text it did not produce.

// A full image of varied bytes, the same on every run.
std::array<std::uint8_t, kEepromBytes> SampleImage();

// The full sample image as Intel HEX: data records of nRecordBytes each, CR LF line
// ends, upper-case digits, an end-of-file record.
std::string FullImageHexText(int nRecordBytes);

// About 1.4 MB of Intel HEX: 16-byte data records over eight 64 KiB segments, each
// segment opened by an extended linear address record, as firmware files look.
std::string LargeHexText();

// The same text with every hex digit in lower case.
std::string LowerCaseHexText(std::string text);
