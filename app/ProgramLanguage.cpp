/*
 * Turns a stored language code into a LanguageChoice and back, settles it against the environment,
 * and installs the Qt translators that fit the result. The core's message language is switched
 * along with them and put back when the CProgramTranslation goes. Qt needs an application object
 * before translators can be installed, so one has to exist before a CProgramTranslation is built.
 */
#include "app/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

const QString kLanguageKey = QStringLiteral("Settings/Language");
const QString kGermanCode = QStringLiteral("de");
const QString kEnglishCode = QStringLiteral("en");

// A catalogue for QCoreApplication, installed only when it loaded.
std::unique_ptr<QTranslator> Installed(const QString& strName, const QString& strFolder) {
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(strName, strFolder))
        return nullptr;
    // Qt keeps just the pointer and takes no ownership, so the caller must hold the returned
    // object for as long as the texts are wanted.
    QCoreApplication::installTranslator(pTranslator.get());
    return pTranslator;
}

} // namespace

LanguageChoice StoredLanguageChoice(const QSettings& settings) {
    // The comparison is exact: "de" gives kGerman, while "DE", "de_DE" or a missing key ends at
    // kSystem.
    const QString strCode = settings.value(kLanguageKey).toString();
    if (strCode == kGermanCode)
        return LanguageChoice::kGerman;
    if (strCode == kEnglishCode)
        return LanguageChoice::kEnglish;
    return LanguageChoice::kSystem;
}

void StoreLanguageChoice(QSettings& settings, LanguageChoice choice) {
    switch (choice) {
    case LanguageChoice::kSystem:
        // No code stands for kSystem; the absent key is what StoredLanguageChoice reads back as
        // kSystem.
        settings.remove(kLanguageKey);
        break;
    case LanguageChoice::kGerman:
        settings.setValue(kLanguageKey, kGermanCode);
        break;
    case LanguageChoice::kEnglish:
        settings.setValue(kLanguageKey, kEnglishCode);
        break;
    }
}

MessageLanguage LanguageOf(LanguageChoice choice, MessageLanguage environment) {
    switch (choice) {
    case LanguageChoice::kGerman:
        return MessageLanguage::German;
    case LanguageChoice::kEnglish:
        return MessageLanguage::English;
    case LanguageChoice::kSystem:
        break;
    }
    return environment;
}

// m_previousCore is taken before the body calls SetMessageLanguage, so the destructor has the
// earlier language to restore.
CProgramTranslation::CProgramTranslation(MessageLanguage language)
    : m_language(language), m_previousCore(CurrentMessageLanguage()) {
    if (language == MessageLanguage::English) {
        m_pProgram = Installed(QStringLiteral("quarnelstone_en"), QStringLiteral(":/translations"));
        // Set for English alone: a missing Qt catalogue in the German branch leaves IsComplete()
        // true.
        m_bComplete = m_pProgram != nullptr;
    } else {
        // Without Qt's German catalogue Qt's buttons stay English; nothing else is lost.
        m_pQt = Installed(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    SetMessageLanguage(language);
}

CProgramTranslation::~CProgramTranslation() {
    // Installed() gives null for a catalogue that did not load, and the branch not taken leaves
    // its pointer null too.
    for (const auto* pTranslator : {&m_pProgram, &m_pQt})
        if (*pTranslator)
            QCoreApplication::removeTranslator(pTranslator->get());
    SetMessageLanguage(m_previousCore);
}
