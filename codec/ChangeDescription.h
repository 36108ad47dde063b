#pragma once

#include <string>

#include "document/DocumentEdit.h"

// What an undo step did, named for the Edit menu ("Wert bei 0004", "Größe", "Format"),
// with the format table as it is after the step. UTF-8; empty when nothing differs.
std::string DescribeEdit(const CDocumentEdit& edit, const CFormatTable& table);
