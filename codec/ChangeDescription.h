#pragma once

#include <string>

#include "document/DocumentEdit.h"
#include "document/VariableList.h"

// What an undo step did, named for the Edit menu ("Wert bei 0004", "Größe", "Format"),
// with the variables as they are after the step: a changed byte is named by the
// variable that holds it. UTF-8; empty when nothing differs.
std::string DescribeEdit(const CDocumentEdit& edit, const CVariableList& variables);
