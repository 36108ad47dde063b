#pragma once

#include <string>

#include "firmware/ElfLayoutReader.h"

// How the tool's commands read a firmware's ELF file. Each program of the tool links one
// answer: the helper, the tests and the fuzz targets the ELF reader
// (CliFirmwareReaderElf.cpp); quarnelstone-cli one without elfutils, as it hands every
// command that reads ELF files to the helper before the command runs (main.cpp).
CFirmwareReadResult ReadCommandFirmwareLayout(const std::string& strPath,
                                              const std::string& strSection);
