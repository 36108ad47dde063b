#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "firmware/ElfLayoutReader.h"

class CQuarnelstoneDoc;
class CUserDialogs;

// The folder a file dialog about the document starts in: its file's; empty for a new
// document, whose dialogs start in the folder used last.
QString DocumentFolder(const CQuarnelstoneDoc& document);
// The filter lists of the format dialogs.
QStringList FormatFileFilters();
// The format file name shown for the document: the file's name, or that none is loaded.
QString FormatFileLabel(const CQuarnelstoneDoc& document);

// Reads a firmware's layout from its ELF file; after 100 ms a progress window titled
// strTitle offers Cancel. Nothing when the user cancels.
std::optional<CFirmwareReadResult> ReadLayoutShowingProgress(const std::string& strPath,
                                                             const QString& strTitle);

// Before the format's changes would be lost: asks whether to save them first, and saves
// them when the user says so. True when the caller may go on.
bool SaveModifiedFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs);

// The format commands of the Datei menu on one document. The document reads and
// writes format files at the path it is given; these ask for the path and tell the
// user what failed, naming the file and the reason.

// "Load Format": a format file over the document's table. Even a file that cannot be
// read reaches the views, which show the table again.
void LoadFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
// "Save Format As..": the document's table to a file the user names, proposed beside the
// image under the name it is loaded by. True when it was saved.
bool SaveFormatAs(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
// "Save Format As Default": the table every new document starts with, saved beside the
// program or in the user's data folder, once the user agreed to replace it.
void SaveFormatAsDefault(const CQuarnelstoneDoc& document, CUserDialogs& dialogs);
// "Load Default Format": the default format file read again, over the document's table.
void LoadDefaultFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs);

// "Format aus ELF laden...": asks for a firmware's ELF file, lays the variables of its
// .eeprom section over the document's format table, as the batch tool's --into does,
// and shows what was described and what not. A file that gives no layout changes
// nothing and is reported.
void LoadFormatFromElf(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
