/*
 * Forwards a command's layout request, path and section unchanged, to ReadFirmwareLayout.
 */
#include "cli/CliFirmwareReader.h"

CFirmwareReadResult ReadCommandFirmwareLayout(const std::string& strPath,
                                              const std::string& strSection) {
    return ReadFirmwareLayout(strPath, strSection);
}
