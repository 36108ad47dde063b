#pragma once

// Makes the icons, toolbar images and help pages reachable under ":/". They live in a
// static library, whose resources nothing would pull in otherwise.
void LoadResources();
