// Writes the texts the benchmarks read into a folder, so that the peer tools and the
// batch tool are timed on exactly the same files.

#include <cstdio>
#include <string>

#include "bench/BenchInputs.h"
#include "platform/FileIo.h"

namespace {

struct InputFile {
    const char* pszName;
    std::string (*makeText)();
};

const InputFile kInputFiles[] = {
    {"full16.hex", [] { return FullImageHexText(16); }},
    {"large.hex", [] { return LargeHexText(); }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s ORDNER\n", argv[0]);
        return 2;
    }
    const std::string strFolder = argv[1];
    for (const InputFile& file : kInputFiles) {
        const std::string strPath = strFolder + "/" + file.pszName;
        const FileResult result = WriteFileAtomically(strPath, file.makeText());
        if (!result.bOk) {
            std::fprintf(stderr, "%s kann nicht geschrieben werden: %s\n", strPath.c_str(),
                         result.strReason.c_str());
            return 1;
        }
    }
    return 0;
}
