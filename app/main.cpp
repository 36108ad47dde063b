#include <cstdio>

#include <QApplication>
#include <QSessionManager>

#include "app/CCommandLineInfo.h"
#include "app/CQuarnelstoneApp.h"
#include "app/CSettingsFile.h"
#include "app/ProgramLanguage.h"

namespace {

// "--help" and "--version" answer in the terminal before Qt looks for a display, so
// they work without one and touch no window, settings or running program; the help
// speaks the environment's language.
bool AnswerInformationSwitches(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CCommandLineInfo info = ParseCommandLine(arguments);
    if (!info.m_bShowHelp && !info.m_bShowVersion)
        return false;
    const QCoreApplication core(argc, argv);
    const CProgramTranslation translation(LanguageOfEnvironment());
    const QString strText = info.m_bShowHelp
                                ? CommandLineUsage()
                                : QStringLiteral("quarnelstone %1\n")
                                      .arg(QString::fromLatin1(CQuarnelstoneApp::kVersion));
    const QByteArray bytes = strText.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnswerInformationSwitches(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    QApplication application(argc, argv);
    CQuarnelstoneApp::SetApplicationNames();
    QGuiApplication::setDesktopFileName(QStringLiteral("quarnelstone"));

    // The language chosen in Ansicht › Sprache, else the session's: English where the
    // locale asks for it, German otherwise. Qt's own dialogs and buttons follow.
    const CProgramTranslation translation(
        LanguageOf(StoredLanguageChoice(CSettingsFile()), LanguageOfEnvironment()));

    CQuarnelstoneApp app;
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
                     [&app](QSessionManager& manager) { app.CommitData(manager); });
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    const int nResult = QApplication::exec();
    app.ExitInstance();
    return nResult;
}
