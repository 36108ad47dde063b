#pragma once

#include <string>
#include <vector>

#include "checksum/ChecksumSearch.h"
#include "document/VariableDescriptor.h"

// What checksum detect prints. Pure text, no files.

// The addresses where a named variable of the format begins: a range that starts there
// starts a block.
std::vector<int> BlockStartsOf(const CFormatTable& table);

// One line per candidate, most plausible first; in JSON an object with the count of all
// candidates found and the list of those shown.
std::string ChecksumCandidatesText(const CChecksumSearchResult& result, bool bJson);

// How many were found and how many of them are shown, for standard error.
std::string ChecksumFoundText(const CChecksumSearchResult& result);
