#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/core/TestSupport.h"

// The temporary folders and file helpers of the core tests serve here too.
using CCliTempFolder = CTempFolder;

// Hand-checked Intel HEX: bytes 0x00 to 0x13 at 0x0000, in 16-byte records.
inline constexpr char kTwentyBytesHex[] = ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                          ":0400100010111213A6\r\n"
                                          ":00000001FF";
