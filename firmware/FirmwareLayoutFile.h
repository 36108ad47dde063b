#pragma once

#include <string>
#include <vector>

#include "document/Layout.h"
#include "firmware/FirmwareLayout.h"

// The layout file's entries from what the firmware says: every value in the first
// nDescribedBytes of the section (the bytes the format table describes) that has its
// bytes to itself, bit fields of one storage unit together. What must be left out is
// said in notes (UTF-8, naming the value). Names are unique: a name two units give
// different variables gets "~2", "~3", ... as the format's short names do.
CLayout MakeFirmwareLayoutFile(const CFirmwareLayout& layout, int nDescribedBytes,
                               std::vector<std::string>& notes);
