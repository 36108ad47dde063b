#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "FaultSupport.h"
#include "platform/FileIo.h"

// Odd and hostile targets through the one save path that the program's HEX saves, the
// format commands and the batch tool share: each is refused with nothing changed, or
// saved with what the file was kept.

namespace {

constexpr char kOld[] = "alter Inhalt\n";
constexpr char kNew[] = "neuer, längerer Inhalt\n";

// Someone else on this machine: a uid and gid no test process has.
constexpr uid_t kOtherUser = 54321;
constexpr gid_t kOtherGroup = 54322;

struct SaveTarget {
    std::string strPath;
    SaveOptions options;
};

struct SaveTargetCase {
    const char* pszName;
    bool bNeedsRoot; // to play a second user or make a device node
    SaveTarget (*pArrange)(const std::filesystem::path& folder);
    const char* pszRefusal; // nullptr: the save goes through
    // What must hold after a save that went through.
    void (*pCheck)(const std::filesystem::path& folder, const std::string& strPath);
};

void PrintTo(const SaveTargetCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

struct stat StatusOf(const std::string& strPath) {
    struct stat st {};
    EXPECT_EQ(lstat(strPath.c_str(), &st), 0) << strPath;
    return st;
}

// /tmp as everyone has it: sticky, writable for all, owned by root (the test itself).
std::filesystem::path SharedFolder(const std::filesystem::path& folder) {
    const std::filesystem::path shared = folder / "tmp";
    std::filesystem::create_directory(shared);
    chmod(shared.c_str(), 01777);
    std::filesystem::create_directory(folder / "home");
    WriteBytes((folder / "home" / "notizen.txt").string(), kOld);
    return shared;
}

SaveTarget OtherUsersLinkInStickyFolder(const std::filesystem::path& folder) {
    const std::filesystem::path link = SharedFolder(folder) / "out.hex";
    std::filesystem::create_symlink(folder / "home" / "notizen.txt", link);
    EXPECT_EQ(lchown(link.c_str(), kOtherUser, kOtherGroup), 0);
    return {link.string(), {}};
}

SaveTarget OwnLinkInStickyFolder(const std::filesystem::path& folder) {
    const std::filesystem::path link = SharedFolder(folder) / "out.hex";
    std::filesystem::create_symlink(folder / "home" / "notizen.txt", link);
    return {link.string(), {}};
}

void LinkedFileReplaced(const std::filesystem::path& folder, const std::string& strPath) {
    EXPECT_TRUE(std::filesystem::is_symlink(strPath));
    EXPECT_EQ(ReadBytes((folder / "home" / "notizen.txt").string()), kNew);
}

SaveTarget Fifo(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "rohr.hex").string();
    EXPECT_EQ(mkfifo(strPath.c_str(), 0666), 0);
    return {strPath, {}};
}

// The device /dev/null is, made anew so that a fault cannot harm the machine's own.
SaveTarget CharacterDevice(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "null.hex").string();
    EXPECT_EQ(mknod(strPath.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    return {strPath, {}};
}

SaveTarget SetuidFile(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "programm.hex").string();
    WriteBytes(strPath, kOld);
    chmod(strPath.c_str(), 06755);
    return {strPath, {}};
}

void SetIdBitsDropped(const std::filesystem::path&, const std::string& strPath) {
    EXPECT_EQ(StatusOf(strPath).st_mode & 07777, 0755u);
    EXPECT_EQ(ReadBytes(strPath), kNew);
}

SaveTarget FileWithTwoLinks(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "eins.hex").string();
    WriteBytes(strPath, kOld);
    EXPECT_EQ(link(strPath.c_str(), (folder / "zwei.hex").c_str()), 0);
    return {strPath, {}};
}

SaveTarget OtherUsersFile(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "fremd.hex").string();
    WriteBytes(strPath, kOld);
    EXPECT_EQ(chown(strPath.c_str(), kOtherUser, kOtherGroup), 0);
    chmod(strPath.c_str(), 0640);
    return {strPath, {}};
}

void OwnerGroupAndModeKept(const std::filesystem::path&, const std::string& strPath) {
    const struct stat st = StatusOf(strPath);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(strPath), kNew);
}

// 254 bytes: a temporary name made by appending to it would not fit.
SaveTarget LongName(const std::filesystem::path& folder) {
    return {(folder / (std::string(250, 'n') + ".hex")).string(), {}};
}

void SavedAloneUnderItsName(const std::filesystem::path& folder, const std::string& strPath) {
    EXPECT_EQ(ReadBytes(strPath), kNew);
    EXPECT_EQ(FolderEntries(folder),
              std::vector<std::string>{std::filesystem::path(strPath).filename().string()});
}

// Read, then written by another program before the save.
SaveTarget ChangedOnDisk(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "geteilt.hex").string();
    WriteBytes(strPath, kOld);
    const FileReadResult read = ReadRegularFile(strPath, 1024);
    EXPECT_TRUE(read.bOk);
    WriteBytes(strPath, "vom anderen Programm\n");
    SaveOptions options;
    options.expected = read.stamp;
    return {strPath, options};
}

// Read, and not changed since: the stamp of the read lets the save through.
SaveTarget UnchangedSinceRead(const std::filesystem::path& folder) {
    const std::string strPath = (folder / "eigen.hex").string();
    WriteBytes(strPath, kOld);
    SaveOptions options;
    options.expected = ReadRegularFile(strPath, 1024).stamp;
    return {strPath, options};
}

void ContentReplaced(const std::filesystem::path&, const std::string& strPath) {
    EXPECT_EQ(ReadBytes(strPath), kNew);
}

class SaveTargetTest : public ::testing::TestWithParam<SaveTargetCase> {};

TEST_P(SaveTargetTest, IsRefusedWholeOrKeepsWhatTheFileIs) {
    const SaveTargetCase& c = GetParam();
    if (c.bNeedsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can play a second user or make a device";
    CTempFolder folder;
    const SaveTarget target = c.pArrange(folder.Path());
    const auto before = Snapshot(folder.Path());

    const FileWriteResult result = WriteFileAtomically(target.strPath, kNew, target.options);
    if (c.pszRefusal) {
        ASSERT_FALSE(result.bOk);
        EXPECT_NE(result.strReason.find(c.pszRefusal), std::string::npos) << result.strReason;
        EXPECT_EQ(Snapshot(folder.Path()), before);
    } else {
        ASSERT_TRUE(result.bOk) << result.strReason;
        c.pCheck(folder.Path(), target.strPath);
        // The stamp of the save is the file's as it now is: the next save passes.
        SaveOptions again;
        again.expected = result.stamp;
        EXPECT_TRUE(WriteFileAtomically(target.strPath, kNew, again).bOk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTargetTest,
    ::testing::Values(
        SaveTargetCase{"OtherUsersLinkInStickyFolder", true, OtherUsersLinkInStickyFolder,
                       "symbolische Verknüpfung gehört einem anderen Benutzer", nullptr},
        SaveTargetCase{"OwnLinkInStickyFolder", false, OwnLinkInStickyFolder, nullptr,
                       LinkedFileReplaced},
        SaveTargetCase{"Fifo", false, Fifo, "keine gewöhnliche Datei", nullptr},
        SaveTargetCase{"CharacterDevice", true, CharacterDevice, "keine gewöhnliche Datei",
                       nullptr},
        SaveTargetCase{"SetuidFile", false, SetuidFile, nullptr, SetIdBitsDropped},
        SaveTargetCase{"FileWithTwoLinks", false, FileWithTwoLinks, "harte Verknüpfungen", nullptr},
        SaveTargetCase{"OtherUsersFileAsRoot", true, OtherUsersFile, nullptr,
                       OwnerGroupAndModeKept},
        SaveTargetCase{"NameOf254Bytes", false, LongName, nullptr, SavedAloneUnderItsName},
        SaveTargetCase{"ChangedOnDiskSinceRead", false, ChangedOnDisk,
                       "von einem anderen Programm geändert", nullptr},
        SaveTargetCase{"UnchangedSinceRead", false, UnchangedSinceRead, nullptr, ContentReplaced}),
    CaseName());

TEST(SaveTargetTest, AChangeOnDiskIsToldApartFromOtherRefusals) {
    CTempFolder folder;
    const SaveTarget changed = ChangedOnDisk(folder.Path());
    EXPECT_TRUE(WriteFileAtomically(changed.strPath, kNew, changed.options).bChangedOnDisk);
    const SaveTarget fifo = Fifo(folder.Path());
    EXPECT_FALSE(WriteFileAtomically(fifo.strPath, kNew).bChangedOnDisk);
}

// The file size signal kills the process in the middle of writing; an unnamed
// temporary file dies with it.
TEST(SaveTargetTest, AKilledSaveLeavesNoTemporaryFile) {
    CTempFolder folder;
    const int probe = open(folder.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    close(probe);
    const std::string strPath = folder.File("a.hex");
    const ChildEnd end = RunInChild([&] {
        LimitFileSize(0, false);
        WriteFileAtomically(strPath, kNew);
        return 0;
    });
    EXPECT_TRUE(end.bSignalled);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{});
}

TEST(SaveTargetTest, NewFilesFollowTheUmaskWithoutChangingIt) {
    CTempFolder folder;
    const mode_t old = umask(027);
    EXPECT_EQ(CurrentUmask(), 027u);
    EXPECT_TRUE(WriteFileAtomically(folder.File("neu.hex"), kNew).bOk);
    EXPECT_EQ(umask(old), 027u);
    EXPECT_EQ(StatusOf(folder.File("neu.hex")).st_mode & 0777, 0640u);
}

} // namespace
