#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliResult.h"

enum class CliCommand {
    Tool,   // no command: --help or --version of the tool itself
    Format, // "format" alone: only its --help
    Info,
    Rewrite,
    Show,
    Set,
    FormatShow,
    FormatDefine,
    FormatFromElf,
    Diff,
    Vars,
    Checksum, // "checksum" alone: only its --help
    ChecksumDetect,
    Verify,
    FormatChecksum,
    Stamp,
    Migrate,
};

// Everything the command line asked for, checked and converted. Fields a command has
// no use for stay empty.
struct CCommandLine {
    CliCommand command = CliCommand::Tool;
    bool bHelp = false; // show the help of command and stop
    bool bVersion = false;

    std::string strFile;      // FILE.hex, A.hex or F.HexFormat
    std::string strOtherFile; // B.hex
    std::optional<std::string> formatFile;
    // --layout; without it, the layout beside the format file, when there is one.
    std::optional<std::string> layoutFile;
    std::optional<std::string> outputFile;
    bool bInPlace = false;
    bool bRaw = false;   // set: values are the stored numbers, not physical ones
    bool bForce = false; // --in-place replaces the file even when it changed meanwhile
    bool bJson = false;
    bool bCsv = false; // vars --csv
    // set and stamp: --values, a file of values by name (set: JSON or CSV; stamp: CSV)
    std::optional<std::string> valuesFile;
    std::optional<int> stampCount; // stamp --count
    bool bSyncEach = false;        // stamp --sync-each
    bool bStrict = false;
    bool bNoChecksums = false; // set: --no-checksums leaves the layout's checksums as they are

    // The image as the 4096 bytes from this address of the file's address space.
    std::optional<std::uint32_t> windowBase;
    std::optional<std::uint32_t> startAddress;
    std::optional<std::int32_t> imageSize;
    std::optional<std::int32_t> recordLengthExponent;
    std::optional<int> from;
    std::optional<int> count;

    std::vector<CAssignment> assignments;
    // set --values-from: the image the named values come from, and the names (UTF-8, as
    // typed), or every difference.
    std::optional<std::string> valuesFrom;
    std::vector<std::string> valueNames;
    bool bAllDifferences = false;

    int nDefineAddress = 0;
    std::string strDefineName; // Windows-1252, not yet cut to what a name holds
    std::int32_t nDefineType = 0;
    std::optional<bool> defineSigned;
    std::optional<bool> defineLittleEndian;

    std::optional<std::string> firmwareSection; // format from-elf: --section
    std::optional<std::string> intoFile;        // --into: the format file to change
    std::optional<std::string> imageFile;       // --image: the section's bytes as HEX

    std::vector<std::string> moreFiles; // checksum detect: the images after the first
    std::optional<int> checksumAddress; // --at
    // format checksum: --name, --algorithm, --covers, --byte-order (--size is imageSize)
    std::string strChecksumName; // UTF-8, as a layout keeps names
    std::string strChecksumAlgorithm;
    std::optional<std::pair<int, int>> checksumCovers;
    bool bChecksumLittleEndian = true;
    std::optional<int> candidateLimit;  // --limit

    // migrate: the old and the new firmware's layouts (or ELF files), the new one's
    // factory image and where the report goes besides the standard output.
    std::string strMigrateFrom;
    std::string strMigrateTo;
    std::optional<std::string> defaultsFile;
    std::optional<std::string> reportFile;
};

// Reads the arguments that follow the program's name. Looks at no file: a name on
// the command line is only a name until the command runs.
CCliResult<CCommandLine> ParseCommandLine(const std::vector<std::string>& args);

// The words that call a command, e.g. "format define", for messages and help.
std::string CommandWords(CliCommand command);
