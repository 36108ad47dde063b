#pragma once

#include <QString>

#include "res/StringTable.h"

// Look-ups in the string table. Missing ids give an empty text, as an absent string
// resource does.
QString LoadString(int nId);

// The part of a command's string before the line break: its status-bar prompt.
QString CommandPrompt(int nId);

// The part after the line break: its tooltip, kept exactly, leading blanks included.
QString CommandTooltip(int nId);

// One field of the document string 130.
QString DocString(DocStringField field);
