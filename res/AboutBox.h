#pragma once

#include <string_view>

#include <QtGlobal>

// Settings of the about box: the lines under the program's name and the mail address
// its link opens. Texts for people are marked for translation (context CAboutDlg) and
// translated where the box shows them. The address lies under example.org until the project has its
// own.
struct AboutBoxSettings {
    std::string_view yearLine;
    std::string_view authorLine;
    std::string_view mailAddress;
};

inline constexpr AboutBoxSettings kAboutBoxSettings = {
    "Copyright © 2026",
    QT_TRANSLATE_NOOP("CAboutDlg", "Die Quarnelstone-Entwickler"),
    "quarnelstone@example.org",
};

inline constexpr std::string_view kAboutBoxTitle =
    QT_TRANSLATE_NOOP("CAboutDlg", "Info über Quarnelstone");
inline constexpr std::string_view kAboutBoxProductLine =
    QT_TRANSLATE_NOOP("CAboutDlg", "Quarnelstone, Version 1.0");
// The licence LICENSE holds, named where a user looks first.
inline constexpr std::string_view kAboutBoxLicenceLine = QT_TRANSLATE_NOOP(
    "CAboutDlg", "Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later)");
