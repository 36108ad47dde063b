#pragma once

#include <string_view>

#include "res/CommandIds.h"

// Menus as data: a popup starts with kPopup and its caption, the items follow until
// the next popup. Inside a popup, kSubmenu and its caption open a submenu, whose items
// follow until kSubmenuEnd; submenus do not nest. Id 0 is a separator line.
struct MenuItemEntry {
    enum Kind { kPopup, kItem, kSeparator, kGreyItem, kSubmenu, kSubmenuEnd };
    Kind kind;
    int nId;
    std::string_view text;
};

// Menu 128: while no document window is open.
inline constexpr MenuItemEntry kMenu128[] = {
    {MenuItemEntry::kPopup, 0, "&Datei"},
    {MenuItemEntry::kItem, CommandId::kFileNew, "&Neu\tStrg+N"},
    {MenuItemEntry::kItem, CommandId::kFileOpen, "Ö&ffnen...\tStrg+O"},
    {MenuItemEntry::kItem, CommandId::kFileClose, "S&chließen"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kGreyItem, CommandId::kFileMruFirst, "Letzte Datei"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kAppExit, "&Beenden\tStrg+Q"},
    {MenuItemEntry::kPopup, 0, "&Ansicht"},
    {MenuItemEntry::kItem, CommandId::kViewToolbar, "&Symbolleiste"},
    {MenuItemEntry::kItem, CommandId::kViewStatusBar, "Status&leiste"},
    {MenuItemEntry::kPopup, 0, "&Hilfe"},
    {MenuItemEntry::kItem, CommandId::kHelpFinder, "Hilfe&themen"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kAppAbout, "&Info über Quarnelstone..."},
};

// Menu 130: while a document window is active.
inline constexpr MenuItemEntry kMenu130[] = {
    {MenuItemEntry::kPopup, 0, "&Datei"},
    {MenuItemEntry::kItem, CommandId::kFileNew, "&Neu\tStrg+N"},
    {MenuItemEntry::kItem, CommandId::kFileOpen, "Ö&ffnen...\tStrg+O"},
    {MenuItemEntry::kItem, CommandId::kFileClose, "S&chließen"},
    {MenuItemEntry::kItem, CommandId::kFileSave, "&Speichern\tStrg+S"},
    {MenuItemEntry::kItem, CommandId::kFileSaveAs, "Speichern &unter..."},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kSaveFormatAsDefault, "Sa&ve Format As Default"},
    {MenuItemEntry::kItem, CommandId::kLoadDefaultFormat, "Load Defaul&t Format"},
    {MenuItemEntry::kItem, CommandId::kSaveFormatAs, "Save Format &As.."},
    {MenuItemEntry::kItem, CommandId::kLoadFormat, "&Load Format"},
    {MenuItemEntry::kItem, CommandId::kLoadFormatFromElf, "Format aus &ELF laden..."},
    {MenuItemEntry::kItem, CommandId::kMigrateToFirmware, "Auf neue Fi&rmware übertragen..."},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kExportValues, "&Werte exportieren..."},
    {MenuItemEntry::kItem, CommandId::kImportValues, "Werte im&portieren..."},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kFilePrint, "&Drucken...\tStrg+P"},
    {MenuItemEntry::kItem, CommandId::kFilePrintPreview, "Seitenans&icht"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kGreyItem, CommandId::kFileMruFirst, "Letzte Datei"},
    {MenuItemEntry::kItem, CommandId::kAppExit, "&Beenden\tStrg+Q"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kPopup, 0, "&Bearbeiten"},
    {MenuItemEntry::kItem, CommandId::kEditUndo, "&Rückgängig\tStrg+Z"},
    {MenuItemEntry::kItem, CommandId::kEditRedo, "&Wiederherstellen\tStrg+Y"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kEditCut, "&Ausschneiden\tStrg+X"},
    {MenuItemEntry::kItem, CommandId::kEditCopy, "&Kopieren\tStrg+C"},
    {MenuItemEntry::kSubmenu, 0, "K&opieren als"},
    {MenuItemEntry::kItem, CommandId::kCopyAsHex, "&Hex"},
    {MenuItemEntry::kItem, CommandId::kCopyAsCArray, "&C-Array"},
    {MenuItemEntry::kItem, CommandId::kCopyAsHexRecords, "&Intel-HEX-Datensätze"},
    {MenuItemEntry::kItem, CommandId::kCopyAsValues, "&Werte der Variablen"},
    {MenuItemEntry::kSubmenuEnd, 0, ""},
    {MenuItemEntry::kItem, CommandId::kEditPaste, "&Einfügen\tStrg+V"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kGoToAddress, "&Gehe zu Adresse...\tStrg+G"},
    {MenuItemEntry::kItem, CommandId::kFindVariable, "&Suchen...\tStrg+F"},
    {MenuItemEntry::kItem, CommandId::kFindNext, "Wei&tersuchen\tF3"},
    {MenuItemEntry::kItem, CommandId::kFindPrevious, "Rückwärts s&uchen\tUmschalt+F3"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kEditVariable, "&Variable..."},
    {MenuItemEntry::kItem, CommandId::kRecomputeChecksums, "Prüfsummen &neu berechnen"},
    {MenuItemEntry::kItem, CommandId::kDeclareChecksum, "Prüfsumme fest&legen..."},
    {MenuItemEntry::kItem, CommandId::kFindChecksum, "Prü&fsumme suchen..."},
    {MenuItemEntry::kPopup, 0, "&Ansicht"},
    {MenuItemEntry::kItem, CommandId::kViewToolbar, "&Symbolleiste"},
    {MenuItemEntry::kItem, CommandId::kViewStatusBar, "Status&leiste"},
    {MenuItemEntry::kPopup, 0, "&Fenster"},
    {MenuItemEntry::kItem, CommandId::kWindowNew, "&Neues Fenster"},
    {MenuItemEntry::kItem, CommandId::kWindowCascade, "Ü&berlappend"},
    {MenuItemEntry::kItem, CommandId::kWindowTileHorz, "Neben&einander"},
    {MenuItemEntry::kItem, CommandId::kWindowArrange, "&Symbole anordnen"},
    {MenuItemEntry::kItem, CommandId::kWindowSplit, "&Teilen"},
    {MenuItemEntry::kItem, CommandId::kWindowCompare, "&Vergleichen mit..."},
    {MenuItemEntry::kPopup, 0, "&Hilfe"},
    {MenuItemEntry::kItem, CommandId::kHelpFinder, "Hilfe&themen"},
    {MenuItemEntry::kSeparator, 0, ""},
    {MenuItemEntry::kItem, CommandId::kAppAbout, "&Info über Quarnelstone..."},
};
