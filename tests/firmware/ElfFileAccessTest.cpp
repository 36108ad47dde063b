#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

#include "firmware/ElfLayoutReader.h"
#include "tests/core/TestSupport.h"

// How the reader gets at an ELF file: only the sections it needs, and none of the files
// the DWARF library would open by itself when they are no regular files.
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

std::string FirmwarePath(const std::string& strName) {
    return std::string(QUARNELSTONE_TEST_FIRMWARE_DIR) + "/" + strName;
}

// The example firmware with a section of nBytes after its own, all of it a hole in
// the file: the section headers move behind the new section.
void WritePaddedFirmware(const std::string& strPath, std::uint64_t nPadBytes) {
    std::string bytes = ReadBytes(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/sensor-firmware.elf");
    Elf32_Ehdr header;
    ASSERT_GE(bytes.size(), sizeof header);
    std::memcpy(&header, bytes.data(), sizeof header);
    ASSERT_EQ(header.e_ident[EI_CLASS], ELFCLASS32);
    ASSERT_EQ(header.e_shentsize, sizeof(Elf32_Shdr));
    std::string table = bytes.substr(header.e_shoff, header.e_shnum * sizeof(Elf32_Shdr));
    Elf32_Shdr padding{};
    padding.sh_type = SHT_PROGBITS;
    padding.sh_offset = static_cast<Elf32_Off>((bytes.size() + 15) / 16 * 16);
    padding.sh_size = static_cast<Elf32_Word>(nPadBytes);
    padding.sh_addralign = 1;
    table.append(reinterpret_cast<const char*>(&padding), sizeof padding);
    header.e_shoff = padding.sh_offset + padding.sh_size;
    header.e_shnum = static_cast<Elf32_Half>(header.e_shnum + 1);
    std::memcpy(bytes.data(), &header, sizeof header);

    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::pwrite(fd, table.data(), table.size(), header.e_shoff),
              static_cast<ssize_t>(table.size()));
    ::close(fd);
}

TEST(ElfFileAccessTest, ALargeFileIsReadWithinMemoryThatFollowsItsDebugInformation) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
    CTempFolder folder;
    const std::string strElf = folder.File("padded.elf");
    constexpr std::uint64_t kFileBytes = 500ull * 1000 * 1000;
    WritePaddedFirmware(strElf, kFileBytes);
    struct stat status {};
    ASSERT_EQ(::stat(strElf.c_str(), &status), 0);
    ASSERT_GE(static_cast<std::uint64_t>(status.st_size), kFileBytes);
    // The file as a whole, read, would not fit into the limit.
    constexpr rlim_t kLimit = 256ull * 1024 * 1024;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{kLimit, kLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        const CFirmwareReadResult read = ReadFirmwareLayout(strElf, kDefaultFirmwareSection);
        const auto* pLayout = std::get_if<CFirmwareLayout>(&read);
        ::_exit(pLayout && !pLayout->variables.empty() ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(child, &nStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(nStatus)) << "ended by signal " << WTERMSIG(nStatus);
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);

    // The same file is the same firmware, also without a limit.
    const CFirmwareReadResult padded = ReadFirmwareLayout(strElf, kDefaultFirmwareSection);
    const CFirmwareReadResult plain = ReadFirmwareLayout(
        std::string(QUARNELSTONE_EXAMPLES_DIR) + "/sensor-firmware.elf", kDefaultFirmwareSection);
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(padded));
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(plain));
    EXPECT_EQ(std::get<CFirmwareLayout>(padded).leaves.size(),
              std::get<CFirmwareLayout>(plain).leaves.size());
    EXPECT_EQ(std::get<CFirmwareLayout>(padded).initialBytes,
              std::get<CFirmwareLayout>(plain).initialBytes);
}

// The split unit's .dwo beside the firmware, as the build left it but for what is
// there instead: the reader must neither block nor read a device.
struct SplitPlaceCase {
    const char* pszName;
    void (*make)(const std::string& strPath, const std::string& strFolder);
};

void MakeFifo(const std::string& strPath, const std::string&) {
    ASSERT_EQ(::mkfifo(strPath.c_str(), 0600), 0);
}

void LinkToZero(const std::string& strPath, const std::string&) {
    std::filesystem::create_symlink("/dev/zero", strPath);
}

void LinkToFifo(const std::string& strPath, const std::string& strFolder) {
    const std::string strFifo = strFolder + "/elsewhere";
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(strFifo, strPath);
}

void MakeFolder(const std::string& strPath, const std::string&) {
    std::filesystem::create_directory(strPath);
}

const SplitPlaceCase kSplitPlaceCases[] = {
    {"Fifo", MakeFifo},
    {"LinkToDevZero", LinkToZero},
    {"LinkToFifo", LinkToFifo},
    {"Folder", MakeFolder},
};

void PrintTo(const SplitPlaceCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class SplitUnitPlaceTest : public ::testing::TestWithParam<SplitPlaceCase> {};

TEST_P(SplitUnitPlaceTest, IsSkippedWithAMessageWhenNoRegularFile) {
    CTempFolder folder;
    // The .dwo of this firmware is gone from where the build left it; the library then
    // looks beside the ELF file.
    const std::string strElf = folder.File("gcc-split-gone.elf");
    std::filesystem::copy_file(FirmwarePath("gcc-split-gone.elf"), strElf);
    const std::string strDwo = folder.File("gcc-split-gone.elf-arrays_layout.dwo");
    GetParam().make(strDwo, folder.Path().string());

    // Blocked on the FIFO, the child would never end; the alarm ends it instead.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        const CFirmwareReadResult read = ReadFirmwareLayout(strElf, kDefaultFirmwareSection);
        const auto* pError = std::get_if<CFirmwareError>(&read);
        const bool bSaid =
            pError && pError->strMessage.find("„" + strDwo + "“ ist keine gewöhnliche Datei") !=
                          std::string::npos;
        ::_exit(bSaid ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(child, &nStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(nStatus)) << "ended by signal " << WTERMSIG(nStatus);
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

INSTANTIATE_TEST_SUITE_P(Places, SplitUnitPlaceTest, ::testing::ValuesIn(kSplitPlaceCases),
                         CaseName());

// The example firmware with one more section, its name added to the section names.
std::string WithSection(const std::string& strName, const std::string& content) {
    std::string bytes = ReadBytes(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/sensor-firmware.elf");
    Elf32_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    std::string table = bytes.substr(header.e_shoff, header.e_shnum * sizeof(Elf32_Shdr));
    Elf32_Shdr names;
    std::memcpy(&names, table.data() + header.e_shstrndx * sizeof names, sizeof names);
    std::string nameText = bytes.substr(names.sh_offset, names.sh_size);
    Elf32_Shdr added{};
    added.sh_name = static_cast<Elf32_Word>(nameText.size());
    nameText += strName + '\0';
    names.sh_offset = static_cast<Elf32_Off>(bytes.size());
    names.sh_size = static_cast<Elf32_Word>(nameText.size());
    bytes += nameText;
    added.sh_type = SHT_PROGBITS;
    added.sh_offset = static_cast<Elf32_Off>(bytes.size());
    added.sh_size = static_cast<Elf32_Word>(content.size());
    added.sh_addralign = 1;
    bytes += content;
    std::memcpy(table.data() + header.e_shstrndx * sizeof names, &names, sizeof names);
    table.append(reinterpret_cast<const char*>(&added), sizeof added);
    header.e_shoff = static_cast<Elf32_Off>(bytes.size());
    header.e_shnum = static_cast<Elf32_Half>(header.e_shnum + 1);
    bytes += table;
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

// Debugging information shared with other programs (dwz) lies in a file the ELF file
// names; the DWARF library would open it by itself.
TEST(ElfFileAccessTest, ASharedDebugFileThatIsNoRegularFileIsRefused) {
    CTempFolder folder;
    const std::string strFifo = folder.File("gemeinsam.debug");
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    const std::string strElf = folder.File("alt.elf");
    WriteBytes(strElf, WithSection(".gnu_debugaltlink", strFifo + '\0' + std::string(20, '\x5A')));
    const CFirmwareReadResult read = ReadFirmwareLayout(strElf, kDefaultFirmwareSection);
    ASSERT_TRUE(std::holds_alternative<CFirmwareError>(read));
    EXPECT_NE(std::get<CFirmwareError>(read).strMessage.find("„" + strFifo +
                                                             "“, aber das ist keine gewöhnliche"),
              std::string::npos)
        << std::get<CFirmwareError>(read).strMessage;

    // The same link to a file that is not there changes nothing.
    WriteBytes(strElf, WithSection(".gnu_debugaltlink",
                                   folder.File("fehlt.debug") + '\0' + std::string(20, '\x5A')));
    EXPECT_TRUE(std::holds_alternative<CFirmwareLayout>(
        ReadFirmwareLayout(strElf, kDefaultFirmwareSection)));
}

TEST(SplitUnitPlaceTest, ALinkToARegularDwoIsFollowed) {
    CTempFolder folder;
    const std::string strElf = folder.File("gcc-split-gone.elf");
    std::filesystem::copy_file(FirmwarePath("gcc-split-gone.elf"), strElf);
    // Its own .dwo, moved away by the build, through a link beside it.
    std::filesystem::create_symlink(FirmwarePath("moved-dwo/gcc-split-gone.elf-arrays_layout.dwo"),
                                    folder.File("gcc-split-gone.elf-arrays_layout.dwo"));
    const CFirmwareReadResult read = ReadFirmwareLayout(strElf, kDefaultFirmwareSection);
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(read))
        << std::get<CFirmwareError>(read).strMessage;
    EXPECT_FALSE(std::get<CFirmwareLayout>(read).variables.empty());
}

} // namespace
