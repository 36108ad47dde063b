/*
 * Builds multi-size icons from PNG files compiled into the program, registering the resources
 * before the first ":/" path is used.
 */
#include "app/Resources.h"

#include <QtGlobal>

namespace {

QIcon IconFromSizes(const QString& strBaseName, std::initializer_list<int> sizes) {
    LoadResources();
    QIcon icon;
    for (int nSize : sizes)
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(strBaseName).arg(nSize),
                     QSize(nSize, nSize));
    return icon;
}

} // namespace

// Stays at global scope, as Q_INIT_RESOURCE does not work inside a namespace.
void LoadResources() {
    static const bool bLoaded = [] {
        Q_INIT_RESOURCE(quarnelstone);
        return true;
    }();
    (void)bLoaded;
}

QIcon AppIcon() {
    return IconFromSizes(QStringLiteral("quarnelstone"), {16, 24, 32, 48, 64, 96});
}

QIcon DocumentIcon() {
    return IconFromSizes(QStringLiteral("document"), {16, 32, 64});
}
