#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The core's messages in the user's language. German is the source: every message is
// written in German in the code, and English texts are looked up by that German text in
// catalogues kept beside the code (translations/core/*.json, one per folder, each a JSON
// object {"German text": "English text"}). A German user therefore sees exactly what the
// code says, and a text without an English entry stays German rather than vanishing.
//
// Writing a message:
//   Tr("Datei nicht gefunden")                       a whole text
//   Filled(Tr("Zeile {0}: {1}"), {line, reason})     a text with values put in
//   TrNoop("...") in a table, Tr(entry) where shown  a text that is chosen later
// Each Tr/TrNoop argument is one string literal (adjacent literals are joined), so that
// the translation check (scripts/check-translations) finds every text and its entry.
// Build sentences whole, with placeholders: German glued from fragments cannot be said
// in English.

enum class MessageLanguage { German, English };

// The language the environment asks for: QUARNELSTONE_LANG=en|de first, then the locale
// as gettext reads it (LC_ALL, LC_MESSAGES, LANG; LANGUAGE's list when the locale is not
// C). English for a locale that asks for English, German for every other, C and POSIX
// included, so that scripts reading German keep working.
using EnvironmentLookup = std::function<const char*(const char*)>;
MessageLanguage LanguageOfEnvironment(const EnvironmentLookup& lookup);
MessageLanguage LanguageOfEnvironment();

// "en"/"de" (a prefix such as "en_GB" counts); anything else leaves bKnown false.
MessageLanguage LanguageOfCode(std::string_view code, bool& bKnown);

// The language the process speaks; German until set. Set once at start, before threads.
void SetMessageLanguage(MessageLanguage language);
MessageLanguage CurrentMessageLanguage();

// Speaks another language until it goes out of scope: for output that must read the same
// in every language, such as a report for machines.
class CMessageLanguageScope {
public:
    explicit CMessageLanguageScope(MessageLanguage language)
        : m_previous(CurrentMessageLanguage()) {
        SetMessageLanguage(language);
    }
    ~CMessageLanguageScope() { SetMessageLanguage(m_previous); }
    CMessageLanguageScope(const CMessageLanguageScope&) = delete;
    CMessageLanguageScope& operator=(const CMessageLanguageScope&) = delete;

private:
    MessageLanguage m_previous;
};

// pszGerman in the current language; the German itself when German is chosen or the
// catalogue has no entry. The returned text lives as long as the process.
const char* Tr(const char* pszGerman);
std::string Tr(const std::string& german);

// The English entry for a German text, or nullptr; for the translation check and tests.
const char* EnglishTextFor(std::string_view german);

// Marks a text for translation where it is stored, not shown (tables of messages).
constexpr const char* TrNoop(const char* pszGerman) {
    return pszGerman;
}

// pattern with {0}, {1}, ... replaced by values; "{{" stands for "{". A placeholder
// without a value stays as written, so a wrong count shows rather than crashing.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values);
