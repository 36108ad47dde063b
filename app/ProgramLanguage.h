#pragma once

#include <memory>

#include <QString>

#include "platform/Translation.h"

class QSettings;
class QTranslator;

// What Ansicht › Sprache holds: a language, or none, so that the environment decides.
enum class LanguageChoice { kSystem, kGerman, kEnglish };

// The choice in the settings; kSystem when there is none or it is not understood.
LanguageChoice StoredLanguageChoice(const QSettings& settings);
void StoreLanguageChoice(QSettings& settings, LanguageChoice choice);

// The language a start speaks: the user's choice, else what the environment asks for.
MessageLanguage LanguageOf(LanguageChoice choice, MessageLanguage environment);

// The program in one language for as long as the object lives: its own texts from the
// embedded catalogue, Qt's dialogs and buttons from Qt's catalogues, and the core's
// messages. German is the source language, so German needs no catalogue of the
// program's; Qt's source is English, so English needs none of Qt's.
class CProgramTranslation {
public:
    explicit CProgramTranslation(MessageLanguage language);
    ~CProgramTranslation();
    CProgramTranslation(const CProgramTranslation&) = delete;
    CProgramTranslation& operator=(const CProgramTranslation&) = delete;

    MessageLanguage Language() const { return m_language; }
    // False when the program's English catalogue is missing from the build.
    bool IsComplete() const { return m_bComplete; }

private:
    MessageLanguage m_language;
    std::unique_ptr<QTranslator> m_pProgram;
    std::unique_ptr<QTranslator> m_pQt;
    MessageLanguage m_previousCore;
    bool m_bComplete = true;
};
