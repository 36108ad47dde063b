/*
 * Translates messages with the German text itself as the key, and picks the message language from
 * environment variables. A caller settles the language with LanguageOfEnvironment and
 * SetMessageLanguage; both Tr overloads then read that shared atomic setting and, for English,
 * search one table built from the embedded JSON catalogues. A text without an entry comes back in
 * German, so a gap in the catalogues never loses a message. Filled is independent of the language
 * and puts values into numbered places.
 */
#include "platform/Translation.h"

#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

// Generated from translations/core/*.json at configure time: each file's text.
extern const char* const kEnglishCatalogues[];
extern const std::size_t kEnglishCatalogueCount;

namespace {

std::atomic<MessageLanguage> g_language{MessageLanguage::German};

bool IsEmpty(const char* psz) {
    return psz == nullptr || *psz == '\0';
}

bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// The catalogue is read once, when the first English text is asked for: a German run
// never parses it.
class CEnglishCatalogue {
public:
    CEnglishCatalogue() {
        for (std::size_t i = 0; i < kEnglishCatalogueCount; ++i) {
            // With exceptions turned off, a syntax error yields a discarded value, which the
            // object test below rejects.
            const auto catalogue = nlohmann::json::parse(kEnglishCatalogues[i], nullptr, false);
            if (!catalogue.is_object())
                continue; // the translation check names a damaged file; here German stays
            // Empty or non-string entries are left out, so Tr falls back to German for them.
            // emplace keeps the first entry when two catalogues share a key.
            for (const auto& [german, english] : catalogue.items())
                if (english.is_string() && !english.get_ref<const std::string&>().empty())
                    m_english.emplace(german, english.get<std::string>());
        }
    }

    // The pointer stays valid because the map is not changed after construction and its one
    // instance is static.
    const char* Find(std::string_view german) const {
        const auto found = m_english.find(std::string(german));
        return found == m_english.end() ? nullptr : found->second.c_str();
    }

private:
    std::unordered_map<std::string, std::string> m_english;
};

const CEnglishCatalogue& EnglishCatalogue() {
    static const CEnglishCatalogue catalogue;
    return catalogue;
}

} // namespace

// The name must end or be followed by a separator: "en_GB" and "en-US" are English, "eng" is
// unknown. An unknown code returns German with bKnown false.
MessageLanguage LanguageOfCode(std::string_view code, bool& bKnown) {
    const auto isCode = [&](std::string_view language) {
        return code.starts_with(language) &&
               (code.size() == language.size() || code[language.size()] == '_' ||
                code[language.size()] == '.' || code[language.size()] == '@' ||
                code[language.size()] == '-');
    };
    bKnown = isCode("en") || isCode("de");
    return isCode("en") ? MessageLanguage::English : MessageLanguage::German;
}

MessageLanguage LanguageOfEnvironment(const EnvironmentLookup& lookup) {
    bool bKnown = false;
    if (const char* pszChosen = lookup("QUARNELSTONE_LANG"); !IsEmpty(pszChosen)) {
        const MessageLanguage chosen = LanguageOfCode(pszChosen, bKnown);
        if (bKnown)
            return chosen;
    }
    // The first variable that is set and not empty decides alone: LC_ALL=fr_FR hides LANG=en_US,
    // and the result is German unless LANGUAGE names a known language.
    const char* pszLocale = nullptr;
    for (const char* pszName : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* pszValue = lookup(pszName); !IsEmpty(pszValue)) {
            pszLocale = pszValue;
            break;
        }
    // This comes before LANGUAGE is read, so LANG=C with LANGUAGE=en still gives German.
    if (IsEmpty(pszLocale) || IsCLocale(pszLocale))
        return MessageLanguage::German;
    // LANGUAGE lists languages in order of preference; the first we speak wins.
    if (const char* pszList = lookup("LANGUAGE"); !IsEmpty(pszList)) {
        std::string_view list = pszList;
        while (!list.empty()) {
            const std::size_t nColon = list.find(':');
            const MessageLanguage language = LanguageOfCode(list.substr(0, nColon), bKnown);
            if (bKnown)
                return language;
            // For "fr:en" the second round sees "en". Without the npos test, npos + 1 would wrap
            // to 0 and repeat the last entry forever.
            list = nColon == std::string_view::npos ? std::string_view() : list.substr(nColon + 1);
        }
    }
    return LanguageOfCode(pszLocale, bKnown);
}

MessageLanguage LanguageOfEnvironment() {
    return LanguageOfEnvironment([](const char* pszName) { return std::getenv(pszName); });
}

void SetMessageLanguage(MessageLanguage language) {
    g_language = language;
}

MessageLanguage CurrentMessageLanguage() {
    return g_language;
}

const char* EnglishTextFor(std::string_view german) {
    return EnglishCatalogue().Find(german);
}

const char* Tr(const char* pszGerman) {
    if (g_language == MessageLanguage::German || pszGerman == nullptr)
        return pszGerman;
    const char* pszEnglish = EnglishTextFor(pszGerman);
    return pszEnglish != nullptr ? pszEnglish : pszGerman;
}

std::string Tr(const std::string& german) {
    if (g_language == MessageLanguage::German)
        return german;
    const char* pszEnglish = EnglishTextFor(german);
    return pszEnglish != nullptr ? std::string(pszEnglish) : german;
}

// "{0} of {1}" with "3" and "7" gives "3 of 7", and "{{" gives one brace. Inserted values are not
// scanned again, so braces in them stay as they are.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        if (pattern[i] == '{') {
            std::size_t nEnd = i + 1;
            std::size_t nIndex = 0;
            while (nEnd < pattern.size() && pattern[nEnd] >= '0' && pattern[nEnd] <= '9')
                nIndex = nIndex * 10 + static_cast<std::size_t>(pattern[nEnd++] - '0');
            // Anything else, such as "{}" or "{5}" with two values, is copied literally.
            if (nEnd > i + 1 && nEnd < pattern.size() && pattern[nEnd] == '}' &&
                nIndex < given.size()) {
                text += given[nIndex];
                i = nEnd;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}
