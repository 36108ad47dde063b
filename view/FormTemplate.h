#pragma once

#include <array>
#include <string_view>

#include <QtGlobal>

// The controls of the document form above the variable rows, in dialog units and in
// tab order. Dialog units scale with the form font, so the form keeps its proportions
// at any font size.

enum class FormControlKind { HexPane, PageScrollBar, Field, Label, RecordLengthRadio };

struct FormControlInfo {
    int nId; // 0: a caption nothing looks up
    FormControlKind kind;
    std::string_view strText;
    int x;
    int y;
    int cx;
    int cy;
    bool bEnabled;
    // What a screen reader calls a control without a caption of its own; marked for
    // translation (context FormTemplate). The captions are the form's own and stay.
    std::string_view strAccessibleName = {};
};

inline constexpr int kHexPaneId = 1000;
inline constexpr int kPageScrollBarId = 1001;
inline constexpr int kSizeDecimalId = 1002;
inline constexpr int kSizeHexId = 1003;
inline constexpr int kFirstRecordLengthId = 1004; // radio for exponent 0; 1010 for 6
inline constexpr int kRecordLengthRadios = 7;
inline constexpr int kStartDecimalId = 1012;
inline constexpr int kStartHexId = 1013;
inline constexpr int kFirstFormId = kHexPaneId;
inline constexpr int kLastFormId = kStartHexId;

inline constexpr int kFormTemplateWidth = 652;
inline constexpr int kFormTemplateHeight = 207;

inline constexpr auto kFormTemplate = std::to_array<FormControlInfo>({
    {kHexPaneId, FormControlKind::HexPane, "", 7, 7, 638, 78, true,
     QT_TRANSLATE_NOOP("FormTemplate", "HEX-Text")},
    {kPageScrollBarId, FormControlKind::PageScrollBar, "", 7, 97, 10, 103, true,
     QT_TRANSLATE_NOOP("FormTemplate", "Seite")},
    {kSizeDecimalId, FormControlKind::Field, "", 177, 85, 40, 12, true,
     QT_TRANSLATE_NOOP("FormTemplate", "Größe dezimal")},
    {kSizeHexId, FormControlKind::Field, "", 250, 85, 40, 12, true,
     QT_TRANSLATE_NOOP("FormTemplate", "Größe hexadezimal")},
    {0, FormControlKind::Label, "Size Dec:", 143, 87, 31, 8, true},
    {0, FormControlKind::Label, "Size Hex:", 218, 87, 31, 8, true},
    {0, FormControlKind::Label, "Bytes/Col", 308, 87, 32, 8, true},
    // 1 and 2 bytes per record come only from a loaded file; the user cannot pick them.
    {1004, FormControlKind::RecordLengthRadio, "1", 345, 86, 16, 10, false},
    {1005, FormControlKind::RecordLengthRadio, "2", 364, 86, 17, 10, false},
    {1006, FormControlKind::RecordLengthRadio, "4", 383, 86, 17, 10, true},
    {1007, FormControlKind::RecordLengthRadio, "8", 402, 86, 17, 10, true},
    {1008, FormControlKind::RecordLengthRadio, "16", 423, 86, 17, 10, true},
    {1009, FormControlKind::RecordLengthRadio, "32", 445, 86, 17, 10, true},
    {1010, FormControlKind::RecordLengthRadio, "64", 467, 86, 17, 10, true},
    {0, FormControlKind::Label, "Start Add", 7, 87, 31, 8, true},
    {kStartDecimalId, FormControlKind::Field, "", 39, 85, 40, 12, true,
     QT_TRANSLATE_NOOP("FormTemplate", "Startadresse dezimal")},
    {kStartHexId, FormControlKind::Field, "", 82, 85, 40, 12, true,
     QT_TRANSLATE_NOOP("FormTemplate", "Startadresse hexadezimal")},
});
