#pragma once

#include <optional>
#include <string>

// What the core asks of the system around it. The program installs one backed by
// Qt, the batch tool and the tests their own. The core asks the user nothing: every
// question and message belongs to the program.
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
};

// Silent beep; used where nothing else is set.
class CConsoleServices : public CPlatformServices {
public:
    void Beep() override {}
    std::string ExecutableFolder() override;
};

CPlatformServices& PlatformServices();

// Installs pServices for the whole process; a null pointer goes back to CConsoleServices.
// The caller keeps ownership and must keep the object alive while it is installed.
void SetPlatformServices(CPlatformServices* pServices);
