/*
 * Runs "format from-elf" in process through RunCommandLine and checks its exit code, both output
 * streams and the files it leaves behind. The fixture puts the subcommand in front of the
 * arguments and gives each test its own temporary folder. Targets are either read back and
 * compared address by address or compared byte for byte with a copy taken before the run. The
 * refusal tests prepare valid targets first, so that the fault under test is what stops the run,
 * and then check that nothing was created or changed. Exit code 1 is expected where input cannot
 * be used, 2 where the arguments contradict each other.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/LayoutFile.h"
#include "tests/core/TestSupport.h"

namespace {

// The folder comes from a macro set by the build, so the tests do not depend on the working
// directory.
std::string FirmwarePath(const std::string& strName) {
    return std::string(QUARNELSTONE_TEST_FIRMWARE_DIR) + "/" + strName;
}

struct CommandRun {
    int nExitCode = -1;
    std::string strOut;
    std::string strErr;
};

class FromElfCommandTest : public ::testing::Test {
protected:
    // Callers pass just what follows the subcommand: {"avr.elf", "-o", "x"} runs as format
    // from-elf avr.elf -o x. The vector is taken by value, so the insertion does not reach a
    // caller that keeps its own.
    CommandRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"format", "from-elf"});
        std::ostringstream out;
        std::ostringstream err;
        const int nExitCode = RunCommandLine(args, out, err);
        return {nExitCode, out.str(), err.str()};
    }

    // A failed read is reported but does not end the test, because a function that returns a value
    // cannot use ASSERT. Later comparisons then run against whatever the table holds.
    CFormatTable ReadTable(const std::string& strPath) {
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        EXPECT_TRUE(ReadFormatFile(strPath, table).bOk) << strPath;
        return table;
    }

    CTempFolder m_folder;
    CFakeServices m_services;
};

TEST_F(FromElfCommandTest, WritesNewFormatAndPrintsEveryVariable) {
    const std::string strFormat = m_folder.File("new.HexFormat");
    const CommandRun run = Run({FirmwarePath("avr.elf"), "-o", strFormat});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    const CFormatTable table = ReadTable(strFormat);
    EXPECT_EQ(table[0x23], Descriptor(2, 1, 0, "cfg.baud"));
    // The table holds the shortened name, while the printed row below shows the full name beside
    // it. The type code 1 here appears as 16 in that row.
    EXPECT_EQ(table[0x3F], Descriptor(1, 1, 1, "t.gainValue"));
    // 0x100 lies past the 0x46 bytes of this section, so a new format leaves the built-in
    // descriptor there.
    EXPECT_EQ(table[0x100], kBuiltInDescriptor);
    EXPECT_TRUE(run.strOut.starts_with("Name\tGespeichert\tAdd\tTyp\ts\tE\n")) << run.strOut;
    EXPECT_NE(run.strOut.find("temperatureSensor.gainValue\tt.gainValue\t0x003F\t16\t1\t1\n"),
              std::string::npos)
        << run.strOut;
    // A bit field is reported as a note on the error stream and does not make the run fail. The
    // rows on standard output stay free of such notes.
    EXPECT_NE(run.strErr.find("Hinweis: bits.a: Bitfeld"), std::string::npos) << run.strErr;
}

TEST_F(FromElfCommandTest, IntoChangesOnlyTheSectionsAddresses) {
    const std::string strFormat = m_folder.File("existing.HexFormat");
    // The old table has a descriptor that the conversion would not produce, so each address shows
    // whether it was rewritten or kept.
    CFormatTable before(kEepromBytes, Descriptor(2, 0, 0, "keep"));
    ASSERT_TRUE(WriteFormatFile(strFormat, before).bOk);
    const CommandRun run =
        Run({FirmwarePath("host-dwarf5.elf"), "--section", ".calib", "--into", strFormat});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    const CFormatTable table = ReadTable(strFormat);
    EXPECT_EQ(table[0x00], Descriptor(1, 1, 0, "h_u16"));
    EXPECT_EQ(table[0x08], Descriptor(4, 1, 1, "h_dbl"));
    // This section fills the EEPROM to its last address. The elements are one byte each, so
    // element 4063 at 0xFFF means that element 0 lies at 0x20.
    EXPECT_EQ(table[0xFFF], Descriptor(0, 1, 0, "h_hug[4063]"));

    const std::string strSmall = m_folder.File("small.HexFormat");
    ASSERT_TRUE(WriteFormatFile(strSmall, before).bOk);
    ASSERT_EQ(Run({FirmwarePath("avr.elf"), "--into", strSmall}).nExitCode, 0);
    const CFormatTable small = ReadTable(strSmall);
    EXPECT_EQ(small[0x00], Descriptor(0, 1, 0, "u8"));
    // The section is 0x46 bytes long, so 0x45 is its last address. No variable's descriptor is
    // expected there, yet the old "keep" has to go: the whole range is replaced, not just the
    // addresses with a variable. From 0x46 on, the old table stays.
    EXPECT_EQ(small[0x45], kBuiltInDescriptor);
    EXPECT_EQ(small[0x46], Descriptor(2, 0, 0, "keep"));
    EXPECT_EQ(small[0xFFF], Descriptor(2, 0, 0, "keep"));
}

TEST_F(FromElfCommandTest, ImageHoldsTheSectionsInitialBytes) {
    const std::string strImage = m_folder.File("factory.hex");
    const CommandRun run =
        Run({FirmwarePath("avr.elf"), "-o", m_folder.File("f.HexFormat"), "--image", strImage});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    CQuarnelstoneDoc document;
    document.SerializeLoad(ReadBytes(strImage));
    EXPECT_EQ(document.ImageSize(), 0x46);
    EXPECT_EQ(document.Image()[0x00], 0x12);
    EXPECT_EQ(document.Image()[0x23], 0x80); // cfg.baud 9600 = 0x2580, low byte first
    EXPECT_EQ(document.Image()[0x24], 0x25);
    // The first address after the section reads as erased, so the image does not carry zeros or
    // stray bytes beyond its 0x46 bytes.
    EXPECT_EQ(document.Image()[0x46], 0xFF);
}

// One refused input. The message is a fragment that must occur somewhere in the error output, so
// the text around it may change freely.
struct ErrorCase {
    const char* pszName;
    std::vector<std::string> args; // after the ELF file
    const char* pszFile;           // in the firmware folder; empty: the C source
    const char* pszMessage;
};

// Cases without arguments rely on the default section .eeprom. That is why host-dwarf5.elf fails
// here but works with --section .calib in the test above.
const ErrorCase kErrorCases[] = {
    {"MissingFile", {}, "does-not-exist.elf", "lässt sich nicht lesen"},
    {"NotElf", {}, "", "ist keine ELF-Datei"},
    {"ObjectFile", {}, "avr.o", "ist eine Objektdatei"},
    {"NoSuchSection", {"--section", ".nothere"}, "avr.elf", "hat keinen Abschnitt „.nothere“"},
    {"DefaultSectionMissing", {}, "host-dwarf5.elf", "hat keinen Abschnitt „.eeprom“"},
    {"BuiltWithoutDebugInformation",
     {},
     "avr-nodebug.elf",
     "enthält keine Debug-Informationen (DWARF) zu Variablen im Abschnitt „.eeprom“"},
    {"Stripped", {}, "avr-stripped.elf", "ist gestrippt"},
    {"Stabs", {}, "avr-stabs.elf", "im alten Stabs-Format"},
    {"ZstdSections", {}, "gcc-zstd.elf", "objcopy --decompress-debug-sections"},
    {"SplitDwarfGone", {}, "gcc-split-gone.elf", "-gsplit-dwarf"},
    {"LimitReached", {}, "hostile/nested_scopes.elf", "Gültigkeitsbereiche tiefer als 16"},
};

class FromElfErrorTest : public FromElfCommandTest,
                         public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FromElfErrorTest, SaysWhyAndWritesNothing) {
    const ErrorCase& c = GetParam();
    // An empty name selects the C source, a file that exists and can be read but is no ELF file.
    // This keeps the case apart from the missing one.
    const std::string strElf =
        *c.pszFile ? FirmwarePath(c.pszFile) : std::string(QUARNELSTONE_TEST_FIRMWARE_SOURCE);
    const std::string strInto = m_folder.File("into.HexFormat");
    const CFormatTable before(kEepromBytes, Descriptor(2, 0, 0, "keep"));
    // The --into target must exist and be valid, otherwise its absence would be an error of its
    // own and hide the one under test.
    ASSERT_TRUE(WriteFormatFile(strInto, before).bOk);
    const std::string strBefore = ReadBytes(strInto);

    // Both ways of naming a target have to refuse alike. The --image path is given each time as
    // well, so an image written before the fault is noticed would be found at the end.
    for (const char* pszTarget : {"-o", "--into"}) {
        std::vector<std::string> args = {
            strElf, pszTarget,
            *pszTarget == '-' && pszTarget[1] == 'o' ? m_folder.File("new.HexFormat") : strInto,
            "--image", m_folder.File("image.hex")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandRun run = Run(args);
        EXPECT_EQ(run.nExitCode, 1);
        EXPECT_NE(run.strErr.find(c.pszMessage), std::string::npos) << run.strErr;
        EXPECT_NE(run.strErr.find("nichts geschrieben"), std::string::npos) << run.strErr;
        EXPECT_TRUE(run.strOut.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("new.HexFormat")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("image.hex")));
    // Compared inside EXPECT_TRUE so that a failure prints this sentence instead of two whole
    // files.
    EXPECT_TRUE(ReadBytes(strInto) == strBefore) << "--into hat die Datei verändert";
}

INSTANTIATE_TEST_SUITE_P(FromElf, FromElfErrorTest, ::testing::ValuesIn(kErrorCases), CaseName());

// A key added by hand is handed on by name; where the firmware's new type no longer
// takes it, the pair is left as it was rather than given a layout that does not read.
TEST_F(FromElfCommandTest, IntoKeepsThePairWhenAHandedOnKeyNoLongerFits) {
    const std::string strFormat = m_folder.File("sensor.HexFormat");
    const std::string strLayout = m_folder.File("sensor.HexLayout");
    // The first run also writes sensor.HexLayout beside the format, and that file is edited next.
    ASSERT_EQ(Run({FirmwarePath("migration-gcc-v1.elf"), "-o", strFormat}).nExitCode, 0);
    CLayoutReadResult read = ReadLayoutFile(strLayout);
    ASSERT_TRUE(read.bOk) << read.strReason;
    for (CLayoutEntry& entry : read.layout.entries)
        if (entry.strName == "sampleRate") {
            // Extra keys hold raw JSON text: the string carries its own quotes, the number has
            // none.
            entry.extraKeys.emplace("role", "\"layout-version\"");
            // 300 is chosen because it is above 255, the most that one unsigned byte can hold.
            entry.extraKeys.emplace("version", "300");
        }
    // The digest read from the file is written back, so the edited layout still names the format
    // beside it and counts as its pair.
    WriteBytes(strLayout, LayoutText(read.layout, read.strFormatDigest));
    // Taken after the edit, since the refused run must leave the pair as the user last saved it.
    const std::string strFormatBefore = ReadBytes(strFormat);
    const std::string strLayoutBefore = ReadBytes(strLayout);

    // Version 2 keeps the sample rate in one byte.
    const CommandRun run = Run({FirmwarePath("migration-gcc-v2.elf"), "--into", strFormat});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("„sampleRate“): „version“"), std::string::npos) << run.strErr;
    EXPECT_NE(run.strErr.find("nichts geschrieben"), std::string::npos) << run.strErr;
    EXPECT_TRUE(ReadBytes(strFormat) == strFormatBefore);
    EXPECT_TRUE(ReadBytes(strLayout) == strLayoutBefore);
}

TEST_F(FromElfCommandTest, IntoAFileThatIsNotThereWritesNothing) {
    const CommandRun run =
        Run({FirmwarePath("avr.elf"), "--into", m_folder.File("missing.HexFormat")});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("missing.HexFormat"), std::string::npos) << run.strErr;
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing.HexFormat")));
}

// A section header that points past the end of the file: no image of erased bytes
// that looks like the firmware's, no format.
TEST_F(FromElfCommandTest, SectionOutsideTheFileIsAnError) {
    std::string elf = ReadBytes(FirmwarePath("gcc-arrays-dwarf4.elf"));
    // The fields read below lie within the first 64 bytes, the size of an ELF64 header. The next
    // check matters because the field offsets differ in a 32-bit file.
    ASSERT_GT(elf.size(), 64u);
    ASSERT_EQ(elf[4], 2) << "ELF64 erwartet";
    // Reads a little-endian number by starting at its highest byte: 40 00 gives 0x00, then 0x0040.
    // The cast to an unsigned byte keeps values from 0x80 up from being sign-extended into the
    // higher bits.
    const auto field = [&](std::size_t nAt, std::size_t nBytes) {
        std::uint64_t n = 0;
        for (std::size_t i = nBytes; i-- > 0;)
            n = (n << 8) | static_cast<std::uint8_t>(elf[nAt + i]);
        return n;
    };
    const std::uint64_t nTable = field(0x28, 8);
    const std::uint64_t nEntry = field(0x3A, 2);
    const std::uint64_t nCount = field(0x3C, 2);
    // Finds the file offset of the section name table: 0x3E holds the index of its header, and
    // 0x18 within a header is the section's offset.
    const std::uint64_t nNames = field(nTable + nEntry * field(0x3E, 2) + 0x18, 8);
    bool bPatched = false;
    for (std::uint64_t i = 0; i < nCount; ++i) {
        const std::uint64_t nHeader = nTable + i * nEntry;
        // A header's first four bytes are an offset into the name table, where names end in a zero
        // byte. The comparison is therefore with the full name.
        if (std::string_view(elf.c_str() + nNames + field(nHeader, 4)) != ".eeprom")
            continue;
        for (std::size_t b = 0; b < 8; ++b)
            elf[nHeader + 0x18 + b] = b == 3 ? '\x01' : '\0'; // offset 16 MiB
        bPatched = true;
    }
    // Without a patched header the file would convert normally, and the refusal expected below
    // would say nothing about bounds.
    ASSERT_TRUE(bPatched);
    const std::string strElf = m_folder.File("outside.elf");
    WriteBytes(strElf, elf);
    const CommandRun run =
        Run({strElf, "-o", m_folder.File("f.HexFormat"), "--image", m_folder.File("image.hex")});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strErr.find("der Abschnitt „.eeprom“ lässt sich nicht lesen"), std::string::npos)
        << run.strErr;
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("f.HexFormat")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("image.hex")));
}

// Through its own name, a symbolic link or a hard link: the ELF file stays as it is.
TEST_F(FromElfCommandTest, NeverWritesOverTheElfFile) {
    const std::string strElf = m_folder.File("fw.elf");
    // Works on a copy, so that a failing test cannot destroy the firmware file that other tests
    // read.
    std::filesystem::copy_file(FirmwarePath("avr.elf"), strElf);
    const std::string strBefore = ReadBytes(strElf);
    std::filesystem::create_symlink(strElf, m_folder.File("link.elf"));
    std::filesystem::create_hard_link(strElf, m_folder.File("hard.elf"));
    const std::string strFormat = m_folder.File("f.HexFormat");
    // Comparing path texts would catch just the first of these. Resolving links adds the second,
    // but a hard link is a full name of its own and is recognised by the identity of the file.
    const std::vector<std::vector<std::string>> runs = {
        {"-o", strElf},
        {"--into", m_folder.File("link.elf")},
        {"-o", strFormat, "--image", m_folder.File("hard.elf")},
    };
    for (const std::vector<std::string>& targets : runs) {
        std::vector<std::string> args = {strElf};
        args.insert(args.end(), targets.begin(), targets.end());
        const CommandRun run = Run(args);
        EXPECT_EQ(run.nExitCode, 2) << targets[0];
        EXPECT_NE(run.strErr.find("ist die ELF-Datei, aus der gelesen wird"), std::string::npos)
            << run.strErr;
    }
    EXPECT_TRUE(ReadBytes(strElf) == strBefore);
    // In the third run the format path itself is fine, but it must not be written when the image
    // path is refused.
    EXPECT_FALSE(std::filesystem::exists(strFormat));
}

// Names, the path and the section come from outside: none reaches the terminal raw.
TEST_F(FromElfCommandTest, EscapesEverythingFromTheElfFile) {
    const CommandRun run =
        Run({FirmwarePath("hostile/escape_names.elf"), "-o", m_folder.File("f.HexFormat")});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr;
    // U+009B is a control character that terminals may take as the start of a sequence, like ESC
    // followed by a bracket. It is searched for as a whole character, because its last UTF-8 byte
    // also occurs in harmless ones: Û is C3 9B.
    for (const std::string* pText : {&run.strOut, &run.strErr}) {
        EXPECT_EQ(pText->find('\x1B'), std::string::npos) << *pText;
        EXPECT_EQ(pText->find("\u009B"), std::string::npos) << *pText;
    }
    // The tab after the escaped BEL shows that the name ends there and that the column structure
    // survived.
    EXPECT_NE(run.strOut.find("a\\x1B]0;owned\\x07\t"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("b\\u009B2J\t"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strErr.find("Hinweis: wert_\u03C0: der Name hat Zeichen, die Windows-1252 "
                              "nicht kennt"),
              std::string::npos)
        << run.strErr;
    EXPECT_NE(run.strErr.find("Hinweis: __reserved: Name ist der Implementierung vorbehalten"),
              std::string::npos)
        << run.strErr;

    // Now the path and the section name carry the control characters. The section does not exist,
    // so the run ends in an error message that has to name the path in escaped form.
    const std::string strOddPath = m_folder.File("fw\x1B[2J\u009B.elf");
    std::filesystem::copy_file(FirmwarePath("avr.elf"), strOddPath);
    const CommandRun odd =
        Run({strOddPath, "--section", "\x1B]0;x\x07", "-o", m_folder.File("g.HexFormat")});
    EXPECT_EQ(odd.nExitCode, 1);
    EXPECT_EQ(odd.strErr.find('\x1B'), std::string::npos) << odd.strErr;
    EXPECT_EQ(odd.strErr.find("\u009B"), std::string::npos) << odd.strErr;
    EXPECT_NE(odd.strErr.find("fw\\x1B[2J\\u009B.elf"), std::string::npos) << odd.strErr;
}

// Without a target, with both targets, or with format and image on the same path, the arguments
// are refused with 2 even though the ELF file is usable.
TEST_F(FromElfCommandTest, NeedsExactlyOneTarget) {
    EXPECT_EQ(Run({FirmwarePath("avr.elf")}).nExitCode, 2);
    EXPECT_EQ(Run({FirmwarePath("avr.elf"), "-o", m_folder.File("a"), "--into", m_folder.File("b")})
                  .nExitCode,
              2);
    EXPECT_EQ(
        Run({FirmwarePath("avr.elf"), "-o", m_folder.File("a"), "--image", m_folder.File("a")})
            .nExitCode,
        2);
}

} // namespace
