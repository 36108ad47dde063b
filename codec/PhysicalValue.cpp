#include "codec/PhysicalValue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "codec/VariableCodec.h"
#include "platform/Windows1252.h"

namespace {

// How close to half a raw step a quotient counts as the tie itself: a decimal typed
// value divided by a decimal factor misses it by the binary rounding of both.
constexpr double kTieTolerance = 1e-9;

std::string ShortestText(double value) {
    char szText[32];
    const auto result = std::to_chars(szText, szText + sizeof szText, value);
    return std::string(szText, result.ptr);
}

std::string WithUnit(const CLayoutPhysical& physical, std::string strNumber) {
    return physical.strUnit.empty() ? strNumber : strNumber + " " + physical.strUnit;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The nearest whole raw value; a tie goes away from zero.
double NearestWhole(double exact) {
    const double whole = std::trunc(exact);
    if (std::fabs(std::fabs(exact - whole) - 0.5) < kTieTolerance)
        return whole + std::copysign(1.0, exact);
    return std::round(exact);
}

CPhysicalReading Refused(ValueRefusal refusal, std::string strReason) {
    CPhysicalReading reading;
    reading.refusal = refusal;
    reading.strReason = std::move(strReason);
    return reading;
}

} // namespace

double PhysicalOfRaw(const CLayoutPhysical& physical, double raw) {
    return raw * physical.Factor() + physical.Offset();
}

std::string PhysicalNumberText(const CLayoutPhysical& physical, double value, bool bFloat) {
    if (!std::isfinite(value))
        return FloatText(value);
    if (physical.digits) {
        char szText[400];
        const auto result =
            std::to_chars(szText, szText + sizeof szText, value, std::chars_format::fixed,
                          static_cast<int>(*physical.digits));
        std::string text(szText, result.ptr);
        // A value that rounds to zero shows no sign.
        if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
            text.erase(0, 1);
        return text;
    }
    if (physical.Factor() == 1 && physical.Offset() == 0)
        return bFloat ? FloatText(static_cast<float>(value)) : FloatText(value);
    return RoundedFloatText(value, bFloat ? 7 : 15);
}

std::string PhysicalValueText(const CLayoutPhysical& physical, double value, bool bFloat) {
    return WithUnit(physical, PhysicalNumberText(physical, value, bFloat));
}

std::string PhysicalLimitsText(const CLayoutPhysical& physical) {
    if (physical.min && physical.max)
        return ShortestText(*physical.min) + " bis " +
               WithUnit(physical, ShortestText(*physical.max));
    if (physical.min)
        return "ab " + WithUnit(physical, ShortestText(*physical.min));
    if (physical.max)
        return "bis " + WithUnit(physical, ShortestText(*physical.max));
    return {};
}

std::string PhysicalLimitFault(const CLayoutPhysical& physical, double value) {
    if (physical.min && value < *physical.min)
        return WithUnit(physical, ShortestText(value)) + " liegt unter dem Mindestwert " +
               WithUnit(physical, ShortestText(*physical.min));
    if (physical.max && value > *physical.max)
        return WithUnit(physical, ShortestText(value)) + " liegt über dem Höchstwert " +
               WithUnit(physical, ShortestText(*physical.max));
    return {};
}

CPhysicalReading ReadPhysicalText(const CLayoutPhysical& physical, const CRawRange& range,
                                  std::string_view text) {
    const std::string strUtf8 = Windows1252ToUtf8(text);
    std::string_view number = Trimmed(strUtf8);
    if (number.empty())
        return Refused(ValueRefusal::Empty, "Kein Wert angegeben");
    if (!physical.strUnit.empty() && number.size() > physical.strUnit.size() &&
        number.ends_with(physical.strUnit))
        number = Trimmed(number.substr(0, number.size() - physical.strUnit.size()));
    const FloatTextBits parsed = ParseFloatText(number, 8);
    const double typed = std::bit_cast<double>(parsed.nBits);
    if (parsed.status != FloatTextStatus::Ok || !std::isfinite(typed))
        return Refused(ValueRefusal::NoNumber,
                       QuotedTyping(text) + " ist kein Wert" +
                           (physical.strUnit.empty() ? "" : " in " + physical.strUnit));
    if (std::string strFault = PhysicalLimitFault(physical, typed); !strFault.empty())
        return Refused(ValueRefusal::OutOfRange, std::move(strFault));
    const double exact = (typed - physical.Offset()) / physical.Factor();
    const double raw = range.bWhole ? NearestWhole(exact) : exact;
    if (!std::isfinite(raw) || raw < range.lowest || raw > range.highest) {
        double lowest = PhysicalOfRaw(physical, range.lowest);
        double highest = PhysicalOfRaw(physical, range.highest);
        if (lowest > highest)
            std::swap(lowest, highest);
        return Refused(ValueRefusal::OutOfRange, WithUnit(physical, ShortestText(typed)) +
                                                     " passt nicht in den gespeicherten Wert (" +
                                                     PhysicalNumberText(physical, lowest) +
                                                     " bis " +
                                                     PhysicalValueText(physical, highest) + ")");
    }
    const bool bFloat = !range.bWhole && range.highest < 1e39;
    const double stored =
        PhysicalOfRaw(physical, bFloat ? static_cast<double>(static_cast<float>(raw)) : raw);
    // Rounding may carry a value typed at a limit that lies between two raw steps past it.
    if (std::string strFault = PhysicalLimitFault(physical, stored); !strFault.empty())
        return Refused(ValueRefusal::OutOfRange,
                       "gespeichert würde " + PhysicalValueText(physical, stored, bFloat) + "; " +
                           strFault.substr(strFault.find("liegt")));
    CPhysicalReading reading;
    reading.raw = raw;
    const bool bRounded = range.bWhole ? std::fabs(exact - raw) > kTieTolerance
                                       : PhysicalNumberText(physical, stored, bFloat) !=
                                             PhysicalNumberText(physical, typed, bFloat);
    if (bRounded)
        reading.strNote = "gespeichert als " + PhysicalValueText(physical, stored, bFloat);
    return reading;
}
