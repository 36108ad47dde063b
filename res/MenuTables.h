#pragma once

#include <string_view>

#include <QtGlobal>

#include "res/CommandIds.h"

// Menus as data: a popup starts with kPopup and its caption, the items follow until
// the next popup. Inside a popup, kSubmenu and its caption open a submenu, whose items
// follow until kSubmenuEnd; submenus do not nest. Id 0 is a separator line. Texts are
// marked for translation (context Menu) and translated where the menus are built; the
// German stays the key.
struct MenuItemEntry {
    enum Kind { kPopup, kItem, kSeparator, kGreyItem, kSubmenu, kSubmenuEnd };
    // kPopup is the first enumerator, so a row left zero-initialised would open a new menu.
    Kind kind;
    // A CommandId value for items and grey items. The same command may stand in both menus, so an
    // id is unique within one array but not across the two.
    int nId;
    // UTF-8 text. '&' marks the letter that follows it as the keyboard mnemonic, and a tab divides
    // the caption from the key label: "&Neu\tStrg+N" has the caption "Neu" with mnemonic N and the
    // label "Strg+N". The label is only text; the binding itself is the row in kAccelerators128,
    // so a changed key has to be changed in both places.
    std::string_view text;
};

// Menu 128: while no document window is open.
inline constexpr MenuItemEntry kMenu128[] = {
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Datei")},
    {MenuItemEntry::kItem, CommandId::kFileNew, QT_TRANSLATE_NOOP("Menu", "&Neu\tStrg+N")},
    {MenuItemEntry::kItem, CommandId::kFileOpen, QT_TRANSLATE_NOOP("Menu", "Ö&ffnen...\tStrg+O")},
    {MenuItemEntry::kItem, CommandId::kFileClose, QT_TRANSLATE_NOOP("Menu", "S&chließen")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kGreyItem, CommandId::kFileMruFirst, QT_TRANSLATE_NOOP("Menu", "Letzte Datei")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kAppExit, QT_TRANSLATE_NOOP("Menu", "&Beenden\tStrg+Q")},
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Ansicht")},
    {MenuItemEntry::kItem, CommandId::kViewToolbar, QT_TRANSLATE_NOOP("Menu", "&Symbolleiste")},
    {MenuItemEntry::kItem, CommandId::kViewStatusBar, QT_TRANSLATE_NOOP("Menu", "Status&leiste")},
    {MenuItemEntry::kSubmenu, 0, QT_TRANSLATE_NOOP("Menu", "Sp&rache")},
    {MenuItemEntry::kItem, CommandId::kViewLanguageGerman, QT_TRANSLATE_NOOP("Menu", "&Deutsch")},
    {MenuItemEntry::kItem, CommandId::kViewLanguageEnglish, QT_TRANSLATE_NOOP("Menu", "&English")},
    {MenuItemEntry::kItem, CommandId::kViewLanguageSystem,
     QT_TRANSLATE_NOOP("Menu", "Wie das &System")},
    {MenuItemEntry::kSubmenuEnd, 0, ""},
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Hilfe")},
    {MenuItemEntry::kItem, CommandId::kHelpFinder, QT_TRANSLATE_NOOP("Menu", "Hilfe&themen")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kAppAbout,
     QT_TRANSLATE_NOOP("Menu", "&Info über Quarnelstone...")},
};

// Menu 130: while a document window is active.
inline constexpr MenuItemEntry kMenu130[] = {
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Datei")},
    {MenuItemEntry::kItem, CommandId::kFileNew, QT_TRANSLATE_NOOP("Menu", "&Neu\tStrg+N")},
    {MenuItemEntry::kItem, CommandId::kFileOpen, QT_TRANSLATE_NOOP("Menu", "Ö&ffnen...\tStrg+O")},
    {MenuItemEntry::kItem, CommandId::kFileClose, QT_TRANSLATE_NOOP("Menu", "S&chließen")},
    {MenuItemEntry::kItem, CommandId::kFileSave, QT_TRANSLATE_NOOP("Menu", "&Speichern\tStrg+S")},
    {MenuItemEntry::kItem, CommandId::kFileSaveAs,
     QT_TRANSLATE_NOOP("Menu", "Speichern &unter...")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kSaveFormatAsDefault,
     QT_TRANSLATE_NOOP("Menu", "Sa&ve Format As Default")},
    {MenuItemEntry::kItem, CommandId::kLoadDefaultFormat,
     QT_TRANSLATE_NOOP("Menu", "Load Defaul&t Format")},
    {MenuItemEntry::kItem, CommandId::kSaveFormatAs,
     QT_TRANSLATE_NOOP("Menu", "Save Format &As..")},
    {MenuItemEntry::kItem, CommandId::kLoadFormat, QT_TRANSLATE_NOOP("Menu", "&Load Format")},
    {MenuItemEntry::kItem, CommandId::kLoadFormatFromElf,
     QT_TRANSLATE_NOOP("Menu", "Format aus &ELF laden...")},
    {MenuItemEntry::kItem, CommandId::kMigrateToFirmware,
     QT_TRANSLATE_NOOP("Menu", "Auf neue Fi&rmware übertragen...")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kExportValues,
     QT_TRANSLATE_NOOP("Menu", "&Werte exportieren...")},
    {MenuItemEntry::kItem, CommandId::kImportValues,
     QT_TRANSLATE_NOOP("Menu", "Werte im&portieren...")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kFilePrint, QT_TRANSLATE_NOOP("Menu", "&Drucken...\tStrg+P")},
    {MenuItemEntry::kItem, CommandId::kFilePrintPreview,
     QT_TRANSLATE_NOOP("Menu", "Seitenans&icht")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kGreyItem, CommandId::kFileMruFirst, QT_TRANSLATE_NOOP("Menu", "Letzte Datei")},
    {MenuItemEntry::kItem, CommandId::kAppExit, QT_TRANSLATE_NOOP("Menu", "&Beenden\tStrg+Q")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Bearbeiten")},
    {MenuItemEntry::kItem, CommandId::kEditUndo, QT_TRANSLATE_NOOP("Menu", "&Rückgängig\tStrg+Z")},
    {MenuItemEntry::kItem, CommandId::kEditRedo,
     QT_TRANSLATE_NOOP("Menu", "&Wiederherstellen\tStrg+Y")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kEditCut, QT_TRANSLATE_NOOP("Menu", "&Ausschneiden\tStrg+X")},
    {MenuItemEntry::kItem, CommandId::kEditCopy, QT_TRANSLATE_NOOP("Menu", "&Kopieren\tStrg+C")},
    {MenuItemEntry::kSubmenu, 0, QT_TRANSLATE_NOOP("Menu", "K&opieren als")},
    {MenuItemEntry::kItem, CommandId::kCopyAsHex, QT_TRANSLATE_NOOP("Menu", "&Hex")},
    {MenuItemEntry::kItem, CommandId::kCopyAsCArray, QT_TRANSLATE_NOOP("Menu", "&C-Array")},
    {MenuItemEntry::kItem, CommandId::kCopyAsHexRecords,
     QT_TRANSLATE_NOOP("Menu", "&Intel-HEX-Datensätze")},
    {MenuItemEntry::kItem, CommandId::kCopyAsValues,
     QT_TRANSLATE_NOOP("Menu", "&Werte der Variablen")},
    {MenuItemEntry::kSubmenuEnd, 0, ""},
    {MenuItemEntry::kItem, CommandId::kEditPaste, QT_TRANSLATE_NOOP("Menu", "&Einfügen\tStrg+V")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kGoToAddress,
     QT_TRANSLATE_NOOP("Menu", "&Gehe zu Adresse...\tStrg+G")},
    {MenuItemEntry::kItem, CommandId::kFindVariable,
     QT_TRANSLATE_NOOP("Menu", "&Suchen...\tStrg+F")},
    {MenuItemEntry::kItem, CommandId::kFindNext, QT_TRANSLATE_NOOP("Menu", "Wei&tersuchen\tF3")},
    {MenuItemEntry::kItem, CommandId::kFindPrevious,
     QT_TRANSLATE_NOOP("Menu", "Rückwärts s&uchen\tUmschalt+F3")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kEditVariable, QT_TRANSLATE_NOOP("Menu", "&Variable...")},
    {MenuItemEntry::kItem, CommandId::kRecomputeChecksums,
     QT_TRANSLATE_NOOP("Menu", "Prüfsummen &neu berechnen")},
    {MenuItemEntry::kItem, CommandId::kDeclareChecksum,
     QT_TRANSLATE_NOOP("Menu", "Prüfsumme fest&legen...")},
    {MenuItemEntry::kItem, CommandId::kFindChecksum,
     QT_TRANSLATE_NOOP("Menu", "Prü&fsumme suchen...")},
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Ansicht")},
    {MenuItemEntry::kItem, CommandId::kViewToolbar, QT_TRANSLATE_NOOP("Menu", "&Symbolleiste")},
    {MenuItemEntry::kItem, CommandId::kViewStatusBar, QT_TRANSLATE_NOOP("Menu", "Status&leiste")},
    {MenuItemEntry::kSubmenu, 0, QT_TRANSLATE_NOOP("Menu", "Sp&rache")},
    {MenuItemEntry::kItem, CommandId::kViewLanguageGerman, QT_TRANSLATE_NOOP("Menu", "&Deutsch")},
    {MenuItemEntry::kItem, CommandId::kViewLanguageEnglish, QT_TRANSLATE_NOOP("Menu", "&English")},
    {MenuItemEntry::kItem, CommandId::kViewLanguageSystem,
     QT_TRANSLATE_NOOP("Menu", "Wie das &System")},
    {MenuItemEntry::kSubmenuEnd, 0, ""},
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Fenster")},
    {MenuItemEntry::kItem, CommandId::kWindowNew, QT_TRANSLATE_NOOP("Menu", "&Neues Fenster")},
    {MenuItemEntry::kItem, CommandId::kWindowCascade, QT_TRANSLATE_NOOP("Menu", "Ü&berlappend")},
    {MenuItemEntry::kItem, CommandId::kWindowTileHorz, QT_TRANSLATE_NOOP("Menu", "Neben&einander")},
    {MenuItemEntry::kItem, CommandId::kWindowArrange,
     QT_TRANSLATE_NOOP("Menu", "&Symbole anordnen")},
    {MenuItemEntry::kItem, CommandId::kWindowSplit, QT_TRANSLATE_NOOP("Menu", "&Teilen")},
    {MenuItemEntry::kItem, CommandId::kWindowCompare,
     QT_TRANSLATE_NOOP("Menu", "&Vergleichen mit...")},
    {MenuItemEntry::kPopup, 0, QT_TRANSLATE_NOOP("Menu", "&Hilfe")},
    {MenuItemEntry::kItem, CommandId::kHelpFinder, QT_TRANSLATE_NOOP("Menu", "Hilfe&themen")},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kAppAbout,
     QT_TRANSLATE_NOOP("Menu", "&Info über Quarnelstone...")},
};
