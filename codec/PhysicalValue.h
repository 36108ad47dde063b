#pragma once

#include <string>
#include <string_view>

#include "codec/ValueText.h"
#include "document/Layout.h"

// A number as the engineer thinks of it: the raw value a variable stores, scaled by its
// layout entry's factor and offset, with its unit and within its limits. Arithmetic on
// numbers only; LayoutValueText turns bytes into raw values and back. Texts shown are
// UTF-8 and use the decimal point, as every other value the program shows does.

// physical = raw × factor + offset
double PhysicalOfRaw(const CLayoutPhysical& physical, double raw);

// The number as shown: with `digits` decimals when they are given; else to 15
// significant digits (7 for a float's), so that 215 × 0.1 reads 21.5 and not the binary
// rounding behind it. bFloat: the raw value is a float.
std::string PhysicalNumberText(const CLayoutPhysical& physical, double value, bool bFloat = false);
// The number followed by the unit after a blank: "21.5 °C"; the number alone without one.
std::string PhysicalValueText(const CLayoutPhysical& physical, double value, bool bFloat = false);
// The limits as the status bar and tooltips name them: "0 bis 20 °C", "ab 0 V",
// "bis 20 °C"; empty without limits.
std::string PhysicalLimitsText(const CLayoutPhysical& physical);

// What a typed physical value stores: the raw value (whole where the raw type is; the
// nearest one, a tie of half a raw step going away from zero), or why not; and a note
// when what is stored reads otherwise than what was typed ("gespeichert als 21.5 °C").
struct CPhysicalReading {
    ValueRefusal refusal = ValueRefusal::None;
    std::string strReason; // refused: why, UTF-8
    double raw = 0;
    std::string strNote; // accepted: empty, or what was stored when it differs

    bool Accepted() const { return refusal == ValueRefusal::None; }
};

// Takes a number with or without the unit after it (with or without a blank before
// it), a decimal point or comma. Refused beyond min and max, and beyond what the raw
// type holds. text is Windows-1252, as the cells hand it on.
CPhysicalReading ReadPhysicalText(const CLayoutPhysical& physical, const CRawRange& range,
                                  std::string_view text);

// Why a value (in physical units) lies outside the limits, worded as a refused text:
// "21.5 °C liegt über dem Höchstwert 20 °C"; empty within them.
std::string PhysicalLimitFault(const CLayoutPhysical& physical, double value);
