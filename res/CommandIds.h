#pragma once

// Numeric ids of the program's commands, strings and resources. They keep the values
// the program has always had, so the tables below and the tests speak of the same
// things.
namespace ResourceId {

inline constexpr int kMainFrame = 128;    // menu, accelerators, toolbar, icon, title
inline constexpr int kDocumentType = 130; // document menu, document icon, document string

inline constexpr int kAppName = 57344;
inline constexpr int kIdleMessage = 57345;
inline constexpr int kHelpModeMessage = 57346;

inline constexpr int kIndicatorCaps = 59137;
inline constexpr int kIndicatorNum = 59138;
inline constexpr int kIndicatorScroll = 59139;

} // namespace ResourceId

namespace CommandId {

inline constexpr int kSaveFormatAsDefault = 32771;
inline constexpr int kLoadDefaultFormat = 32772;
inline constexpr int kSaveFormatAs = 32773;
inline constexpr int kLoadFormat = 32774;
inline constexpr int kLoadFormatFromElf = 32775;
inline constexpr int kExportValues = 32776;
inline constexpr int kImportValues = 32777;
inline constexpr int kMigrateToFirmware = 32778;
// Moving through the image; apart from the format commands, which may grow.
inline constexpr int kGoToAddress = 32790;
inline constexpr int kFindVariable = 32791;
inline constexpr int kFindNext = 32792;
inline constexpr int kFindPrevious = 32793;
// The checksums of the layout.
inline constexpr int kRecomputeChecksums = 32794;
inline constexpr int kDeclareChecksum = 32795;
inline constexpr int kFindChecksum = 32796;
// Copying the selected bytes in other forms than the hex text of Kopieren.
inline constexpr int kCopyAsHex = 32797;
inline constexpr int kCopyAsCArray = 32799;
inline constexpr int kCopyAsHexRecords = 32801;
inline constexpr int kCopyAsValues = 32802;
// Describing the focused variable: its layout entry and stored name.
inline constexpr int kEditVariable = 32798;
// Comparing the active image with another one.
inline constexpr int kWindowCompare = 32800;
// Ansicht › Sprache: the language of the next start.
inline constexpr int kViewLanguageGerman = 32820;
inline constexpr int kViewLanguageEnglish = 32821;
inline constexpr int kViewLanguageSystem = 32822;

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMruFirst = 57616;
inline constexpr int kFileMruLast = 57631;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorz = 57651;
inline constexpr int kWindowSplit = 57653;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpFinder = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

inline constexpr int kMruCount = kFileMruLast - kFileMruFirst + 1;

} // namespace CommandId
