#pragma once

#include <QString>
#include <QStringList>

// What a start of the program was asked to do. Switches begin with "-" or "--"; "/..."
// is a path here, not a switch.
struct CCommandLineInfo {
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
    };

    ShellCommand m_nShellCommand = FileNew;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    // Answered on standard output before anything else; the start does nothing more.
    bool m_bShowHelp = false;
    bool m_bShowVersion = false;
    QStringList m_fileNames; // in order; the first is the one a print switch means
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;

    QString FileName() const { return m_fileNames.value(0); }
};

// Reads the arguments after the program's name. "p", "pt" and "dde" count only as
// written; the other switches in any case; unknown switches are ignored. "--" ends the
// switches, so a file whose name begins with "-" can be opened too.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

// The text "--help" prints: how to call the program, with every switch.
QString CommandLineUsage();
