#pragma once

class CQuarnelstoneDoc;
class CUserDialogs;

// The format commands of the Datei menu on one document. The document reads and
// writes format files at the path it is given; these ask for the path and tell the
// user what failed, naming the file and the reason.

// "Load Format": a format file over the document's table. Even a file that cannot be
// read reaches the views, which show the table again.
void LoadFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
// "Save Format As..": the document's table to a file the user names.
void SaveFormatAs(const CQuarnelstoneDoc& document, CUserDialogs& dialogs);
// "Save Format As Default": the table every new document starts with, saved beside the
// program or in the user's data folder.
void SaveFormatAsDefault(const CQuarnelstoneDoc& document, CUserDialogs& dialogs);
// "Load Default Format": the default format file read again, over the document's table.
void LoadDefaultFormat(CQuarnelstoneDoc& document);

// "Format aus ELF laden...": asks for a firmware's ELF file, lays the variables of its
// .eeprom section over the document's format table, as the batch tool's --into does,
// and shows what was described and what not. A file that gives no layout changes
// nothing and is reported.
void LoadFormatFromElf(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
