#pragma once

#include <optional>
#include <string>

// What the core asks of the system around it. The program installs one backed by
// its widgets, the batch tool and the tests their own.
class CPlatformServices {
public:
    virtual ~CPlatformServices() = default;

    // The short system beep, e.g. for a HEX record with a wrong checksum.
    virtual void Beep() = 0;

    // The folder that holds the running executable, ending with '/'.
    virtual std::string ExecutableFolder() = 0;

    // The user's own data folder for the program, ending with '/': where a default
    // format file goes when the executable's folder cannot be written, as after a
    // system-wide install. $XDG_DATA_HOME/quarnelstone/ or ~/.local/share/quarnelstone/.
    virtual std::string UserDataFolder();

    // File name prompts of the format commands. The proposed name is preselected, a
    // name typed without extension gets ".HexFormat", the save prompt confirms
    // overwriting. An empty result means the user cancelled.
    virtual std::optional<std::string> PromptSaveFormatFile(const std::string& strProposedName) = 0;
    virtual std::optional<std::string> PromptOpenFormatFile(const std::string& strProposedName) = 0;

    // Tells the user that a command they gave explicitly failed (German, UTF-8).
    virtual void ReportFailure(const std::string& strMessage) = 0;
};

// Silent beep, no prompts, failures on standard error; used where nothing else is set.
class CConsoleServices : public CPlatformServices {
public:
    void Beep() override {}
    std::string ExecutableFolder() override;
    std::optional<std::string> PromptSaveFormatFile(const std::string&) override { return {}; }
    std::optional<std::string> PromptOpenFormatFile(const std::string&) override { return {}; }
    void ReportFailure(const std::string& strMessage) override;
};

CPlatformServices& PlatformServices();

// Installs pServices for the whole process; a null pointer goes back to CConsoleServices.
// The caller keeps ownership and must keep the object alive while it is installed.
void SetPlatformServices(CPlatformServices* pServices);
