#pragma once

class CQuarnelstoneDoc;
class CUserDialogs;

// "Werte exportieren...": the document's variables to a CSV or JSON file as the batch
// tool's vars --csv and vars --json write it.
void ExportValues(const CQuarnelstoneDoc& document, CUserDialogs& dialogs);

// "Werte importieren...": such a file read back, each value checked and stored by the
// batch tool's own path. What it takes becomes one undo step; a report names what
// changed and what was refused, with the reason. A file that cannot be read or parsed
// changes nothing.
void ImportValues(CQuarnelstoneDoc& document, CUserDialogs& dialogs);
