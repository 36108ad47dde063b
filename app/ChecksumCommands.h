#pragma once

#include <cstdint>

class CQuarnelstoneDoc;
class CUserDialogs;

// Bearbeiten › Prüfsumme suchen...: the checksum search over the document's image; the
// most plausible candidate is offered, and declared in the layout as one format change
// when the user says so.
void FindChecksum(CQuarnelstoneDoc& document, CUserDialogs& dialogs);

// Bearbeiten › Prüfsumme festlegen...: the dialog, prefilled from the variable at
// nAddress (the row with the focus) and the bytes before it; the checksum declared as one
// format change.
void DeclareChecksum(CQuarnelstoneDoc& document, CUserDialogs& dialogs, std::uint32_t nAddress);
