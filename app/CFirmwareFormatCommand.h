#pragma once

class CQuarnelstoneDoc;
class CUserDialogs;

// "Format aus ELF laden...": asks for a firmware's ELF file, lays the variables of its
// .eeprom section over the document's format table, as the batch tool's --into does,
// and shows what was described and what not. A file that gives no layout changes
// nothing and is reported.
void LoadFormatFromElf(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
