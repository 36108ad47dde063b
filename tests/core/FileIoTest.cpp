/*
 * Runs the reading, mapping and atomic writing functions against real entries in a temporary
 * folder made anew for each test. The contents "ab\0c" hold a NUL, so a result cut at the first
 * NUL would fail, and the limit is tried at the exact size of 4 and at 3. Several refusals are
 * checked by a piece of their German reason, so rewording a message means changing it here too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/FileIo.h"

namespace {

TEST(FileIoTest, ReadsRegularFilesWithinTheLimit) {
    CTempFolder folder;
    WriteBytes(folder.File("a"), std::string("ab\0c", 4));
    const FileReadResult read = ReadRegularFile(folder.File("a"), 4);
    ASSERT_TRUE(read.bOk) << read.strReason;
    EXPECT_EQ(read.data, std::string("ab\0c", 4));
    EXPECT_FALSE(ReadRegularFile(folder.File("a"), 3).bOk);
}

TEST(FileIoTest, RefusesWhatIsNoRegularFileWithoutHanging) {
    CTempFolder folder;
    // Nobody opens the other end of this fifo, so a plain blocking open for reading would wait
    // forever; the case passes only if the reader avoids that wait.
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
    const struct {
        std::string strPath;
        const char* pszReason;
    } cases[] = {
        {folder.Path().string(), "Ordner"},
        {folder.File("fifo"), "keine gewöhnliche Datei"},
        {folder.File("fehlt"), "existiert nicht"},
        {"/dev/zero", "keine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        const FileReadResult read = ReadRegularFile(c.strPath, 1 << 20);
        EXPECT_FALSE(read.bOk) << c.strPath;
        EXPECT_NE(read.strReason.find(c.pszReason), std::string::npos) << read.strReason;
    }
}

TEST(FileIoTest, ViewMapsRegularFilesWithinTheLimitAndRefusesTheRest) {
    CTempFolder folder;
    WriteBytes(folder.File("a"), std::string("ab\0c", 4));
    WriteBytes(folder.File("leer"), "");
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);

    FileViewResult view = ViewRegularFile(folder.File("a"), 4);
    ASSERT_TRUE(view.bOk) << view.strReason;
    EXPECT_EQ(view.view.Data(), std::string_view("ab\0c", 4));
    // The mapping has to change hands: the new view keeps the bytes, and the source must read as
    // empty.
    const CFileView moved = std::move(view.view);
    EXPECT_EQ(moved.Data(), std::string_view("ab\0c", 4));
    EXPECT_TRUE(view.view.Data().empty());

    const FileViewResult empty = ViewRegularFile(folder.File("leer"), 4);
    EXPECT_TRUE(empty.bOk);
    EXPECT_TRUE(empty.view.Data().empty());
    EXPECT_NE(ViewRegularFile(folder.File("a"), 3).strReason.find("zu groß"), std::string::npos);
    EXPECT_NE(ViewRegularFile(folder.File("fifo"), 4).strReason.find("keine gewöhnliche Datei"),
              std::string::npos);
    EXPECT_NE(ViewRegularFile(folder.Path().string(), 4).strReason.find("Ordner"),
              std::string::npos);
}

TEST(FileIoTest, HugeSparseFileIsRefusedUnread) {
    CTempFolder folder;
    const std::string strPath = folder.File("huge.hex");
    WriteBytes(strPath, "");
    // The hole makes the file 5 GiB long without writing data, far above the 64 MiB limit. The
    // shift is done in off_t because 5 << 30 does not fit a 32-bit int.
    ASSERT_EQ(truncate(strPath.c_str(), off_t{5} << 30), 0);
    const FileReadResult read = ReadRegularFile(strPath, 64u << 20);
    EXPECT_FALSE(read.bOk);
    EXPECT_NE(read.strReason.find("zu groß"), std::string::npos);
}

TEST(FileIoTest, AtomicWriteReplacesKeepsModeAndRefusesDirectories) {
    CTempFolder folder;
    const std::string strPath = folder.File("x.hex");
    WriteBytes(strPath, "alt");
    ASSERT_EQ(chmod(strPath.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(strPath, "neu").bOk);
    EXPECT_EQ(ReadBytes(strPath), "neu");
    struct stat st {};
    ASSERT_EQ(stat(strPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    std::filesystem::create_directory(folder.File("dir"));
    EXPECT_FALSE(WriteFileAtomically(folder.File("dir"), "x").bOk);
    EXPECT_FALSE(WriteFileAtomically(folder.File("fehlt/x"), "x").bOk);
    // The two entries are x.hex and dir; a third would be a temporary file left over from a write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

} // namespace
