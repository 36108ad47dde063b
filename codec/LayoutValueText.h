#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/ValueText.h"
#include "codec/VariableCodec.h"
#include "document/Layout.h"

// Values of the variables a layout describes, as texts and back: one rule for the row
// cells and the batch tool, as ReadValueText is for the format's types. Bytes are the
// image from the entry's address on (VariableBytes' convention: past the image's end
// they read as 0xFF). Texts shown are UTF-8; typed texts are Windows-1252, as the cells
// and the batch tool hand them to ReadValueText.

// What an accepted text stores: the entry's nBytes bytes, from its address. A bit
// field's are its whole storage unit with only the field's bits changed.
struct CLayoutVerdict {
    CLayoutVerdict() = default;
    CLayoutVerdict(ValueRefusal refusal_, std::vector<std::uint8_t> bytes_, std::string strReason_)
        : refusal(refusal_), bytes(std::move(bytes_)), strReason(std::move(strReason_)) {}

    ValueRefusal refusal = ValueRefusal::None;
    std::vector<std::uint8_t> bytes;
    std::string strReason; // refused: why, UTF-8
    // accepted: what was stored, when it reads otherwise than what was typed (a
    // physical value rounded to the nearest raw step), UTF-8; empty otherwise
    std::string strNote;

    bool Accepted() const { return refusal == ValueRefusal::None; }
};

// The value as the program shows it: an enumeration's name (its number when no name
// matches), an integer's whole value (64 bits included), a bit field's value, a bool as
// 0 or 1, a text up to its first NUL with control characters as \xNN, float and double
// as their shortest exact decimal text; a number with a unit or scale as its physical
// value and unit ("21.5 °C", PhysicalValueText).
std::string LayoutValueText(const CLayoutEntry& entry, ConstVariableBytes bytes);

// A storage unit's bit fields as one text, "ready=1 mode=2 trim=-3", each by its own
// member name (LayoutFieldLabel); fields as EntriesAt gives them.
std::string LayoutUnitText(std::span<const CLayoutEntry* const> fields, ConstVariableBytes bytes);
// The last member of a full name: "ready" for "link.flags.ready".
std::string LayoutFieldLabel(const CLayoutEntry& entry);

// The firmware's type of the entries at one address as the status bar names it:
// "Aufzählung, 16 Bit, Little Endian", "Text, 8 Bytes", "Bitfelder in 8 Bit",
// "64 Bit ohne Vorzeichen, Little Endian"; empty for no entries.
std::string LayoutTypeText(std::span<const CLayoutEntry* const> entries);

// The number behind the value, for machines: decimal text of the integer (signed ones
// with their sign), of an enumeration's or bit field's number; the shortest exact
// decimal of a float or double ("inf", "nan" for those that are no numbers); a text's
// bytes as hexadecimal digits. bNumber: the text is a JSON number a double holds
// exactly, so it may go out as one.
struct CLayoutRaw {
    std::string strText;
    bool bNumber = false;
};
CLayoutRaw LayoutRawValue(const CLayoutEntry& entry, ConstVariableBytes bytes);

// The value of an entry that holds a number, in physical units (raw × factor + offset;
// the raw value itself without a scale); nothing for the other kinds.
std::optional<double> LayoutPhysicalValue(const CLayoutEntry& entry, ConstVariableBytes bytes);
// That value's number as the cell shows it, without the unit ("21.5"); for machines
// that want the physical value as a number.
std::optional<std::string> LayoutPhysicalText(const CLayoutEntry& entry, ConstVariableBytes bytes);

// Judges text typed for the entry, all or nothing. A number with a unit or scale
// (CLayoutPhysical) takes its physical value (codec/PhysicalValue.h); every other
// entry: an enumeration takes one of its names or a number that fits; an integer or bit
// field a decimal whole number in either reading of its bits (ReadWholeNumberText);
// float and double what their "dez" cell takes; a bool 0, 1, true or false; a text of N
// bytes up to N - 1 characters without a NUL, the rest filled with NUL (an empty text
// too). bytes are the entry's present bytes, which a bit field keeps outside its own
// bits. A value beyond the entry's limits is refused, here and in every rule below.
CLayoutVerdict ReadLayoutValueText(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                   std::string_view text);
// The same with the stored (raw) number of a scaled entry, as an unscaled one takes it.
CLayoutVerdict ReadLayoutRawText(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                 std::string_view text);

// Why the value the bytes hold lies beyond the entry's limits, as every rule above says
// it ("5 Bd liegt unter dem Mindestwert 1200 Bd"); empty within them and for an entry
// without limits. For bytes written otherwise than through a text, a paste say.
std::string LayoutLimitFault(const CLayoutEntry& entry, ConstVariableBytes bytes);

// The "hex" cell of an entry that is one number (not a text, not a bit field): all the
// storage's digits, two per byte, read as one integer in its byte order ("0000012A05F200"
// for a 64-bit counter); a float's or double's raw bits. Nothing for the others, whose
// hex cell shows the byte at the address as the format's does.
std::optional<std::string> LayoutHexText(const CLayoutEntry& entry, ConstVariableBytes bytes);
bool LayoutHasHexCell(const CLayoutEntry& entry);
// What such a hex cell takes: 1 up to two digits per byte, stored whole in the entry's
// byte order; refused for an entry without a hex cell of its own.
CLayoutVerdict ReadLayoutHexText(const CLayoutEntry& entry, std::string_view text);

// The same for a storage unit's text as LayoutUnitText shows it: "name=value" pairs
// separated by blanks; each names one of the fields, and only the fields named change.
CLayoutVerdict ReadLayoutUnitText(std::span<const CLayoutEntry* const> fields,
                                  ConstVariableBytes bytes, std::string_view text);

// The value one up (nDirection > 0) or down, as StepValue does for the format's types:
// integers, enumerations and bit fields within their own signedness, float and double
// by their arithmetic. A bool and a text take no step.
CLayoutVerdict StepLayoutValue(const CLayoutEntry& entry, ConstVariableBytes bytes, int nDirection);
