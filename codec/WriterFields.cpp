#include "codec/WriterFields.h"

#include "codec/VariableCodec.h"
#include "document/VariableDescriptor.h"
#include "platform/Translation.h"

namespace {

// The comparison is unsigned, so a negative decimal size ends at the upper limit: -1 arrives as
// 4294967295 and becomes kEepromBytes.
std::int32_t ClampedImageSize(std::uint32_t nValue) {
    return static_cast<std::int32_t>(
        nValue <= static_cast<std::uint32_t>(kEepromBytes) ? nValue : kEepromBytes);
}

} // namespace

std::optional<WriterSettings> ApplyWriterField(WriterField field, std::string_view text,
                                               const WriterSettings& settings) {
    WriterSettings changed = settings;
    switch (field) {
    case WriterField::SizeDecimal: {
        const std::int32_t nValue = ParseSignedDecimal(text);
        // ParseSignedDecimal also answers 0 for text it cannot read, so a typed 0 cannot be told
        // from a failure and both leave the size alone.
        if (nValue == 0 || nValue == settings.nImageSize)
            return std::nullopt;
        changed.nImageSize = ClampedImageSize(static_cast<std::uint32_t>(nValue));
        return changed;
    }
    case WriterField::SizeHex: {
        if (text.empty())
            return std::nullopt;
        const std::uint32_t nValue = ParseHexDigits(text);
        // Unlike in the decimal field, 0 is a value here: "0" sets the size to 0. The comparison
        // uses the value before the clamp.
        if (nValue == static_cast<std::uint32_t>(settings.nImageSize))
            return std::nullopt;
        changed.nImageSize = ClampedImageSize(nValue);
        return changed;
    }
    case WriterField::StartDecimal: {
        const auto nValue = static_cast<std::uint32_t>(ParseSignedDecimal(text));
        if (nValue == 0 || nValue == settings.nStartAddress)
            return std::nullopt;
        changed.nStartAddress = nValue;
        return changed;
    }
    case WriterField::StartHex: {
        if (text.empty())
            return std::nullopt;
        const std::uint32_t nValue = ParseHexDigits(text);
        if (nValue == settings.nStartAddress)
            return std::nullopt;
        changed.nStartAddress = nValue;
        return changed;
    }
    }
    return std::nullopt;
}

std::optional<std::string> WriterFieldRefusal(WriterField field, std::string_view text) {
    if (text.empty())
        return Tr("Kein Wert angegeben");
    const bool bDecimal = field == WriterField::SizeDecimal || field == WriterField::StartDecimal;
    bool bNumber = false;
    if (bDecimal) {
        const std::size_t nFirst = text.find_first_not_of(' ');
        std::size_t nDigit = nFirst == std::string_view::npos ? text.size() : nFirst;
        if (nDigit < text.size() && text[nDigit] == '-')
            ++nDigit;
        bNumber = nDigit < text.size() && text[nDigit] >= '0' && text[nDigit] <= '9';
    } else {
        bNumber = text.find_first_of("0123456789abcdefABCDEF") != std::string_view::npos;
    }
    if (bNumber)
        return std::nullopt;
    return Filled(bDecimal ? Tr("„{0}“ ist keine Dezimalzahl")
                           : Tr("„{0}“ ist keine Hexadezimalzahl"),
                  {text.substr(0, 40)});
}
