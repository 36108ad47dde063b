/*
 * Splits a pattern once into literal and field segments, then builds a name from them for each
 * output. ParseOutputNamePattern produces the segments, and Fill walks them in order, asking the
 * caller's function for each field except "n". Each value passes OutputNameValueProblem before it
 * joins the name. Slashes in the literal text stay as they are, so the pattern chooses the folders
 * and a value cannot add one.
 */
#include "document/OutputNamePattern.h"

#include "platform/Translation.h"

namespace {

// The caller tries each byte in turn, so a continuation byte must not count by itself: U+0100 is
// C4 80 and passes, while C2 80 is caught at its C2.
bool IsControlCharacter(std::string_view text, std::size_t i) {
    // Where plain char is signed, bytes from 0x80 on are negative and would pass for values below
    // 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F)
        return true;
    // U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
    return c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

} // namespace

std::vector<std::string> COutputNamePattern::FieldNames() const {
    std::vector<std::string> names;
    // A field used twice in the pattern is listed twice.
    for (const Segment& segment : m_segments)
        if (segment.bField && segment.strText != "n")
            names.push_back(segment.strText);
    return names;
}

std::optional<std::string> COutputNamePattern::Fill(
    std::size_t nNumber,
    const std::function<std::optional<std::string>(std::string_view)>& fieldValue,
    std::string& strReason) const {
    std::string name;
    for (const Segment& segment : m_segments) {
        if (!segment.bField) {
            name += segment.strText;
            continue;
        }
        // "n" is settled before fieldValue is asked, so a variable of that name cannot be reached
        // from a pattern.
        std::optional<std::string> value = segment.strText == "n"
                                               ? std::optional(std::to_string(nNumber))
                                               : fieldValue(segment.strText);
        if (!value) {
            strReason = Filled(Tr("{0} ist keine Variable"), {"{" + segment.strText + "}"});
            return std::nullopt;
        }
        // Checked before the padding; otherwise an empty value in a field with a width would turn
        // into a run of zeros.
        if (const std::optional<std::string> problem = OutputNameValueProblem(*value)) {
            strReason = Filled(Tr("{0} hat den Wert „{1}“: {2}"),
                               {"{" + segment.strText + "}", *value, *problem});
            return std::nullopt;
        }
        // The width is a minimum in bytes: with {n:05}, 42 becomes 00042 and 123456 stays whole.
        if (value->size() < segment.nWidth)
            name.append(segment.nWidth - value->size(), '0');
        name += *value;
    }
    return name;
}

COutputNamePatternResult ParseOutputNamePattern(std::string_view text) {
    COutputNamePatternResult result;
    // Segments found before the fault stay in the pattern, so only bOk tells whether it is
    // complete.
    const auto fail = [&](std::string strReason) {
        result.bOk = false;
        result.strReason = std::move(strReason);
        return result;
    };
    std::string literal;
    // Empty literals are not stored: "{a}{b}" gives two segments. The clear puts the moved-from
    // string back into a known state.
    const auto endLiteral = [&] {
        if (!literal.empty())
            result.pattern.m_segments.push_back({false, std::move(literal), 0});
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces come before the field syntax, so "{{n}}" gives the literal text {n}.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            literal += c;
            ++i;
            continue;
        }
        if (c == '}')
            return fail(Tr("„}“ ohne „{“ davor; eine Klammer selbst schreibt sich „}}“"));
        if (c != '{') {
            literal += c;
            continue;
        }
        const std::size_t nClose = text.find('}', i);
        if (nClose == std::string_view::npos)
            return fail(Tr("„{“ ohne „}“ danach; eine Klammer selbst schreibt sich „{{“"));
        std::string_view field = text.substr(i + 1, nClose - i - 1);
        std::size_t nWidth = 0;
        // The last colon starts the width, so "{a:b:03}" is the field "a:b" with width 3.
        if (const std::size_t nColon = field.rfind(':'); nColon != std::string_view::npos) {
            const std::string_view width = field.substr(nColon + 1);
            // A zero and one or two more digits limit the width to 99, so stoi below cannot throw.
            if (width.size() < 2 || width.size() > 3 || width[0] != '0' ||
                width.find_first_not_of("0123456789") != std::string_view::npos)
                return fail(Filled(Tr("{0}: nach dem Doppelpunkt kommt 0 und die Breite, etwa "
                                      "{n:05}"),
                                   {std::string("{").append(field).append("}")}));
            nWidth = static_cast<std::size_t>(std::stoi(std::string(width.substr(1))));
            field = field.substr(0, nColon);
        }
        // Tested after the width is cut off, so "{:05}" is refused as well.
        if (field.empty())
            return fail(Tr("{} nennt keine Variable; {n} ist die laufende Nummer"));
        endLiteral();
        result.pattern.m_segments.push_back({true, std::string(field), nWidth});
        // Continues from the closing brace; the loop's own step then moves past it.
        i = nClose;
    }
    endLiteral();
    if (text.empty() || text.back() == '/')
        return fail(Tr("das Muster nennt keine Datei"));
    return result;
}

std::optional<std::string> OutputNameValueProblem(std::string_view value) {
    if (value.empty())
        return Tr("ein leerer Wert ergibt keinen Namen");
    if (value == "." || value == "..")
        return Tr("„.“ und „..“ nennen einen Ordner");
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '/')
            return Tr("ein „/“ führte in einen anderen Ordner");
        if (IsControlCharacter(value, i))
            return Tr("Steuerzeichen gehören in keinen Dateinamen");
    }
    return std::nullopt;
}
