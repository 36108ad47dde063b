#include "codec/ValueText.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "codec/RowColumn.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

// A pasted novel in the status bar helps nobody; this many characters say what it was.
constexpr std::size_t kQuotedCharacters = 40;

// Typed text for a message: as the user sees it, with control characters as \xNN so a
// line end cannot fake a second message line.
std::string Quoted(std::string_view win1252) {
    std::string text;
    std::size_t nShown = 0;
    for (const char c : win1252) {
        if (nShown++ == kQuotedCharacters) {
            text += "…";
            break;
        }
        AppendShownCharacter(text, static_cast<std::uint8_t>(c));
    }
    // Each language has its own quotation marks.
    return Filled(Tr("„{0}“"), {text});
}

// A whole number as typed; bTooLarge once it no longer fits 64 bits, which no variable
// holds anyway.
struct CWholeNumber {
    // The sign is kept apart, so 18446744073709551615 and -9223372036854775808 both fit this one
    // form.
    std::uint64_t nMagnitude = 0;
    bool bNegative = false;
    // Once this is set, nMagnitude means nothing.
    bool bTooLarge = false;
};

std::optional<CWholeNumber> ReadDigits(std::string_view text, unsigned nBase) {
    if (text.empty())
        return std::nullopt;
    CWholeNumber number;
    // The loop runs on after an overflow, so a stray character behind too many digits still makes
    // the text no number instead of one out of range.
    for (const char c : text) {
        const int nDigit = HexDigitValue(c);
        if (nDigit < 0 || static_cast<unsigned>(nDigit) >= nBase)
            return std::nullopt;
        // Tested before multiplying, as the product would wrap unnoticed. With 1844674407370955161
        // read in base 10, a 5 still fits and gives the 64-bit maximum, while a 6 sets bTooLarge.
        if (number.nMagnitude > (std::numeric_limits<std::uint64_t>::max() - nDigit) / nBase)
            number.bTooLarge = true;
        else
            number.nMagnitude = number.nMagnitude * nBase + static_cast<unsigned>(nDigit);
    }
    return number;
}

std::optional<CWholeNumber> ReadDecimal(std::string_view text) {
    const bool bNegative = !text.empty() && text.front() == '-';
    // A lone "-" leaves an empty text, which ReadDigits refuses; a second minus fails there as no
    // digit.
    if (bNegative)
        text.remove_prefix(1);
    std::optional<CWholeNumber> number = ReadDigits(text, 10);
    if (number)
        number->bNegative = bNegative;
    return number;
}

// The decimal forms float cells take, with the rule's strictness: no blanks, no plus.
bool IsStrictDecimalText(std::string_view text) {
    // ParseFloatText itself trims blanks and skips a plus, so the callers here ask this first.
    return !text.empty() && text.front() != '+' &&
           text.find_first_of(" \t") == std::string_view::npos;
}

std::string TypeName(const VariableTypeInfo& type, const VariableDescriptor& descriptor) {
    if (type.kind == ValueKind::Ieee754)
        return std::string(type.strCliName);
    return WholeNumberTypeText(8 * type.nBytes, descriptor.bSigned != 0);
}

// The limits of one width in both readings: 8 bits give -128, 127 and 255. nUnsignedMax also
// serves as the mask that cuts a value to the width.
struct CIntegerRange {
    std::int64_t nSignedMin;
    std::int64_t nSignedMax;
    std::uint64_t nUnsignedMax;
};

// 1 to 64 bits: bit fields are narrower than a byte, 8-byte integers fill 64.
CIntegerRange IntegerRange(int nBits) {
    // Shifting all ones to the right also works for 64 bits, where 1 << 64 would be undefined.
    // With 0 bits this shift would be undefined too.
    const std::uint64_t nUnsignedMax = ~std::uint64_t{0} >> (64 - nBits);
    const auto nSignedMax = static_cast<std::int64_t>(nUnsignedMax >> 1);
    // Negating first and then taking one off reaches the lowest value without overflow, even for
    // 64 bits.
    return {-nSignedMax - 1, nSignedMax, nUnsignedMax};
}

CIntegerRange IntegerRange(const VariableTypeInfo& type) {
    return IntegerRange(8 * type.nBytes);
}

// The range of the variable's own type, and the other reading "dez" also takes.
std::string DezRangeText(const CIntegerRange& range, bool bSigned) {
    if (bSigned)
        return Filled(Tr("{0} bis {1}, als Bitmuster auch {2} bis {3}"),
                      {std::to_string(range.nSignedMin), std::to_string(range.nSignedMax),
                       std::to_string(range.nSignedMax + 1), std::to_string(range.nUnsignedMax)});
    return Filled(Tr("0 bis {0}, im Zweierkomplement auch {1} bis -1"),
                  {std::to_string(range.nUnsignedMax), std::to_string(range.nSignedMin)});
}

template <typename Float> std::string FloatRangeText() {
    return Filled(Tr("Betrag bis {0}, kleinster Betrag außer 0: {1}"),
                  {FloatText(std::numeric_limits<Float>::max()),
                   FloatText(std::numeric_limits<Float>::denorm_min())});
}

// "a - 1" or "a + 1": the step a refusal names.
std::string StepText(const std::string& strValue, int nDirection) {
    return strValue + (nDirection > 0 ? " + 1" : " - 1");
}

CValueVerdict Refused(ValueRefusal refusal, std::string strReason) {
    return {refusal, 0, std::move(strReason)};
}

CValueVerdict Accepted(std::uint64_t nBits) {
    return {ValueRefusal::None, nBits, {}};
}

CValueVerdict OutOfRange(std::string_view typed, const std::string& strType,
                         const std::string& strRange) {
    // Only digits, signs, points and letters of a number get here; nothing to escape.
    const std::string strTyped = typed.size() > kQuotedCharacters
                                     ? std::string(typed.substr(0, kQuotedCharacters)) + "…"
                                     : std::string(typed);
    return Refused(ValueRefusal::OutOfRange,
                   Filled(Tr("Wert {0} passt nicht in {1} ({2})"), {strTyped, strType, strRange}));
}

CValueVerdict ReadHexBits(std::string_view text, const VariableTypeInfo& type,
                          const std::string& strType) {
    const std::optional<CWholeNumber> number = ReadDigits(text, 16);
    if (!number)
        return Refused(ValueRefusal::NoNumber,
                       Filled(Tr("{0} ist keine Hexadezimalzahl"), {Quoted(text)}));
    const std::uint64_t nMask =
        type.nBytes == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * type.nBytes)) - 1;
    if (number->bTooLarge || number->nMagnitude > nMask)
        return OutOfRange(text, strType,
                          Filled(Tr("hexadezimal 0 bis {0}"), {UpperHexText(nMask)}));
    return Accepted(number->nMagnitude);
}

CValueVerdict ReadIntegerDez(std::string_view text, const CIntegerRange& range, bool bSigned,
                             const std::string& strType) {
    const std::optional<CWholeNumber> number = ReadDecimal(text);
    if (!number) {
        if (IsStrictDecimalText(text) &&
            ParseFloatText(text, 8).status != FloatTextStatus::NoNumber)
            return Refused(
                ValueRefusal::NoNumber,
                Filled(Tr("{0} ist keine ganze Zahl; eine Variable mit {1} nimmt nur ganze Zahlen"),
                       {Quoted(text), strType}));
        return Refused(ValueRefusal::NoNumber, Filled(Tr("{0} ist keine Zahl"), {Quoted(text)}));
    }
    const bool bFits =
        !number->bTooLarge &&
        (number->bNegative
             // Negated as unsigned: the smallest 64-bit value has no positive counterpart.
             ? number->nMagnitude <= 0 - static_cast<std::uint64_t>(range.nSignedMin)
             : number->nMagnitude <= range.nUnsignedMax);
    if (!bFits)
        return OutOfRange(text, strType, DezRangeText(range, bSigned));
    // Two's complement in the width: -1 and 255 are the same byte.
    const std::uint64_t nBits =
        (number->bNegative ? 0 - number->nMagnitude : number->nMagnitude) & range.nUnsignedMax;
    return Accepted(nBits);
}

CValueVerdict ReadIeeeDez(std::string_view text, const VariableTypeInfo& type,
                          const std::string& strType) {
    const FloatTextBits parsed =
        IsStrictDecimalText(text) ? ParseFloatText(text, type.nBytes) : FloatTextBits{};
    if (parsed.status == FloatTextStatus::NoNumber)
        return Refused(ValueRefusal::NoNumber, Filled(Tr("{0} ist keine Zahl"), {Quoted(text)}));
    if (parsed.status == FloatTextStatus::OutOfRange)
        return OutOfRange(text, strType,
                          type.nBytes == 4 ? FloatRangeText<float>() : FloatRangeText<double>());
    return Accepted(parsed.nBits);
}

template <typename Float>
CValueVerdict StepIeee(Float value, int nDirection, const std::string& strType) {
    const std::string strValue = FloatText(value);
    if (!std::isfinite(value))
        return Refused(ValueRefusal::OutOfRange,
                       Filled(Tr("{0} lässt sich nicht um 1 ändern"), {strValue}));
    const Float stepped = value + static_cast<Float>(nDirection > 0 ? 1 : -1);
    if (!std::isfinite(stepped))
        return Refused(ValueRefusal::OutOfRange, StepBeyondText(StepText(strValue, nDirection),
                                                                strType, FloatRangeText<Float>()));
    if (stepped == value)
        return Refused(ValueRefusal::OutOfRange,
                       Filled(Tr("{0} ergibt in {1} denselben Wert: so große Werte haben keine "
                                 "Einerstelle mehr"),
                              {StepText(strValue, nDirection), strType}));
    if constexpr (sizeof(Float) == 4)
        return Accepted(std::bit_cast<std::uint32_t>(stepped));
    else
        return Accepted(std::bit_cast<std::uint64_t>(stepped));
}

CValueVerdict UnknownType(const VariableDescriptor& descriptor) {
    return Refused(ValueRefusal::UnknownType,
                   Filled(Tr("Die Variable hat den unbekannten Typcode {0} und nimmt keinen Wert"),
                          {std::to_string(descriptor.nType)}));
}

} // namespace

void AppendShownCharacter(std::string& text, std::uint8_t nByte) {
    AppendShownCodePoint(text, Windows1252ToUnicode(nByte));
}

void AppendShownCodePoint(std::string& text, char32_t codePoint) {
    if (!IsActingCharacter(codePoint)) {
        AppendUtf8(text, codePoint);
        return;
    }
    // Every control character the code page has is below 0xA0: it keeps the \xNN of
    // its byte.
    const bool bControl = codePoint < 0xA0;
    text += bControl ? "\\x" : "\\u";
    for (int nShift = bControl ? 4 : 12; nShift >= 0; nShift -= 4)
        text += kUpperHexDigits[(codePoint >> nShift) & 0xF];
}

std::string ShownText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        const std::size_t nLength = lead < 0x80   ? 1
                                    : lead < 0xC2 ? 0
                                    : lead < 0xE0 ? 2
                                    : lead < 0xF0 ? 3
                                    : lead < 0xF5 ? 4
                                                  : 0;
        char32_t codePoint = nLength == 1 ? lead : lead & (0x7F >> nLength);
        bool bWhole = nLength != 0 && i + nLength <= utf8.size();
        for (std::size_t k = 1; bWhole && k < nLength; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            bWhole = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // A broken sequence acts on nothing: whoever decodes it shows a replacement mark.
        if (!bWhole) {
            text += utf8[i++];
            continue;
        }
        if (IsActingCharacter(codePoint))
            AppendShownCodePoint(text, codePoint);
        else
            text.append(utf8.substr(i, nLength));
        i += nLength;
    }
    return text;
}

CValueVerdict ReadValueText(const VariableDescriptor& descriptor, int nColumn,
                            std::string_view text) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (!pType)
        return UnknownType(descriptor);
    if (text.empty())
        return Refused(ValueRefusal::Empty, Tr("Kein Wert angegeben"));
    const std::string strType = TypeName(*pType, descriptor);
    if (nColumn == kColHex)
        return ReadHexBits(text, *pType, strType);
    if (pType->kind == ValueKind::Ieee754)
        return ReadIeeeDez(text, *pType, strType);
    return ReadIntegerDez(text, IntegerRange(*pType), descriptor.bSigned != 0, strType);
}

CValueVerdict ReadWholeNumberText(std::string_view text, int nBits, bool bSigned) {
    if (text.empty())
        return Refused(ValueRefusal::Empty, Tr("Kein Wert angegeben"));
    return ReadIntegerDez(text, IntegerRange(nBits), bSigned, WholeNumberTypeText(nBits, bSigned));
}

std::string WholeNumberTypeText(int nBits, bool bSigned) {
    return Filled(bSigned ? Tr("{0} Bit mit Vorzeichen") : Tr("{0} Bit ohne Vorzeichen"),
                  {std::to_string(nBits)});
}

std::string ValueRangeText(std::string_view lowest, std::string_view highest) {
    return Filled(Tr("{0} bis {1}"), {lowest, highest});
}

std::string StepBeyondText(std::string_view step, std::string_view type, std::string_view range) {
    return Filled(Tr("{0} passt nicht in {1} ({2})"), {step, type, range});
}

CValueVerdict ReadHexWholeNumberText(std::string_view text, int nBytes, bool bSigned) {
    if (text.empty())
        return Refused(ValueRefusal::Empty, Tr("Kein Wert angegeben"));
    VariableTypeInfo type{};
    type.nBytes = nBytes;
    return ReadHexBits(text, type, WholeNumberTypeText(8 * nBytes, bSigned));
}

CValueVerdict RefusedValue(ValueRefusal refusal, std::string strReason) {
    return Refused(refusal, std::move(strReason));
}

std::string QuotedTyping(std::string_view win1252) {
    return Quoted(win1252);
}

CValueVerdict StepValue(const VariableDescriptor& descriptor, VariableBytes bytes, int nDirection) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (!pType)
        return UnknownType(descriptor);
    const std::string strType = TypeName(*pType, descriptor);
    const VariableValues values = DecodeVariable(descriptor, bytes);
    if (pType->kind == ValueKind::Ieee754)
        return pType->nBytes == 4 ? StepIeee(values.Float(), nDirection, strType)
                                  : StepIeee(values.Double(), nDirection, strType);

    const CIntegerRange range = IntegerRange(*pType);
    // DecodeVariable already reads each width in the variable's byte order.
    const std::uint64_t nUnsigned = pType->nBytes == 1   ? values.u8
                                    : pType->nBytes == 2 ? values.u16
                                                         : values.u32;
    std::int64_t nValue = static_cast<std::int64_t>(nUnsigned);
    if (descriptor.bSigned && nValue > range.nSignedMax)
        nValue -= static_cast<std::int64_t>(range.nUnsignedMax) + 1;
    const std::int64_t nMin = descriptor.bSigned ? range.nSignedMin : 0;
    const std::int64_t nMax =
        descriptor.bSigned ? range.nSignedMax : static_cast<std::int64_t>(range.nUnsignedMax);
    const std::int64_t nStepped = nValue + (nDirection > 0 ? 1 : -1);
    if (nStepped < nMin || nStepped > nMax)
        return Refused(ValueRefusal::OutOfRange,
                       StepBeyondText(StepText(std::to_string(nValue), nDirection), strType,
                                      ValueRangeText(std::to_string(nMin), std::to_string(nMax))));
    return Accepted(static_cast<std::uint64_t>(nStepped) & range.nUnsignedMax);
}

std::string VariableTypeText(const VariableDescriptor& descriptor) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (!pType)
        return Filled(Tr("unbekannter Typ {0}"), {std::to_string(descriptor.nType)});
    std::string text = TypeName(*pType, descriptor);
    if (pType->nBytes > 1)
        text += descriptor.bLittleEndian ? ", Little Endian" : ", Big Endian";
    return text;
}
