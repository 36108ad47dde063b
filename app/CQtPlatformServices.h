#pragma once

#include "platform/PlatformServices.h"

// The core's services on the desktop: the system beep and the executable's folder.
class CQtPlatformServices : public CPlatformServices {
public:
    void Beep() override;
    std::string ExecutableFolder() override;
};
