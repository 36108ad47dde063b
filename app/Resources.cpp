#include "app/Resources.h"

#include <QtGlobal>

void LoadResources() {
    static const bool bLoaded = [] {
        Q_INIT_RESOURCE(quarnelstone);
        return true;
    }();
    (void)bLoaded;
}
