#include "platform/PlatformServices.h"

#include <cstdio>
#include <unistd.h>

namespace {

CPlatformServices* g_pServices = nullptr;

} // namespace

std::string CConsoleServices::ExecutableFolder() {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0)
        return "./";
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

void CConsoleServices::ReportFailure(const std::string& strMessage) {
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

CPlatformServices& PlatformServices() {
    static CConsoleServices consoleServices;
    return g_pServices ? *g_pServices : consoleServices;
}

void SetPlatformServices(CPlatformServices* pServices) { g_pServices = pServices; }
