#pragma once

#include "platform/PlatformServices.h"

class CUserDialogs;

// The core's services on the desktop: the system beep, the executable's folder, the
// file dialogs of the format commands and message boxes for failed commands.
class CQtPlatformServices : public CPlatformServices {
public:
    explicit CQtPlatformServices(CUserDialogs& dialogs) : m_dialogs(dialogs) {}

    void Beep() override;
    std::string ExecutableFolder() override;
    std::optional<std::string> PromptSaveFormatFile(const std::string& strProposedName) override;
    std::optional<std::string> PromptOpenFormatFile(const std::string& strProposedName) override;
    void ReportFailure(const std::string& strMessage) override;

private:
    CUserDialogs& m_dialogs;
};
