/*
 * Puts a headline and its reason on two lines, the reason turned into a sentence: "datei fehlt"
 * comes out as "Datei fehlt."
 */
#include "document/FailureMessage.h"

#include <array>
#include <utility>

namespace {

// The lower-case letters a German reason may begin with, and their capitals, in UTF-8.
constexpr auto kCapitals = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"ä", "Ä"},
    {"ö", "Ö"},
    {"ü", "Ü"},
});

std::string AsSentence(std::string_view strReason) {
    std::string text(strReason);
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    // An umlaut is two bytes in UTF-8, so the test on one char above misses it.
    for (const auto& [strSmall, strCapital] : kCapitals)
        if (text.starts_with(strSmall))
            text.replace(0, strSmall.size(), strCapital);
    // An empty reason stays empty.
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

} // namespace

std::string FailureMessage(std::string_view strHeadline, std::string_view strReason) {
    return std::string(strHeadline) + "\n" + AsSentence(strReason);
}
