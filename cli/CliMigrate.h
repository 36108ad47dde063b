#pragma once

#include <string>

#include "codec/ImageMigration.h"

// The report of migrate: one line per variable, tab-separated as diff's table, or a
// JSON array of objects (fate, name, oldName, old, new, note, forced). Names and values
// come from layouts and images and are escaped here.
std::string MigrationReportText(const CMigration& migration, bool bJson);
// The counts by fate, for a note on standard error: "12 übernommen, 1 umgewandelt, ...".
std::string MigrationSummaryText(const CMigration& migration);
