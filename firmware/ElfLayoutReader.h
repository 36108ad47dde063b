#pragma once

#include <string>
#include <variant>

#include "firmware/FirmwareLayout.h"

inline constexpr char kDefaultFirmwareSection[] = ".eeprom";

// Why a firmware file gives no layout (in the user's language, UTF-8, naming the file).
struct CFirmwareError {
    std::string strMessage;
};

using CFirmwareReadResult = std::variant<CFirmwareLayout, CFirmwareError>;

// Reads the variables of strSection from the linked ELF file at strPath: their names,
// addresses and C and C++ types from the DWARF information (versions 2 to 5, type units
// and split units included), the byte order from the ELF header and the section's
// initial bytes. The work is bounded for any file; a limit reached is an error. Only the
// sections needed are read, so the memory taken follows the debugging information, not
// the file's size. A split unit's .dwo file, which the DWARF library opens by itself,
// is asked for only when nothing where it would look is a FIFO, a device or another
// file that is no regular one; otherwise it is skipped and a note or the error says so.
CFirmwareReadResult ReadFirmwareLayout(const std::string& strPath, const std::string& strSection);

// The same for a file already read; strPath only names it in messages. The buffer is
// the reader's to use while it runs.
CFirmwareReadResult ReadFirmwareLayoutFromBytes(std::string& bytes, const std::string& strPath,
                                                const std::string& strSection);
