#pragma once

class CQuarnelstoneDoc;
class CUserDialogs;

// Bearbeiten › Prüfsumme suchen...: the checksum search over the document's image; the
// most plausible candidate is offered, and declared in the layout as one format change
// when the user says so.
void FindChecksum(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
