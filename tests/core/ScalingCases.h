/*
 * Builds the shared table of scaling cases from a few small helpers. Scale and Limited make up the
 * physical description, ScaledEntry puts it on a raw type, and the named entries below combine
 * them into the variables that ScalingCases pairs with typed text and expected bytes. Everything
 * is returned by value, so a test may change its copy without touching another's.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "document/Layout.h"

// One table of physical values for every place that takes them: the codec's rule, the
// program's "dez" cell and the batch tool's set. Each case is one variable at address 0
// over bytes of 0x00, a text typed into it (UTF-8), and what it stores and shows, or
// why it is refused.
struct ScalingCase {
    const char* pszName;
    CLayoutEntry entry;
    std::string strTyped;
    std::vector<std::uint8_t> stored; // empty: refused
    std::string strShownOrReason;     // accepted: the cell's text after; refused: why
    std::string strNote;              // accepted: "gespeichert als ..." or nothing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScalingCase. Without it a failure would dump the object's raw bytes instead of the case name.
inline void PrintTo(const ScalingCase& scaling, std::ostream* pOut) {
    *pOut << scaling.pszName;
}

// All entries of the table get the same name, "scaled". Fields not set here, such as the bit
// position, keep the defaults of CLayoutEntry, and a caller sets them afterwards.
inline CLayoutEntry ScaledEntry(LayoutKind kind, std::uint32_t nBytes, CLayoutPhysical physical,
                                bool bSigned = false) {
    CLayoutEntry entry;
    entry.strName = "scaled";
    entry.kind = kind;
    entry.nBytes = nBytes;
    entry.bSigned = bSigned;
    entry.physical = std::move(physical);
    return entry;
}

inline CLayoutPhysical Scale(std::string strUnit, double factor, double offset = 0) {
    CLayoutPhysical physical;
    physical.strUnit = std::move(strUnit);
    physical.factor = factor;
    // An offset of 0 leaves the field as CLayoutPhysical creates it, so such a case describes a
    // scale with no offset given.
    if (offset != 0)
        physical.offset = offset;
    return physical;
}

// The limits are in physical units, not raw steps: 20 with a factor of 0.1 allows raw values up to
// 200. The parameter is a copy, so the caller's object stays unchanged.
inline CLayoutPhysical Limited(CLayoutPhysical physical, double min, double max) {
    physical.min = min;
    physical.max = max;
    return physical;
}

// Raw steps are a tenth of a degree in two bytes, low byte first. -7.3 is raw -73, which is 0xFFB7
// and so stored as B7 FF.
inline CLayoutEntry TenthsOfADegree() {
    return ScaledEntry(LayoutKind::Int, 2, Limited(Scale("°C", 0.1), -10, 20));
}

// The physical value is raw * 0.5 - 40, so one unsigned byte covers -40 (raw 0) to 87.5 (raw 255).
// 88 would need raw 256 and is refused for the raw type alone, as no limits are set.
inline CLayoutEntry HalfDegreesFromMinusForty() {
    return ScaledEntry(LayoutKind::Uint, 1, Scale("°C", 0.5, -40));
}

// The field takes bits 2 to 5, which leaves raw values 0 to 15, or 0 to 30 mA. 10 mA is raw 5, and
// 5 shifted left by 2 gives the byte 0x14.
inline CLayoutEntry MilliampsInBits() {
    CLayoutEntry entry = ScaledEntry(LayoutKind::BitField, 1, Scale("mA", 2));
    entry.nBitOffset = 2;
    entry.nBitWidth = 4;
    return entry;
}

// The two digits apply to the shown cell, where 3.3 becomes 3.30. The refusal text expects the
// limit as plain 5 V.
inline CLayoutEntry VoltsInAFloat() {
    CLayoutPhysical physical = Limited(Scale("V", 1), 0, 5);
    physical.digits = 2;
    return ScaledEntry(LayoutKind::Float, 4, physical);
}

// Has limits but neither unit nor factor, so the number typed is the number stored: 115200 is
// 0x0001C200, or 00 C2 01 00 in memory.
inline CLayoutEntry LimitedBaudRate() {
    CLayoutPhysical physical;
    physical.min = 300;
    physical.max = 115200;
    return ScaledEntry(LayoutKind::Uint, 4, physical);
}

// Halves round away from zero: 12.55 is 125.5 steps and becomes 126 (0x7E), shown as 12.6, and
// -0.05 becomes raw -1. A note is expected just in the cases where rounding changed the value that
// was typed. Refusals show the number with a point even if it was typed with a comma, as 21,5
// shows.
inline std::vector<ScalingCase> ScalingCases() {
    return {
        {"CommaWithUnit", TenthsOfADegree(), "12,5 °C", {0x7D, 0x00}, "12.5 °C", ""},
        {"PointWithoutUnit", TenthsOfADegree(), "12.5", {0x7D, 0x00}, "12.5 °C", ""},
        {"UnitWithoutBlank", TenthsOfADegree(), "-7.3°C", {0xB7, 0xFF}, "-7.3 °C", ""},
        {"HalfAStepRoundsAwayFromZero",
         TenthsOfADegree(),
         "12.55",
         {0x7E, 0x00},
         "12.6 °C",
         "gespeichert als 12.6 °C"},
        {"NegativeHalfStepRoundsAwayFromZero",
         TenthsOfADegree(),
         "-0.05",
         {0xFF, 0xFF},
         "-0.1 °C",
         "gespeichert als -0.1 °C"},
        {"AtTheUpperLimit", TenthsOfADegree(), "20", {0xC8, 0x00}, "20 °C", ""},
        {"AboveTheUpperLimit",
         TenthsOfADegree(),
         "21,5 °C",
         {},
         "21.5 °C liegt über dem Höchstwert 20 °C",
         ""},
        {"BelowTheLowerLimit",
         TenthsOfADegree(),
         "-10.1",
         {},
         "-10.1 °C liegt unter dem Mindestwert -10 °C",
         ""},
        {"AnotherUnit", TenthsOfADegree(), "12 V", {}, "„12 V“ ist kein Wert in °C", ""},
        {"OffsetAtTheLowestRaw", HalfDegreesFromMinusForty(), "-40", {0x00}, "-40 °C", ""},
        {"OffsetAtTheHighestRaw", HalfDegreesFromMinusForty(), "87.5 °C", {0xFF}, "87.5 °C", ""},
        {"BeyondTheRawType",
         HalfDegreesFromMinusForty(),
         "88",
         {},
         "88 °C passt nicht in den gespeicherten Wert (-40 bis 87.5 °C)",
         ""},
        {"BitFieldKeepsOtherBits", MilliampsInBits(), "10 mA", {0x14}, "10 mA", ""},
        {"BitFieldRoundsHalfAStep",
         MilliampsInBits(),
         "11",
         {0x18},
         "12 mA",
         "gespeichert als 12 mA"},
        {"FloatWithDigits", VoltsInAFloat(), "3,3 V", {0x33, 0x33, 0x53, 0x40}, "3.30 V", ""},
        {"FloatAboveItsLimit",
         VoltsInAFloat(),
         "5.01",
         {},
         "5.01 V liegt über dem Höchstwert 5 V",
         ""},
        {"LimitWithoutScale", LimitedBaudRate(), "115200", {0x00, 0xC2, 0x01, 0x00}, "115200", ""},
        {"BeyondLimitWithoutScale",
         LimitedBaudRate(),
         "115201",
         {},
         "115201 liegt über dem Höchstwert 115200",
         ""},
    };
}
