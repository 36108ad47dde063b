#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/CliCommandLine.h"
#include "cli/CliResult.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/Layout.h"

// stamp: one image per device from a template, each value checked and stored by the
// path set stores by (cli/CliStoreValues.h).
struct CStampJob {
    const CCommandLine* pCommandLine = nullptr;
    const CFormatTable* pTable = nullptr;
    const CLayout* pLayout = nullptr;
    // The template as read, a whole firmware kept whole: every output writes it back
    // with its own window.
    CQuarnelstoneDoc* pTemplate = nullptr;
};

// Checks every output (each value, each counter value, each name) before it writes the
// first; a refusal names the output's row and nothing is written. On success the
// summary goes to out.
std::optional<CCliError> StampImages(const CStampJob& job, std::ostream& out);
