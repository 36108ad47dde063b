#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codec/VariableCodec.h"
#include "document/VariableDescriptor.h"

// The one rule for a value typed into a variable's "dez" or "hex" cell, shared by the
// cells, their "+" and "-" buttons and the batch tool's set: a text is stored whole or
// not at all, and a refusal says why in the user's language.

enum class ValueRefusal {
    None,        // accepted
    Empty,       // nothing typed
    NoNumber,    // not a number of the kind this cell takes
    OutOfRange,  // a number, but the variable cannot hold it
    UnknownType, // the descriptor names no type, so no value fits
};

struct CValueVerdict {
    ValueRefusal refusal = ValueRefusal::None;
    // When accepted: the bits to store, in the variable's width (StoreVariableBits).
    std::uint64_t nBits = 0;
    // When refused: the reason, UTF-8, for the status bar, a tooltip or a message.
    std::string strReason;

    bool Accepted() const { return refusal == ValueRefusal::None; }
};

// Judges text (Windows-1252, as the cell holds it) typed into nColumn (kColDez or
// kColHex) of the variable the descriptor describes.
//
// Integers: "dez" takes a decimal whole number with an optional leading minus from the
// lowest signed to the highest unsigned value of the width (-128 to 255 for 8 bits), so
// a value and its two's complement twin both store the same bits; "hex" takes 1 or more
// hexadecimal digits up to the width's mask. Float and double: "dez" takes a decimal
// number ParseFloatText reads that the type can hold (point or comma, exponent, inf,
// nan), "hex" the raw bits as hexadecimal digits. Nowhere blanks, a plus sign or a 0x.
CValueVerdict ReadValueText(const VariableDescriptor& descriptor, int nColumn,
                            std::string_view text);

// The value the bytes hold, one up (nDirection > 0) or down, in the variable's type:
// its width and signedness for integers, float or double arithmetic otherwise. Refused
// when the step leaves the type's range, when the value is inf or nan, or when a float
// is too large for a step of one to change it.
CValueVerdict StepValue(const VariableDescriptor& descriptor, VariableBytes bytes, int nDirection);

// The variable's type as the status bar names it: "32 Bit ohne Vorzeichen, Little
// Endian", "float, Big Endian", "8 Bit mit Vorzeichen" (one byte has no order).
std::string VariableTypeText(const VariableDescriptor& descriptor);
// The "dez" rule for a whole number of nBits (1 to 64) bits, as bit fields and 8-byte
// integers take it: both readings of the bits, the refusals worded alike.
CValueVerdict ReadWholeNumberText(std::string_view text, int nBits, bool bSigned);
// The "hex" rule for a whole number of nBytes (1 to 8) bytes: 1 up to 2 * nBytes
// hexadecimal digits, the refusals worded as the format's types have them.
CValueVerdict ReadHexWholeNumberText(std::string_view text, int nBytes, bool bSigned);

// The words the refusals share, in the current language: "16 Bit mit Vorzeichen", the
// range "0 bis 255", and "255 + 1 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255)".
std::string WholeNumberTypeText(int nBits, bool bSigned);
std::string ValueRangeText(std::string_view lowest, std::string_view highest);
std::string StepBeyondText(std::string_view step, std::string_view type, std::string_view range);

// A refusal in the rule's words, for the other value kinds of the layout.
CValueVerdict RefusedValue(ValueRefusal refusal, std::string strReason);
// Typed text (Windows-1252) as a refusal quotes it: shortened, control characters escaped.
std::string QuotedTyping(std::string_view win1252);
// Appends a Windows-1252 byte as UTF-8, a control character as \xNN, so that a line end
// from a file or the keyboard cannot fake a second line.
void AppendShownCharacter(std::string& text, std::uint8_t nByte);

// Whether a character acts on the text around it instead of showing: a control character
// (C0, DEL, C1), or a mark, embedding, override or isolate of the writing direction, which
// can make "gpj.exe" look like "exe.jpg" or a name's end look like the next column.
// Inline: names of megabytes are scanned character by character.
constexpr bool IsActingCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x061C ||
           codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}
// Appends a code point as UTF-8, a control character as \xNN and a direction mark as
// \uNNNN, so every character of a name shows and none acts.
void AppendShownCodePoint(std::string& text, char32_t codePoint);
// Outside UTF-8 text (a name from a layout or a firmware) with its acting characters
// shown as AppendShownCodePoint writes them; bytes that are no UTF-8 stay as they are.
std::string ShownText(std::string_view utf8);
