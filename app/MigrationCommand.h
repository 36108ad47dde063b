#pragma once

class CDocumentHistory;
class CQuarnelstoneDoc;
class CUserDialogs;

// Datei › Auf neue Firmware übertragen...: asks for the new firmware (its ELF file, or a
// format file with its layout beside it), shows the report of every variable's fate
// before anything changes, and on the user's word turns the document into the migrated
// image with the new format and layout. A factory image of the new firmware may be
// chosen from the report, which is then made again. All changes are one undo step of
// pHistory, which takes image, format and layout back together; a refusal (unless the
// user carries over all the same) and a Cancel change nothing.
void MigrateToFirmware(CQuarnelstoneDoc& document, CUserDialogs& dialogs,
                       CDocumentHistory* pHistory);
