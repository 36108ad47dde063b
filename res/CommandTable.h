#pragma once

#include <string_view>

#include "res/CommandIds.h"

// Who carries out a command. A command whose handler needs a document window is only
// enabled while one is active, and some only while they can act (undo while there is
// a step, paste while the focus takes text); kNone means nothing handles it, so it
// always shows disabled and its keys do nothing.
enum class CommandTarget {
    kApplication, // always there
    kMainFrame,   // always there
    kDocument,    // the active document
    kChildFrame,  // the active document window or its active pane
    kNone,
};

struct CommandEntry {
    int nId;
    std::string_view name;
    CommandTarget target;
};

inline constexpr CommandEntry kCommandTable[] = {
    {CommandId::kFileNew, "ID_FILE_NEW", CommandTarget::kApplication},
    {CommandId::kFileOpen, "ID_FILE_OPEN", CommandTarget::kApplication},
    {CommandId::kFileClose, "ID_FILE_CLOSE", CommandTarget::kDocument},
    {CommandId::kFileSave, "ID_FILE_SAVE", CommandTarget::kDocument},
    {CommandId::kFileSaveAs, "ID_FILE_SAVE_AS", CommandTarget::kDocument},
    {CommandId::kSaveFormatAsDefault, "ID_SAVE_FORMAT_AS_DEFAULT", CommandTarget::kDocument},
    {CommandId::kLoadDefaultFormat, "ID_LOAD_DEFAULT_FORMAT", CommandTarget::kDocument},
    {CommandId::kSaveFormatAs, "ID_SAVE_FORMAT_AS", CommandTarget::kDocument},
    {CommandId::kLoadFormat, "ID_LOAD_FORMAT", CommandTarget::kDocument},
    {CommandId::kLoadFormatFromElf, "ID_LOAD_FORMAT_FROM_ELF", CommandTarget::kDocument},
    {CommandId::kExportValues, "ID_EXPORT_VALUES", CommandTarget::kDocument},
    {CommandId::kImportValues, "ID_IMPORT_VALUES", CommandTarget::kDocument},
    {CommandId::kMigrateToFirmware, "ID_MIGRATE_TO_FIRMWARE", CommandTarget::kDocument},
    {CommandId::kAppExit, "ID_APP_EXIT", CommandTarget::kApplication},
    {CommandId::kEditUndo, "ID_EDIT_UNDO", CommandTarget::kDocument},
    {CommandId::kEditRedo, "ID_EDIT_REDO", CommandTarget::kDocument},
    {CommandId::kEditCut, "ID_EDIT_CUT", CommandTarget::kDocument},
    {CommandId::kEditCopy, "ID_EDIT_COPY", CommandTarget::kDocument},
    {CommandId::kEditPaste, "ID_EDIT_PASTE", CommandTarget::kDocument},
    {CommandId::kCopyAsHex, "ID_EDIT_COPY_AS_HEX", CommandTarget::kChildFrame},
    {CommandId::kCopyAsCArray, "ID_EDIT_COPY_AS_C_ARRAY", CommandTarget::kChildFrame},
    {CommandId::kCopyAsHexRecords, "ID_EDIT_COPY_AS_HEX_RECORDS", CommandTarget::kChildFrame},
    {CommandId::kCopyAsValues, "ID_EDIT_COPY_AS_VALUES", CommandTarget::kChildFrame},
    {CommandId::kGoToAddress, "ID_EDIT_GOTO_ADDRESS", CommandTarget::kChildFrame},
    {CommandId::kFindVariable, "ID_EDIT_FIND_VARIABLE", CommandTarget::kChildFrame},
    {CommandId::kFindNext, "ID_EDIT_FIND_NEXT", CommandTarget::kChildFrame},
    {CommandId::kFindPrevious, "ID_EDIT_FIND_PREVIOUS", CommandTarget::kChildFrame},
    {CommandId::kEditVariable, "ID_EDIT_VARIABLE", CommandTarget::kChildFrame},
    {CommandId::kRecomputeChecksums, "ID_EDIT_RECOMPUTE_CHECKSUMS", CommandTarget::kDocument},
    {CommandId::kDeclareChecksum, "ID_EDIT_DECLARE_CHECKSUM", CommandTarget::kDocument},
    {CommandId::kFindChecksum, "ID_EDIT_FIND_CHECKSUM", CommandTarget::kDocument},
    {CommandId::kFilePrint, "ID_FILE_PRINT", CommandTarget::kDocument},
    {CommandId::kFilePrintPreview, "ID_FILE_PRINT_PREVIEW", CommandTarget::kDocument},
    {CommandId::kViewToolbar, "ID_VIEW_TOOLBAR", CommandTarget::kMainFrame},
    {CommandId::kViewStatusBar, "ID_VIEW_STATUS_BAR", CommandTarget::kMainFrame},
    {CommandId::kViewLanguageGerman, "ID_VIEW_LANGUAGE_GERMAN", CommandTarget::kMainFrame},
    {CommandId::kViewLanguageEnglish, "ID_VIEW_LANGUAGE_ENGLISH", CommandTarget::kMainFrame},
    {CommandId::kViewLanguageSystem, "ID_VIEW_LANGUAGE_SYSTEM", CommandTarget::kMainFrame},
    {CommandId::kWindowNew, "ID_WINDOW_NEW", CommandTarget::kChildFrame},
    {CommandId::kWindowCascade, "ID_WINDOW_CASCADE", CommandTarget::kMainFrame},
    {CommandId::kWindowTileHorz, "ID_WINDOW_TILE_HORZ", CommandTarget::kMainFrame},
    {CommandId::kWindowArrange, "ID_WINDOW_ARRANGE", CommandTarget::kMainFrame},
    {CommandId::kWindowSplit, "ID_WINDOW_SPLIT", CommandTarget::kChildFrame},
    {CommandId::kWindowCompare, "ID_WINDOW_COMPARE", CommandTarget::kChildFrame},
    {CommandId::kNextPane, "ID_NEXT_PANE", CommandTarget::kChildFrame},
    {CommandId::kPrevPane, "ID_PREV_PANE", CommandTarget::kChildFrame},
    {CommandId::kHelpFinder, "ID_HELP_FINDER", CommandTarget::kMainFrame},
    {CommandId::kHelp, "ID_HELP", CommandTarget::kMainFrame},
    {CommandId::kContextHelp, "ID_CONTEXT_HELP", CommandTarget::kMainFrame},
    {CommandId::kAppAbout, "ID_APP_ABOUT", CommandTarget::kApplication},
};
