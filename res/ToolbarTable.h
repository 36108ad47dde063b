#pragma once

#include <string_view>

#include "res/CommandIds.h"

// Toolbar 128 in button order; id 0 is a separator. The image is the file name of the
// button's picture in the resources (16 px, with a 32 px twin for 2x screens).
struct ToolbarEntry {
    int nCommand;
    std::string_view image;
};

inline constexpr ToolbarEntry kToolbar128[] = {
    {CommandId::kFileNew, "new"},
    {CommandId::kFileOpen, "open"},
    {CommandId::kFileSave, "save"},
    {0, ""},
    {CommandId::kLoadFormat, "loadformat"},
    {CommandId::kSaveFormatAsDefault, "saveformatdefault"},
    {CommandId::kSaveFormatAs, "saveformatas"},
    {0, ""},
    {CommandId::kEditCut, "cut"},
    {CommandId::kEditCopy, "copy"},
    {CommandId::kEditPaste, "paste"},
    {0, ""},
    {CommandId::kFilePrint, "print"},
    {CommandId::kWindowCompare, "compare"},
    {CommandId::kAppAbout, "about"},
    {CommandId::kContextHelp, "contexthelp"},
};
