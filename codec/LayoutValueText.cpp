/*
 * Turns the bytes of one layout entry into text for showing and typed text back into bytes, driven
 * by the entry's kind, width, byte order, bit position and scaling. Reading goes from bytes to an
 * integer of the whole storage unit, then to the value's own bits, then to text. Writing runs the
 * other way and ends in a verdict that carries either new bytes or a refusal with a reason.
 * Nothing here changes the caller's bytes: the functions keep no state, and a bit field's verdict
 * holds its whole unit with the neighbouring bits copied from the bytes passed in. Typed text is
 * compared as Windows-1252 converted to UTF-8, since the layout's names are UTF-8.
 */
#include "codec/LayoutValueText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "codec/PhysicalValue.h"
#include "codec/RowColumn.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

// So many enumerators a refusal lists; the rest are one "…".
constexpr std::size_t kListedEnumerators = 12;

// A span shorter than the entry is no error: each missing byte reads as 0xFF, the filler
// ReadLayoutUnitText and StepStoredValue also pad with. So the loaders below need no length check
// of their own.
std::uint8_t ByteAt(ConstVariableBytes bytes, std::size_t nIndex) {
    return nIndex < bytes.size() ? bytes[nIndex] : std::uint8_t{0xFF};
}

// The storage of an entry of at most 8 bytes as one integer in its byte order.
std::uint64_t LoadUnit(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    std::uint64_t nValue = 0;
    // The cap at 8 keeps the result within 64 bits; for a longer entry just its first 8 bytes
    // would be taken.
    const std::size_t nBytes = std::min<std::size_t>(entry.nBytes, 8);
    for (std::size_t i = 0; i < nBytes; ++i) {
        // Bytes are taken from the most significant down, so little endian walks backwards. The
        // bytes 34 12 give index 1 first (0x12), then index 0, hence 0x1234; big endian gives
        // 0x3412.
        const std::size_t nIndex = entry.bLittleEndian ? nBytes - 1 - i : i;
        nValue = (nValue << 8) | ByteAt(bytes, nIndex);
    }
    return nValue;
}

// The inverse of LoadUnit, and it must keep the same byte order rule, or a value would change by
// being read and written back. Here i counts from the least significant byte: 0x1234 little endian
// puts 0x34 at index 0 and 0x12 at index 1. Bits above the entry's width are cut off without
// notice, so range checks must come before it.
std::vector<std::uint8_t> StoreUnit(const CLayoutEntry& entry, std::uint64_t nValue) {
    const std::size_t nBytes = std::min<std::size_t>(entry.nBytes, 8);
    std::vector<std::uint8_t> stored(nBytes);
    for (std::size_t i = 0; i < nBytes; ++i) {
        const std::size_t nIndex = entry.bLittleEndian ? i : nBytes - 1 - i;
        stored[nIndex] = static_cast<std::uint8_t>(nValue >> (8 * i));
    }
    return stored;
}

std::uint64_t Mask(unsigned nBits) {
    // Shifting a 64-bit integer by 64 is undefined in C++, so the full width gets its own case. A
    // width of 3 gives 7.
    return nBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << nBits) - 1;
}

// The bits a value occupies: a bit field's width, every other entry's bytes.
unsigned ValueBits(const CLayoutEntry& entry) {
    return entry.kind == LayoutKind::BitField ? entry.nBitWidth
                                              : std::min<unsigned>(entry.nBytes, 8) * 8;
}

// The value's bits, not extended.
std::uint64_t LoadBits(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    const std::uint64_t nUnit = LoadUnit(entry, bytes);
    if (entry.kind != LayoutKind::BitField)
        return nUnit;
    // The offset counts from the least significant bit of the unit after its byte order has been
    // resolved, not from the first byte. With offset 4 and width 3, a unit of 0xAF gives 0xA,
    // masked to 2.
    return (nUnit >> entry.nBitOffset) & Mask(entry.nBitWidth);
}

// Expects the bits above nWidth to be zero, as LoadBits leaves them. With a width of 4, 0xD has
// its top bit set, so all higher bits are filled and the result is -3; 0x5 stays 5. At 64 bits
// there is nothing to extend and the cast alone gives the sign.
std::int64_t SignExtended(std::uint64_t nBits, unsigned nWidth) {
    if (nWidth < 64 && ((nBits >> (nWidth - 1)) & 1) != 0)
        nBits |= ~Mask(nWidth);
    return static_cast<std::int64_t>(nBits);
}

std::string IntegerText(const CLayoutEntry& entry, std::uint64_t nBits) {
    return entry.IsSigned() ? std::to_string(SignExtended(nBits, ValueBits(entry)))
                            : std::to_string(nBits);
}

// Compares by value, not by bit pattern: a signed 8-bit entry storing 0xFF finds the enumerator
// -1, an unsigned one finds 255. Returns null for a number without a name; with duplicate values
// the first listed enumerator gives the name.
const CLayoutEnumerator* EnumeratorOf(const CLayoutEntry& entry, std::uint64_t nBits) {
    const std::int64_t nValue =
        entry.IsSigned() ? SignExtended(nBits, ValueBits(entry)) : static_cast<std::int64_t>(nBits);
    for (const CLayoutEnumerator& enumerator : entry.enumerators)
        if (enumerator.nValue == nValue)
            return &enumerator;
    return nullptr;
}

// The characters before the first NUL, control characters escaped as the refusals
// quote them, so that a line end in the EEPROM cannot fake a second line.
std::string TextShown(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    std::string text;
    // A text without a NUL ends at the entry's size, so neighbouring variables are never shown as
    // part of it.
    for (std::size_t i = 0; i < entry.nBytes; ++i) {
        const std::uint8_t nByte = ByteAt(bytes, i);
        if (nByte == 0)
            break;
        AppendShownCharacter(text, nByte);
    }
    return text;
}

// The descriptor whose "dez" rule a float or double entry shares.
VariableDescriptor IeeeDescriptor(const CLayoutEntry& entry) {
    return {entry.kind == LayoutKind::Float ? kTypeFloat : kTypeDouble,
            entry.bLittleEndian ? 1 : 0,
            1,
            {}};
}

double IeeeValue(const CLayoutEntry& entry, std::uint64_t nBits) {
    if (entry.kind == LayoutKind::Float)
        return std::bit_cast<float>(static_cast<std::uint32_t>(nBits));
    return std::bit_cast<double>(nBits);
}

CLayoutVerdict Refused(ValueRefusal refusal, std::string strReason) {
    return {refusal, {}, std::move(strReason)};
}

// The one place where accepted bits become storage, shared by typed numbers, enumerators, physical
// values and steps. A refusal passes through with its reason. The verdict it builds has no note,
// so a caller with one must add it afterwards, as ReadScaled does.
CLayoutVerdict FromValueVerdict(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                const CValueVerdict& verdict) {
    if (!verdict.Accepted())
        return Refused(verdict.refusal, verdict.strReason);
    std::uint64_t nUnit = verdict.nBits;
    if (entry.kind == LayoutKind::BitField) {
        // Clears the field's bits in the current unit and puts the new ones in. With offset 4 and
        // width 3 the mask is 0x70; a unit of 0xFF and the value 2 give 0x8F | 0x20 = 0xAF. The
        // current bytes must therefore be up to date, or the neighbouring fields fall back to
        // older values.
        const std::uint64_t nFieldMask = Mask(entry.nBitWidth) << entry.nBitOffset;
        nUnit = (LoadUnit(entry, bytes) & ~nFieldMask) |
                ((verdict.nBits << entry.nBitOffset) & nFieldMask);
    }
    return {ValueRefusal::None, StoreUnit(entry, nUnit), {}};
}

std::string EnumeratorList(const CLayoutEntry& entry) {
    std::string strList;
    for (std::size_t i = 0; i < entry.enumerators.size(); ++i) {
        // Reached just when there is one more name than the limit, so a list of exactly 12 ends
        // without the ellipsis.
        if (i == kListedEnumerators) {
            strList += ", …";
            break;
        }
        strList += (i == 0 ? "" : ", ") + entry.enumerators[i].strName;
    }
    return strList;
}

// Names are tried before numbers, so an enumerator whose name looks like a number wins over that
// number. The match is exact, including case. A whole number that no enumerator has is accepted
// too, as long as it fits the width.
CLayoutVerdict ReadEnumeration(const CLayoutEntry& entry, ConstVariableBytes bytes,
                               std::string_view text) {
    const std::string strUtf8 = Windows1252ToUtf8(text);
    // A bit field of an enumeration changes its own bits only, as a number would.
    for (const CLayoutEnumerator& enumerator : entry.enumerators)
        if (enumerator.strName == strUtf8)
            return FromValueVerdict(
                entry, bytes,
                {ValueRefusal::None,
                 static_cast<std::uint64_t>(enumerator.nValue) & Mask(ValueBits(entry)),
                 {}});
    const CValueVerdict number =
        ReadWholeNumberText(text, static_cast<int>(ValueBits(entry)), entry.IsSigned());
    // Just the "not a number" refusal is replaced, since the text may have been meant as a name.
    // Other refusals, such as a number out of range, keep the reason that fits them better.
    if (number.refusal == ValueRefusal::NoNumber)
        return Refused(
            ValueRefusal::NoNumber,
            Filled(Tr("{0} ist weder ein Name der Aufzählung ({1}) noch eine ganze Zahl"),
                   {QuotedTyping(text), EnumeratorList(entry)}));
    return FromValueVerdict(entry, bytes, number);
}

// Takes exactly four spellings, in lower case, and writes 0 or 1 over the whole storage. A stored
// byte of 5 is still shown as 5 by LayoutValueText, but that text is refused here.
CLayoutVerdict ReadBool(const CLayoutEntry& entry, std::string_view text) {
    std::uint64_t nValue = 0;
    if (text == "1" || text == "true")
        nValue = 1;
    else if (text != "0" && text != "false")
        return Refused(text.empty() ? ValueRefusal::Empty : ValueRefusal::NoNumber,
                       text.empty()
                           ? std::string(Tr("Kein Wert angegeben"))
                           : Filled(Tr("{0} ist kein Wahrheitswert (0, 1, true oder false)"),
                                    {QuotedTyping(text)}));
    return {ValueRefusal::None, StoreUnit(entry, nValue), {}};
}

CLayoutVerdict ReadText(const CLayoutEntry& entry, std::string_view text) {
    // A NUL inside the text would end it early when shown, because TextShown stops at the first
    // one; the characters behind it would be stored but invisible.
    if (text.find('\0') != std::string_view::npos)
        return Refused(
            ValueRefusal::NoNumber,
            Filled(Tr("{0} enthält ein NUL-Zeichen, das den Text beendete"), {QuotedTyping(text)}));
    // One byte is kept for the terminating NUL, so char[8] takes 7 characters. Windows-1252 has
    // one byte per character, which is why the byte count can be reported as the number of
    // characters.
    const std::size_t nMax = entry.nBytes - 1;
    if (text.size() > nMax)
        return Refused(ValueRefusal::OutOfRange,
                       Filled(Tr("{0} hat {1} Zeichen; der Text nimmt höchstens {2} (char[{3}] mit "
                                 "abschließendem NUL)"),
                              {QuotedTyping(text), std::to_string(text.size()),
                               std::to_string(nMax), std::to_string(entry.nBytes)}));
    // Zeroing the whole entry first sets the terminator and wipes the rest of a longer old text.
    std::vector<std::uint8_t> stored(entry.nBytes, 0);
    std::copy(text.begin(), text.end(), stored.begin());
    return {ValueRefusal::None, std::move(stored), {}};
}

// The program keeps a checksum true itself; a typed value would only make it wrong.
constexpr const char* kChecksumRefusal =
    TrNoop("Eine Prüfsumme wird berechnet, nicht eingegeben (Bearbeiten › Prüfsummen neu "
           "berechnen)");

std::string HexAddressText(std::uint32_t nAddress) {
    char szText[16];
    // Four digits are the minimum, not the limit: 0x2A becomes 0x002A, while 0x12345 keeps its
    // five digits. The buffer holds "0x", the eight digits of a 32-bit address and the NUL.
    std::snprintf(szText, sizeof szText, "0x%04X", nAddress);
    return szText;
}

std::string ShortestDecimal(double value) {
    char szText[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same double. It
    // writes no NUL, so the string is cut at result.ptr.
    const auto result = std::to_chars(szText, szText + sizeof szText, value);
    return std::string(szText, result.ptr);
}

// The stored number of an entry that holds one (CLayoutEntry::IsNumber).
double RawNumber(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    const std::uint64_t nBits = LoadBits(entry, bytes);
    if (entry.kind == LayoutKind::Float || entry.kind == LayoutKind::Double)
        return IeeeValue(entry, nBits);
    // Sign extension has to come before the conversion to double, or a stored -1 in 16 bits would
    // count as 65535. Whole numbers beyond 2^53 are rounded here, so physical values and limit
    // checks of such entries work on the rounded number.
    if (entry.IsSigned())
        return static_cast<double>(SignExtended(nBits, ValueBits(entry)));
    return static_cast<double>(nBits);
}

bool IsScaled(const CLayoutEntry& entry) {
    return entry.IsNumber() && entry.physical.IsScaled();
}

// Limits hold for whatever reaches the bytes: a physical value, a raw one, a hex text
// or a step.
CLayoutVerdict WithinLimits(const CLayoutEntry& entry, CLayoutVerdict verdict) {
    if (!verdict.Accepted() || !entry.IsNumber() || !entry.physical.HasLimits())
        return verdict;
    // Judges the bytes about to be stored rather than the typed text, so a float is checked after
    // its rounding to 32 bits. For a bit field, verdict.bytes is the whole unit and RawNumber
    // picks the field out of it.
    const double value = PhysicalOfRaw(entry.physical, RawNumber(entry, verdict.bytes));
    if (std::string strFault = PhysicalLimitFault(entry.physical, value); !strFault.empty())
        return Refused(ValueRefusal::OutOfRange, std::move(strFault));
    return verdict;
}

} // namespace

// The same check as WithinLimits, but for bytes already in the image: it reports the fault and
// leaves the value readable. An empty string means there is no fault, or that the entry has no
// limits.
std::string LayoutLimitFault(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    if (!entry.IsNumber() || !entry.physical.HasLimits())
        return {};
    return PhysicalLimitFault(entry.physical,
                              PhysicalOfRaw(entry.physical, RawNumber(entry, bytes)));
}

namespace {

// The raw number is found in floating point and turned into bits according to the entry's kind.
// The casts to an integer are undefined for a double outside the target's range, so they rely on
// the range from RawRangeOf and on the two clamps at the upper ends.
CLayoutVerdict ReadScaled(const CLayoutEntry& entry, ConstVariableBytes bytes,
                          std::string_view text) {
    const CPhysicalReading reading = ReadPhysicalText(entry.physical, RawRangeOf(entry), text);
    if (!reading.Accepted())
        return Refused(reading.refusal, reading.strReason);
    std::uint64_t nBits = 0;
    if (entry.kind == LayoutKind::Float)
        nBits = std::bit_cast<std::uint32_t>(static_cast<float>(reading.raw));
    else if (entry.kind == LayoutKind::Double)
        nBits = std::bit_cast<std::uint64_t>(reading.raw);
    else if (entry.IsSigned())
        // 2^63 - 1 rounds up to 2^63 as a double, which no int64 holds.
        nBits = (reading.raw >= 9223372036854775807.0
                     ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                     : static_cast<std::uint64_t>(static_cast<std::int64_t>(reading.raw))) &
                Mask(ValueBits(entry));
    else
        // 2^64 - 1 rounds up to 2^64 as a double; the range check let it through.
        nBits = reading.raw >= 18446744073709551615.0 ? ~std::uint64_t{0}
                                                      : static_cast<std::uint64_t>(reading.raw);
    CLayoutVerdict verdict = FromValueVerdict(entry, bytes, {ValueRefusal::None, nBits, {}});
    verdict.strNote = reading.strNote;
    return verdict;
}

// Declared ahead because the public functions below wrap these two in the limit check, while their
// definitions come later in a reopened unnamed namespace.
CLayoutVerdict ReadStoredValueText(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                   std::string_view text);
CLayoutVerdict StepStoredValue(const CLayoutEntry& entry, ConstVariableBytes bytes, int nDirection);

} // namespace

std::optional<double> LayoutPhysicalValue(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    if (!entry.IsNumber())
        return std::nullopt;
    // Entries without scaling come through here as well, so any number has a physical value, but
    // texts and other non-numbers have none.
    return PhysicalOfRaw(entry.physical, RawNumber(entry, bytes));
}

std::optional<std::string> LayoutPhysicalText(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    const std::optional<double> value = LayoutPhysicalValue(entry, bytes);
    if (!value)
        return std::nullopt;
    return PhysicalNumberText(entry.physical, *value, entry.kind == LayoutKind::Float);
}

CLayoutVerdict ReadLayoutValueText(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                   std::string_view text) {
    // For a scaled entry the text means the physical value, so it must not reach the raw reader:
    // with a factor of 0.1, "10" stands for the raw number 100. ReadLayoutRawText is the way to
    // type the stored number itself.
    if (IsScaled(entry))
        return ReadScaled(entry, bytes, text);
    return WithinLimits(entry, ReadStoredValueText(entry, bytes, text));
}

CLayoutVerdict ReadLayoutRawText(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                 std::string_view text) {
    return WithinLimits(entry, ReadStoredValueText(entry, bytes, text));
}

// Steps the stored number by 1 even where the entry is scaled, so the physical value moves by one
// raw step; the limits are then checked on the result.
CLayoutVerdict StepLayoutValue(const CLayoutEntry& entry, ConstVariableBytes bytes,
                               int nDirection) {
    return WithinLimits(entry, StepStoredValue(entry, bytes, nDirection));
}

std::string LayoutFieldLabel(const CLayoutEntry& entry) {
    // Keeps what follows the last dot: "cfg.flags.mode" becomes "mode". A name without a dot is
    // its own label.
    const std::size_t nDot = entry.strName.find_last_of('.');
    return nDot == std::string::npos ? entry.strName : entry.strName.substr(nDot + 1);
}

std::string LayoutValueText(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    // Asked before the switch, so a scaled bit field or float shows its physical value and not the
    // stored number.
    if (IsScaled(entry))
        return PhysicalValueText(entry.physical,
                                 PhysicalOfRaw(entry.physical, RawNumber(entry, bytes)),
                                 entry.kind == LayoutKind::Float);
    switch (entry.kind) {
    case LayoutKind::Text:
        return TextShown(entry, bytes);
    case LayoutKind::Float:
        return FloatText(std::bit_cast<float>(static_cast<std::uint32_t>(LoadBits(entry, bytes))));
    case LayoutKind::Double:
        return FloatText(std::bit_cast<double>(LoadBits(entry, bytes)));
    case LayoutKind::Enum:
    case LayoutKind::BitField: {
        // A bit field of an enumeration carries its enumerators, as an enumeration does.
        const std::uint64_t nBits = LoadBits(entry, bytes);
        if (const CLayoutEnumerator* pEnumerator = EnumeratorOf(entry, nBits))
            return pEnumerator->strName;
        return IntegerText(entry, nBits);
    }
    case LayoutKind::Int:
    case LayoutKind::Uint:
    case LayoutKind::Bool:
    case LayoutKind::Checksum:
        break;
    }
    return IntegerText(entry, LoadBits(entry, bytes));
}

std::string LayoutUnitText(std::span<const CLayoutEntry* const> fields, ConstVariableBytes bytes) {
    std::string text;
    // Appended piece by piece: a literal before a temporary string makes GCC 12 warn of
    // an overlap that cannot happen.
    for (const CLayoutEntry* pField : fields) {
        if (!text.empty())
            text += ' ';
        text += LayoutFieldLabel(*pField);
        text += '=';
        text += LayoutValueText(*pField, bytes);
    }
    return text;
}

// The flag beside the text tells whether a double can hold the value exactly. It is false for the
// hex digits of a text, for infinity and NaN, and for whole numbers beyond 2^53. A text entry
// gives all its bytes, including those behind the first NUL that LayoutValueText leaves out.
CLayoutRaw LayoutRawValue(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    if (entry.kind == LayoutKind::Text) {
        std::string strHex;
        for (std::size_t i = 0; i < entry.nBytes; ++i) {
            const std::uint8_t nByte = ByteAt(bytes, i);
            strHex += kUpperHexDigits[nByte >> 4];
            strHex += kUpperHexDigits[nByte & 0xF];
        }
        return {strHex, false};
    }
    const std::uint64_t nBits = LoadBits(entry, bytes);
    if (entry.kind == LayoutKind::Float || entry.kind == LayoutKind::Double) {
        const double value = IeeeValue(entry, nBits);
        if (!std::isfinite(value))
            return {FloatText(value), false};
        // A float is widened to double first, so its digits are those of the double: a stored
        // float 0.1 gives 0.10000000149011612.
        return {ShortestDecimal(value), true};
    }
    // Doubles hold every whole number up to 2^53 exactly, and not all beyond.
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    if (entry.IsSigned()) {
        const std::int64_t nValue = SignExtended(nBits, ValueBits(entry));
        // Negating in unsigned arithmetic is defined for every value, whereas -nValue would
        // overflow for the smallest int64, whose magnitude is 2^63.
        const std::uint64_t nMagnitude = nValue < 0 ? 0 - static_cast<std::uint64_t>(nValue)
                                                    : static_cast<std::uint64_t>(nValue);
        return {std::to_string(nValue), nMagnitude <= kExactLimit};
    }
    return {std::to_string(nBits), nBits <= kExactLimit};
}

namespace {

CLayoutVerdict ReadStoredValueText(const CLayoutEntry& entry, ConstVariableBytes bytes,
                                   std::string_view text) {
    switch (entry.kind) {
    case LayoutKind::Checksum:
        return Refused(ValueRefusal::UnknownType, Tr(kChecksumRefusal));
    case LayoutKind::Text:
        return ReadText(entry, text);
    case LayoutKind::Bool:
        return ReadBool(entry, text);
    case LayoutKind::Enum:
        if (text.empty())
            return Refused(ValueRefusal::Empty, Tr("Kein Wert angegeben"));
        return ReadEnumeration(entry, bytes, text);
    case LayoutKind::Float:
    case LayoutKind::Double:
        return FromValueVerdict(entry, bytes, ReadValueText(IeeeDescriptor(entry), kColDez, text));
    case LayoutKind::BitField:
        // A bit field without enumerators is read as a plain whole number of its own width. An
        // empty text goes that way too, so it is not refused as an unknown name.
        if (!entry.enumerators.empty() && !text.empty())
            return ReadEnumeration(entry, bytes, text);
        break;
    case LayoutKind::Int:
    case LayoutKind::Uint:
        break;
    }
    return FromValueVerdict(
        entry, bytes,
        ReadWholeNumberText(text, static_cast<int>(ValueBits(entry)), entry.IsSigned()));
}

} // namespace

// Bit fields have no cell of their own because they share their storage, and more than 8 bytes
// would not fit the one integer that LoadUnit and StoreUnit work with.
bool LayoutHasHexCell(const CLayoutEntry& entry) {
    return entry.kind != LayoutKind::Text && entry.kind != LayoutKind::BitField &&
           entry.nBytes >= 1 && entry.nBytes <= 8;
}

std::optional<std::string> LayoutHexText(const CLayoutEntry& entry, ConstVariableBytes bytes) {
    if (!LayoutHasHexCell(entry))
        return std::nullopt;
    std::string text = UpperHexText(LoadUnit(entry, bytes));
    // Every digit of the storage, as the byte cell shows its two.
    if (text.size() < 2 * entry.nBytes)
        text.insert(0, 2 * entry.nBytes - text.size(), '0');
    return text;
}

// Needs no current bytes, since an entry with a hex cell owns its whole storage and all of it is
// rewritten.
CLayoutVerdict ReadLayoutHexText(const CLayoutEntry& entry, std::string_view text) {
    if (!LayoutHasHexCell(entry))
        return Refused(ValueRefusal::UnknownType, Tr("Dieser Wert nimmt keine Hexadezimalzahl"));
    if (entry.kind == LayoutKind::Checksum)
        return Refused(ValueRefusal::UnknownType, Tr(kChecksumRefusal));
    const CValueVerdict verdict =
        ReadHexWholeNumberText(text, static_cast<int>(entry.nBytes), entry.IsSigned());
    if (!verdict.Accepted())
        return Refused(verdict.refusal, verdict.strReason);
    return WithinLimits(entry, {ValueRefusal::None, StoreUnit(entry, verdict.nBits), {}});
}

// Reads what LayoutUnitText writes, such as "mode=2 current=10 mA". Fields not named keep their
// bits, and a field named twice takes the later value. The first refusal ends the reading and no
// bytes are returned, so a unit is never half changed. The fields must belong to one storage unit,
// whose size is taken from the first.
CLayoutVerdict ReadLayoutUnitText(std::span<const CLayoutEntry* const> fields,
                                  ConstVariableBytes bytes, std::string_view text) {
    if (fields.empty())
        return Refused(ValueRefusal::UnknownType, Tr("Keine Bitfelder an dieser Stelle"));
    // A working copy of exactly one unit, padded with 0xFF where the image is shorter, so that the
    // changes of several fields can add up in it.
    std::vector<std::uint8_t> unit(
        bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), fields.front()->nBytes));
    unit.resize(fields.front()->nBytes, 0xFF);
    bool bAny = false;
    std::string strNote;
    while (!text.empty()) {
        const std::size_t nStart = text.find_first_not_of(' ');
        if (nStart == std::string_view::npos)
            break;
        text.remove_prefix(nStart);
        std::size_t nEnd = std::min(text.find(' '), text.size());
        // A word without "=" belongs to the value before it: "current=10 mA" with the
        // unit a scaled field shows.
        while (nEnd < text.size()) {
            // Looks one word ahead: in "current=10 mA gain=1", "mA" has no "=" and extends the
            // pair to "current=10 mA", while "gain=1" ends it. This also keeps enumerator names
            // with spaces whole, though a value containing "=" after a space would be taken for a
            // new pair.
            const std::size_t nNext = text.find_first_not_of(' ', nEnd);
            if (nNext == std::string_view::npos)
                break;
            const std::size_t nWordEnd = std::min(text.find(' ', nNext), text.size());
            if (text.substr(nNext, nWordEnd - nNext).find('=') != std::string_view::npos)
                break;
            nEnd = nWordEnd;
        }
        const std::string_view pair = text.substr(0, nEnd);
        text.remove_prefix(nEnd);
        const std::size_t nEquals = pair.find('=');
        if (nEquals == std::string_view::npos)
            return Refused(ValueRefusal::NoNumber,
                           Filled(Tr("{0} hat nicht die Form Name=Wert"), {QuotedTyping(pair)}));
        const std::string strName = Windows1252ToUtf8(pair.substr(0, nEquals));
        const CLayoutEntry* pField = nullptr;
        // Accepts the short label as well as the full name, so the shown text can be typed back
        // and a full name can still be given.
        for (const CLayoutEntry* pCandidate : fields)
            if (LayoutFieldLabel(*pCandidate) == strName || pCandidate->strName == strName)
                pField = pCandidate;
        if (!pField)
            return Refused(ValueRefusal::NoNumber,
                           Filled(Tr("{0} ist kein Bitfeld dieser Speichereinheit"),
                                  {QuotedTyping(pair.substr(0, nEquals))}));
        const CLayoutVerdict verdict = ReadLayoutValueText(*pField, unit, pair.substr(nEquals + 1));
        if (!verdict.Accepted())
            return Refused(verdict.refusal, LayoutFieldLabel(*pField) + ": " + verdict.strReason);
        // The next field must be read against this result; going back to the original bytes would
        // undo the fields already taken.
        unit = verdict.bytes;
        bAny = true;
        if (!verdict.strNote.empty())
            strNote +=
                (strNote.empty() ? "" : "; ") + LayoutFieldLabel(*pField) + ": " + verdict.strNote;
    }
    // A text of nothing but spaces leaves the loop without a pair and is refused as empty instead
    // of being accepted as no change.
    if (!bAny)
        return Refused(ValueRefusal::Empty, Tr("Kein Wert angegeben"));
    CLayoutVerdict accepted(ValueRefusal::None, std::move(unit), {});
    accepted.strNote = std::move(strNote);
    return accepted;
}

namespace {

CLayoutVerdict StepStoredValue(const CLayoutEntry& entry, ConstVariableBytes bytes,
                               int nDirection) {
    const std::string strStep = nDirection > 0 ? " + 1" : " - 1";
    switch (entry.kind) {
    case LayoutKind::Checksum:
        return Refused(ValueRefusal::UnknownType, Tr(kChecksumRefusal));
    case LayoutKind::Text:
        return Refused(ValueRefusal::NoNumber, Tr("Ein Text lässt sich nicht um 1 ändern"));
    case LayoutKind::Bool:
        return Refused(ValueRefusal::NoNumber,
                       Tr("Ein Wahrheitswert lässt sich nicht um 1 ändern"));
    case LayoutKind::Float:
    case LayoutKind::Double: {
        // Copied into a buffer of 8 bytes, the size of a double, so that StepValue gets the same
        // length however short the given span is.
        std::vector<std::uint8_t> own(bytes.begin(),
                                      bytes.begin() + std::min<std::size_t>(bytes.size(), 8));
        own.resize(8, 0xFF);
        return FromValueVerdict(entry, bytes, StepValue(IeeeDescriptor(entry), own, nDirection));
    }
    case LayoutKind::Int:
    case LayoutKind::Uint:
    case LayoutKind::Enum:
    case LayoutKind::BitField:
        break;
    }
    // The step moves the number, not the choice: an enumeration goes from 3 to 4 even if 4 has no
    // name. A bit field steps within its own width, so 3 bits end at 7.
    const unsigned nWidth = ValueBits(entry);
    const std::uint64_t nBits = LoadBits(entry, bytes);
    const std::string strType = WholeNumberTypeText(static_cast<int>(nWidth), entry.IsSigned());
    if (entry.IsSigned()) {
        const std::int64_t nValue = SignExtended(nBits, nWidth);
        // With 8 bits the mask 0xFF shifted right gives 127, and -nMax - 1 gives -128. The limits
        // are tested before stepping, because adding 1 to the largest int64 would overflow.
        const auto nMax = static_cast<std::int64_t>(Mask(nWidth) >> 1);
        const bool bOut = nDirection > 0 ? nValue == nMax : nValue == -nMax - 1;
        if (bOut)
            return Refused(
                ValueRefusal::OutOfRange,
                StepBeyondText(std::to_string(nValue) + strStep, strType,
                               ValueRangeText(std::to_string(-nMax - 1), std::to_string(nMax))));
        const std::int64_t nStepped = nValue + (nDirection > 0 ? 1 : -1);
        return FromValueVerdict(
            entry, bytes,
            {ValueRefusal::None, static_cast<std::uint64_t>(nStepped) & Mask(nWidth), {}});
    }
    const bool bOut = nDirection > 0 ? nBits == Mask(nWidth) : nBits == 0;
    if (bOut)
        return Refused(ValueRefusal::OutOfRange,
                       StepBeyondText(std::to_string(nBits) + strStep, strType,
                                      ValueRangeText("0", std::to_string(Mask(nWidth)))));
    // The check above rules out wrapping at both ends, so the stepped bits still fit the width
    // without a mask.
    return FromValueVerdict(entry, bytes,
                            {ValueRefusal::None, nDirection > 0 ? nBits + 1 : nBits - 1, {}});
}

} // namespace

std::string LayoutTypeText(std::span<const CLayoutEntry* const> entries) {
    if (entries.empty())
        return {};
    // Only the first entry is described: bit fields of one unit share its size and byte order, so
    // the list stands for a single storage place.
    const CLayoutEntry& entry = *entries.front();
    const std::string strBits = std::to_string(entry.nBytes * 8);
    std::string text;
    switch (entry.kind) {
    case LayoutKind::Int:
    case LayoutKind::Uint:
        text = WholeNumberTypeText(static_cast<int>(entry.nBytes * 8), entry.IsSigned());
        break;
    case LayoutKind::Float:
        text = "float";
        break;
    case LayoutKind::Double:
        text = "double";
        break;
    case LayoutKind::Bool:
        text = "bool";
        break;
    case LayoutKind::Enum:
        text = Filled(Tr("Aufzählung, {0} Bit"), {strBits});
        break;
    case LayoutKind::BitField:
        text = Filled(Tr("Bitfelder in {0} Bit"), {strBits});
        break;
    case LayoutKind::Checksum:
        text = entry.checksum ? Filled(Tr("Prüfsumme {0}, {1} Bit, über {2} bis {3}"),
                                       {entry.checksum->algorithm.Name(), strBits,
                                        HexAddressText(entry.checksum->nFrom),
                                        HexAddressText(entry.checksum->nTo)})
                              : Filled(Tr("Prüfsumme {0}, {1} Bit"), {"", strBits});
        break;
    case LayoutKind::Text:
        // A text has no byte order to speak of.
        return Filled(Tr("Text, {0} Bytes"), {std::to_string(entry.nBytes)});
    }
    // A single byte has no order to name. A two-byte bit field unit therefore ends in its byte
    // order, while a one-byte bool stays plain "bool".
    if (entry.nBytes > 1)
        text += entry.bLittleEndian ? ", Little Endian" : ", Big Endian";
    return text;
}
