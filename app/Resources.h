#pragma once

#include <QIcon>

// Makes the icons, toolbar images and help pages reachable under ":/". They live in a
// static library, whose resources nothing would pull in otherwise.
void LoadResources();

// Icon 128, the program's, and icon 130, the document's, in all their drawn sizes.
QIcon AppIcon();
QIcon DocumentIcon();
