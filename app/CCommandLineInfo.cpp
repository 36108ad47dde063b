#include "app/CCommandLineInfo.h"

#include <QCoreApplication>

namespace {

// The text may hold line ends of its own; CommandLineUsage() splits it there and indents each
// part. Both strings are read as UTF-8.
struct SwitchHelp {
    const char* pszSwitch;
    const char* pszText;
};

// In the order of the manual page.
constexpr SwitchHelp kSwitchHelp[] = {
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "DATEI ..."),
     QT_TRANSLATE_NOOP("CCommandLineInfo",
                       "öffnet jede Datei als Dokument. Läuft das Programm für diesen Benutzer\n"
                       "auf derselben Anzeige schon, öffnet es die Dateien dort.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-dde [DATEI ...]"),
     QT_TRANSLATE_NOOP("CCommandLineInfo",
                       "übergibt die Dateien dem laufenden Programm, wie es die\n"
                       "Arbeitsumgebung tut; ohne Datei wartet das Programm verborgen.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-Register"),
     QT_TRANSLATE_NOOP("CCommandLineInfo",
                       "richtet die Einbindung in die Arbeitsumgebung für den Benutzer ein.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-Unregister"),
     QT_TRANSLATE_NOOP("CCommandLineInfo",
                       "entfernt diese Einbindung und die Einstellungen des Programms.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-p DATEI"),
     QT_TRANSLATE_NOOP("CCommandLineInfo",
                       "druckt die Datei auf dem Standarddrucker und endet. Ohne Drucker steht\n"
                       "der Grund auf der Standardfehlerausgabe, der Exit-Code ist 1.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-pt DATEI DRUCKER TREIBER ANSCHLUSS"),
     QT_TRANSLATE_NOOP(
         "CCommandLineInfo",
         "wie -p, auf dem genannten Drucker; TREIBER und ANSCHLUSS werden\nnicht gebraucht.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-Embedding, -Automation"),
     QT_TRANSLATE_NOOP("CCommandLineInfo",
                       "läuft ohne Fenster und Dokument, bis es von außen beendet wird.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "-h, --help"),
     QT_TRANSLATE_NOOP("CCommandLineInfo", "zeigt diese Hilfe und endet.")},
    {QT_TRANSLATE_NOOP("CCommandLineInfo", "--version"),
     QT_TRANSLATE_NOOP("CCommandLineInfo", "zeigt die Version und endet.")},
};

bool IsOneOf(const QString& strSwitch, std::initializer_list<QLatin1String> names) {
    for (QLatin1String name : names)
        if (strSwitch.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Expects the switch with its dashes already removed. The commands share one field and overwrite
// each other, while help, version, embedding and automation are separate flags that can stand
// beside a command.
void ParseSwitch(const QString& strSwitch, CCommandLineInfo& info) {
    if (strSwitch == QLatin1String("p"))
        info.m_nShellCommand = CCommandLineInfo::FilePrint;
    else if (strSwitch == QLatin1String("pt"))
        info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
    else if (strSwitch == QLatin1String("dde"))
        info.m_nShellCommand = CCommandLineInfo::FileDDE;
    else if (IsOneOf(strSwitch,
                     {QLatin1String("Register"), QLatin1String("Regserver"),
                      QLatin1String("RegisterPerUser"), QLatin1String("RegserverPerUser")}))
        info.m_nShellCommand = CCommandLineInfo::AppRegister;
    else if (IsOneOf(strSwitch,
                     {QLatin1String("Unregister"), QLatin1String("Unregserver"),
                      QLatin1String("UnregisterPerUser"), QLatin1String("UnregserverPerUser")}))
        info.m_nShellCommand = CCommandLineInfo::AppUnregister;
    else if (IsOneOf(strSwitch, {QLatin1String("help"), QLatin1String("h"), QLatin1String("?")}))
        info.m_bShowHelp = true;
    else if (IsOneOf(strSwitch, {QLatin1String("version")}))
        info.m_bShowVersion = true;
    else if (IsOneOf(strSwitch, {QLatin1String("Embedding")}))
        info.m_bRunEmbedded = true;
    else if (IsOneOf(strSwitch, {QLatin1String("Automation")}))
        info.m_bRunAutomated = true;
}

// With "-pt a.hex P D N" the list of files is still empty at "a.hex", so that becomes the file; P,
// D and N then fill the printer, driver and port.
void ParseName(const QString& strName, CCommandLineInfo& info) {
    // After "pt" and its file come the printer, the driver and the port.
    if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && !info.m_fileNames.isEmpty()) {
        // The first field still empty takes the name, which keeps the order without a counter.
        for (QString* pField : {&info.m_strPrinterName, &info.m_strDriverName, &info.m_strPortName})
            if (pField->isEmpty()) {
                *pField = strName;
                return;
            }
        // All three fields are filled, so a further name is dropped and not taken for a file.
        return;
    }
    info.m_fileNames.append(strName);
}

} // namespace

CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    CCommandLineInfo info;
    bool bSwitchesEnded = false;
    for (const QString& strArgument : arguments) {
        // Only the first "--" is swallowed; a second one is a file name like anything else after
        // it.
        if (!bSwitchesEnded && strArgument == QLatin1String("--")) {
            bSwitchesEnded = true;
        } else if (!bSwitchesEnded && strArgument.startsWith(u'-') && strArgument.size() > 1) {
            // Strips one dash or two, so "-version" and "--version" both arrive as "version". A
            // lone "-" fails the length test above and counts as a name.
            ParseSwitch(strArgument.mid(strArgument.startsWith(QLatin1String("--")) ? 2 : 1), info);
        } else {
            ParseName(strArgument, info);
        }
    }
    // A file without a print or hand-over switch is opened.
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_fileNames.isEmpty())
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
    return info;
}

QString CommandLineUsage() {
    QString strText = QCoreApplication::translate(
        "CCommandLineInfo",
        "Aufruf: quarnelstone [DATEI ...]\n"
        "        quarnelstone -dde [DATEI ...]\n"
        "        quarnelstone -Register | -Unregister\n"
        "\n"
        "Bearbeitet EEPROM-Abbilder von Mikrocontrollern in Intel-HEX-Dateien (*.hex).\n"
        "\n"
        "Schalter beginnen mit einem oder zwei Strichen; nach -- ist jedes Argument ein\n"
        "Dateiname. Unbekannte Schalter werden übergangen.\n"
        "\n");
    for (const SwitchHelp& entry : kSwitchHelp) {
        strText += QStringLiteral("  ") +
                   QCoreApplication::translate("CCommandLineInfo", entry.pszSwitch) + u'\n';
        for (const QString& strLine :
             QCoreApplication::translate("CCommandLineInfo", entry.pszText).split(u'\n'))
            strText += QStringLiteral("      ") + strLine + u'\n';
    }
    strText += QCoreApplication::translate("CCommandLineInfo",
                                           "\nMehr in der Handbuchseite: man quarnelstone\n");
    return strText;
}
