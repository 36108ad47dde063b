#pragma once

#include <string>

#include "document/DocumentState.h"

// What an undo step did, named for the Edit menu ("Wert bei 0004", "Größe", "Format"),
// from the states before and after it. UTF-8; empty when nothing differs.
std::string DescribeChange(const CDocumentState& before, const CDocumentState& after);
