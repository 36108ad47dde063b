/*
 * Forwards the core's calls to Qt; the folder is file-name encoded with a trailing slash.
 */
#include "app/CQtPlatformServices.h"

#include <QApplication>
#include <QFile>

void CQtPlatformServices::Beep() {
    QApplication::beep();
}

std::string CQtPlatformServices::ExecutableFolder() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + '/';
}
