/*
 * Decides whether a command line needs an ELF reader, and can hand the whole process over to a
 * helper program through execv. NeedsElfReader gives the answer; RunInElfHelper asks the kernel
 * for the tool's own path, derives the helper's path from it with ElfHelperPath and replaces the
 * process. Control comes back from there only on failure, with a message on err and
 * kExitFileError.
 */
#include "cli/CliElfHelper.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/CliNumbers.h"
#include "cli/CliResult.h"
#include "platform/FileIo.h"
#include "platform/Translation.h"

namespace {

// The link /proc keeps to the running executable, every symbolic link on the way
// resolved: a link to the tool elsewhere still finds the helper beside the real file.
std::string OwnExecutablePath(int& nErrno) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    nErrno = error.value();
    return error ? std::string() : path.string();
}

void SayHelperMissing(std::ostream& err, const std::string& strHelper, int nErrno) {
    err << "quarnelstone-cli: "
        << Filled(Tr("ELF-Dateien liest das Hilfsprogramm {0}; es lässt sich nicht starten: {1}; "
                     "nichts geschrieben (ist das Paket quarnelstone vollständig installiert?)"),
                  {Quoted(strHelper), SystemErrorText(nErrno)})
        << '\n';
}

} // namespace

bool IsElfFile(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    // A file shorter than four bytes makes the read fail, so these zeros are never compared.
    char magic[4] = {};
    return file.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "\x7F"
                                                                                      "ELF";
}

bool NeedsElfReader(const CCommandLine& commandLine) {
    if (commandLine.bHelp || commandLine.bVersion)
        return false;
    // migrate reads an ELF file only where one stands for a layout.
    if (commandLine.command == CliCommand::Migrate)
        return IsElfFile(commandLine.strMigrateFrom) || IsElfFile(commandLine.strMigrateTo);
    return commandLine.command == CliCommand::FormatFromElf;
}

std::string ElfHelperPath(const std::string& strOwnExecutable) {
    const std::filesystem::path own(strOwnExecutable);
    if (!own.is_absolute() || !own.has_parent_path())
        return {};
    // If the macro held ../libexec/helper, /usr/bin/tool would give /usr/libexec/helper:
    // lexically_normal folds the dots in the text alone, without looking at the disk.
    return (own.parent_path() / QUARNELSTONE_ELF_HELPER_FROM_TOOL).lexically_normal().string();
}

int RunInElfHelper(int argc, char** argv, std::ostream& err) {
    int nErrno = 0;
    const std::string strOwn = OwnExecutablePath(nErrno);
    if (strOwn.empty()) {
        err << "quarnelstone-cli: "
            << Filled(Tr("der eigene Ort ist nicht zu erfahren (/proc/self/exe: {0}), so auch "
                         "nicht das Hilfsprogramm, das ELF-Dateien liest; nichts geschrieben"),
                      {SystemErrorText(nErrno)})
            << '\n';
        return kExitFileError;
    }
    const std::string strHelper = ElfHelperPath(strOwn);
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(strHelper.c_str()));
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    // execv finds the end of the arguments by this null pointer.
    arguments.push_back(nullptr);
    // Text still buffered in err would be lost once execv replaces the process image.
    err.flush();
    ::execv(strHelper.c_str(), arguments.data());
    // errno is read right after execv returns, before another call can change it.
    SayHelperMissing(err, strHelper, errno);
    return kExitFileError;
}
