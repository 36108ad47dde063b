/*
 * Binds key sequences to command ids as plain rows. Several rows may name the same command: undo,
 * redo, cut, copy and paste have two keys each, so a search by command can find more than one row.
 */
#pragma once

#include <string_view>

#include "res/CommandIds.h"

// Accelerator table 128, the only one; it serves with and without a document window.
// Keys are written in Qt's portable key-sequence form.
struct AcceleratorEntry {
    // Portable names stay the same in every interface language; the menu captions spell the same
    // keys in German, as "Strg+N" for "Ctrl+N".
    std::string_view keys;
    int nCommand;
};

// Each key sequence appears once, so a key leads to a single command.
inline constexpr AcceleratorEntry kAccelerators128[] = {
    {"Ctrl+N", CommandId::kFileNew},        {"Ctrl+O", CommandId::kFileOpen},
    {"Ctrl+S", CommandId::kFileSave},       {"Ctrl+Z", CommandId::kEditUndo},
    {"Ctrl+X", CommandId::kEditCut},        {"Ctrl+C", CommandId::kEditCopy},
    {"Ctrl+V", CommandId::kEditPaste},      {"Alt+Backspace", CommandId::kEditUndo},
    {"Shift+Del", CommandId::kEditCut},     {"Ctrl+Ins", CommandId::kEditCopy},
    {"Shift+Ins", CommandId::kEditPaste},   {"Ctrl+Y", CommandId::kEditRedo},
    {"Ctrl+Shift+Z", CommandId::kEditRedo}, {"Ctrl+P", CommandId::kFilePrint},
    {"F6", CommandId::kNextPane},           {"Shift+F6", CommandId::kPrevPane},
    {"Shift+F1", CommandId::kContextHelp},  {"F1", CommandId::kHelp},
    {"Ctrl+G", CommandId::kGoToAddress},    {"Ctrl+F", CommandId::kFindVariable},
    {"F3", CommandId::kFindNext},           {"Shift+F3", CommandId::kFindPrevious},
    {"Ctrl+Q", CommandId::kAppExit},
};
