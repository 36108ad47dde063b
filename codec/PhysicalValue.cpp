#include "codec/PhysicalValue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "codec/VariableCodec.h"
#include "platform/Translation.h"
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

// The limit a value breaks: the pattern that says so, with the value as {0} and the limit
// as {1}; null when it keeps both. The stored value of a rounded typing has its own
// words, since the user typed another number.
const char* BrokenLimitPattern(const CLayoutPhysical& physical, double value, bool bStored,
                               double& limit) {
    if (physical.min && value < *physical.min) {
        limit = *physical.min;
        return bStored ? Tr("gespeichert würde {0}; liegt unter dem Mindestwert {1}")
                       : Tr("{0} liegt unter dem Mindestwert {1}");
    }
    if (physical.max && value > *physical.max) {
        limit = *physical.max;
        return bStored ? Tr("gespeichert würde {0}; liegt über dem Höchstwert {1}")
                       : Tr("{0} liegt über dem Höchstwert {1}");
    }
    return nullptr;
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
        return ValueRangeText(ShortestText(*physical.min),
                              WithUnit(physical, ShortestText(*physical.max)));
    if (physical.min)
        return Filled(Tr("ab {0}"), {WithUnit(physical, ShortestText(*physical.min))});
    if (physical.max)
        return Filled(Tr("bis {0}"), {WithUnit(physical, ShortestText(*physical.max))});
    return {};
}

std::string PhysicalLimitFault(const CLayoutPhysical& physical, double value) {
    double limit = 0;
    const char* pszPattern = BrokenLimitPattern(physical, value, false, limit);
    if (!pszPattern)
        return {};
    return Filled(pszPattern, {WithUnit(physical, ShortestText(value)),
                               WithUnit(physical, ShortestText(limit))});
}

CPhysicalReading ReadPhysicalText(const CLayoutPhysical& physical, const CRawRange& range,
                                  std::string_view text) {
    const std::string strUtf8 = Windows1252ToUtf8(text);
    std::string_view number = Trimmed(strUtf8);
    if (number.empty())
        return Refused(ValueRefusal::Empty, Tr("Kein Wert angegeben"));
    if (!physical.strUnit.empty() && number.size() > physical.strUnit.size() &&
        number.ends_with(physical.strUnit))
        number = Trimmed(number.substr(0, number.size() - physical.strUnit.size()));
    const FloatTextBits parsed = ParseFloatText(number, 8);
    const double typed = std::bit_cast<double>(parsed.nBits);
    if (parsed.status != FloatTextStatus::Ok || !std::isfinite(typed))
        return Refused(
            ValueRefusal::NoNumber,
            physical.strUnit.empty()
                ? Filled(Tr("{0} ist kein Wert"), {QuotedTyping(text)})
                : Filled(Tr("{0} ist kein Wert in {1}"), {QuotedTyping(text), physical.strUnit}));
    if (std::string strFault = PhysicalLimitFault(physical, typed); !strFault.empty())
        return Refused(ValueRefusal::OutOfRange, std::move(strFault));
    const double exact = (typed - physical.Offset()) / physical.Factor();
    const double raw = range.bWhole ? NearestWhole(exact) : exact;
    if (!std::isfinite(raw) || raw < range.lowest || raw > range.highest) {
        double lowest = PhysicalOfRaw(physical, range.lowest);
        double highest = PhysicalOfRaw(physical, range.highest);
        if (lowest > highest)
            std::swap(lowest, highest);
        return Refused(ValueRefusal::OutOfRange,
                       Filled(Tr("{0} passt nicht in den gespeicherten Wert ({1})"),
                              {WithUnit(physical, ShortestText(typed)),
                               ValueRangeText(PhysicalNumberText(physical, lowest),
                                              PhysicalValueText(physical, highest))}));
    }
    const bool bFloat = !range.bWhole && range.highest < 1e39;
    const double stored =
        PhysicalOfRaw(physical, bFloat ? static_cast<double>(static_cast<float>(raw)) : raw);
    // Rounding may carry a value typed at a limit that lies between two raw steps past it.
    double limit = 0;
    if (const char* pszPattern = BrokenLimitPattern(physical, stored, true, limit))
        return Refused(ValueRefusal::OutOfRange,
                       Filled(pszPattern, {PhysicalValueText(physical, stored, bFloat),
                                           WithUnit(physical, ShortestText(limit))}));
    CPhysicalReading reading;
    reading.raw = raw;
    const bool bRounded = range.bWhole ? std::fabs(exact - raw) > kTieTolerance
                                       : PhysicalNumberText(physical, stored, bFloat) !=
                                             PhysicalNumberText(physical, typed, bFloat);
    if (bRounded)
        reading.strNote =
            Filled(Tr("gespeichert als {0}"), {PhysicalValueText(physical, stored, bFloat)});
    return reading;
}
