// Arbitrary format files of any size, straight from memory and through the file
// functions the format commands use.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "document/FormatFile.h"
#include "fuzz/FuzzCheck.h"
#include "platform/FileIo.h"
#include "platform/PlatformServices.h"

namespace {

// A private folder that stands in for the executable's and the user's folder, so the
// default format file is read and written there and nowhere else.
class CTempFolderServices : public CConsoleServices {
public:
    CTempFolderServices() {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "qs-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(strTemplate.data()) != nullptr);
        m_folder = strTemplate;
    }
    ~CTempFolderServices() override {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::string ExecutableFolder() override { return m_folder.string() + "/"; }
    // Never the real user's folder; nothing lies here, so a refused file is not
    // replaced by another one.
    std::string UserDataFolder() override { return m_folder.string() + "/user/"; }
    std::string PathOf(const char* pszName) const { return (m_folder / pszName).string(); }

private:
    std::filesystem::path m_folder;
};

CTempFolderServices& Services() {
    static CTempFolderServices services;
    return services;
}

// A table unlike anything a file could give by chance, to see that a refused file
// leaves its target alone.
CFormatTable MarkedTable() {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].nType = static_cast<std::int32_t>(0x5A5A0000 + i);
    return table;
}

std::string ReadBack(const std::string& strPath) {
    const FileReadResult read = ReadRegularFile(strPath, 2 * kFormatFileBytes);
    FUZZ_CHECK(read.bOk);
    return read.data;
}

// The file sizes worth trying: what the input is, exactly right, one off, and sizes far
// beyond memory. Past the input's end the file is a hole and costs no disk.
std::optional<std::uint64_t> FileSize(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return kFormatFileBytes;
    case 1:
        return kFormatFileBytes + in.ConsumeIntegralInRange<std::uint64_t>(0, 2) - 1;
    case 2:
        return in.ConsumeIntegralInRange<std::uint64_t>(kFormatFileBytes, std::uint64_t{1} << 36);
    default:
        return std::nullopt;
    }
}

void CheckDeserialize(std::string_view bytes) {
    CFormatTable table = MarkedTable();
    const bool bOk = DeserializeFormatTable(bytes, table);
    FUZZ_CHECK(bOk == (bytes.size() == kFormatFileBytes));
    if (!bOk) {
        FUZZ_CHECK(table == MarkedTable());
        return;
    }
    // Every field is kept as it stands, so the bytes come back exactly.
    FUZZ_CHECK(table.size() == kEepromBytes);
    FUZZ_CHECK(SerializeFormatTable(table) == bytes);
}

void CheckFile(std::string_view content, std::uint64_t nFileSize) {
    CTempFolderServices& services = Services();
    const std::string strPath = services.PathOf(kDefaultFormatFileName);
    {
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        FUZZ_CHECK(fd >= 0);
        const std::string_view written = content.substr(0, nFileSize);
        FUZZ_CHECK(::write(fd, written.data(), written.size()) ==
                   static_cast<ssize_t>(written.size()));
        FUZZ_CHECK(::ftruncate(fd, static_cast<off_t>(nFileSize)) == 0);
        ::close(fd);
    }
    const bool bRightSize = nFileSize == kFormatFileBytes;

    CFormatTable table = MarkedTable();
    const FileResult result = ReadFormatFile(strPath, table);
    FUZZ_CHECK(result.bOk == bRightSize);
    FUZZ_CHECK(result.bOk == result.strReason.empty());
    DefaultFormatTable() = MarkedTable();
    LoadDefaultFormatTable();
    FUZZ_CHECK(DefaultFormatTable() == table);
    if (!bRightSize) {
        FUZZ_CHECK(table == MarkedTable());
        return;
    }

    // What was read writes back byte for byte, both ways a table is saved.
    std::string expected(content.substr(0, kFormatFileBytes));
    expected.resize(kFormatFileBytes, '\0');
    const std::string strCopy = services.PathOf("copy.HexFormat");
    FUZZ_CHECK(WriteFormatFile(strCopy, table).bOk);
    FUZZ_CHECK(ReadBack(strCopy) == expected);
    FUZZ_CHECK(SaveDefaultFormatTable().bOk);
    FUZZ_CHECK(ReadBack(strPath) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    SetPlatformServices(&Services());
    CheckDeserialize(std::string_view(reinterpret_cast<const char*>(pData), nSize));

    FuzzedDataProvider in(pData, nSize);
    const std::optional<std::uint64_t> fileSize = FileSize(in);
    const std::vector<char> content = in.ConsumeRemainingBytes<char>();
    CheckFile(std::string_view(content.data(), content.size()), fileSize.value_or(content.size()));
    return 0;
}
