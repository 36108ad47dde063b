/*
 * Holds the process-wide services pointer and the folder lookups. PlatformServices() returns the
 * installed object, or a shared console object while the pointer is null, so callers get a usable
 * reference before anything is installed.
 */
#include "platform/PlatformServices.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

CPlatformServices* g_pServices = nullptr;

} // namespace

std::string CPlatformServices::UserDataFolder() {
    const char* pszDataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and the HOME path applies instead.
    if (pszDataHome && pszDataHome[0] == '/')
        return std::string(pszDataHome) + "/quarnelstone/";
    const char* pszHome = std::getenv("HOME");
    return std::string(pszHome && pszHome[0] ? pszHome : ".") + "/.local/share/quarnelstone/";
}

std::string CConsoleServices::ExecutableFolder() {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    // readlink writes no terminator and returns the byte count, or -1 on error, so the buffer is
    // cut to n before the file name is dropped.
    if (n <= 0)
        return "./";
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

CPlatformServices& PlatformServices() {
    static CConsoleServices consoleServices;
    return g_pServices ? *g_pServices : consoleServices;
}

void SetPlatformServices(CPlatformServices* pServices) {
    g_pServices = pServices;
}
