#include <QApplication>
#include <QLibraryInfo>
#include <QSessionManager>
#include <QTranslator>

#include "app/CQuarnelstoneApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CQuarnelstoneApp::SetApplicationNames();
    QGuiApplication::setDesktopFileName(QStringLiteral("quarnelstone"));

    // The program speaks German whatever the session's language; so do Qt's own
    // dialogs and buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    CQuarnelstoneApp app;
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
                     [&app](QSessionManager& manager) { app.CommitData(manager); });
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    const int nResult = QApplication::exec();
    app.ExitInstance();
    return nResult;
}
