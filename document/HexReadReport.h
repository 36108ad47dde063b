#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the tolerant reader passed over or found wrong, with the lines where it did, so
// that callers can tell the user more than a beep does. Line numbers count CR, LF and
// CR LF line ends alike.
struct HexReadReport {
    // Only the first few lines of each kind are kept; the counts are complete.
    static constexpr std::size_t kMaxLinesKept = 64;
    static constexpr std::size_t kMaxBasesKept = 8;

    std::size_t nRecords = 0; // records of 10 or more digits
    // Data and extended address records whose bytes do not add up to 0.
    std::size_t nChecksumErrors = 0;
    // Colons followed by fewer than 10 digits, before the end record; past it they are
    // text after the end.
    std::size_t nSkippedRuns = 0;
    std::vector<std::size_t> checksumErrorLines; // 1-based
    std::vector<std::size_t> skippedRunLines;    // 1-based

    // The first address of the image in the file's address space when a window was
    // chosen; none when records are read at their 16-bit addresses.
    std::optional<std::uint32_t> windowBase;
    std::size_t nDataRecords = 0;
    // Data bytes that lie outside the image and were dropped, and the lowest of their
    // addresses (16-bit record addresses, or full ones in a window).
    std::size_t nBytesOutside = 0;
    std::uint32_t nLowestOutside = 0;
    // Extended segment (02) and linear (04) address records with a base other than 0,
    // which the reader does not apply outside a window, and the bases they name.
    std::size_t nExtendedAddressRecords = 0;
    std::vector<std::uint32_t> extendedBases; // distinct, in order, the first few
    // Image bytes that a later record wrote again with another value, and the first one.
    std::size_t nOverwrittenBytes = 0;
    std::uint32_t nFirstOverwritten = 0;
    // Data records after an end-of-file record, and the line of the first one.
    std::size_t nDataRecordsAfterEnd = 0;
    std::size_t nFirstLineAfterEnd = 0;

    // Data and extended address records whose digits end before their checksum. Only
    // the data pairs they have are stored; their checksum cannot be checked.
    std::size_t nIncompleteRecords = 0;
    std::vector<std::size_t> incompleteRecordLines; // 1-based
    // Data bytes that landed in the image.
    std::size_t nBytesTaken = 0;
    // Whether an end-of-file record was read; a file cut short has none.
    bool bEndRecord = false;
    // The line where text other than blanks first follows the end record, 0 when none.
    std::size_t nTextAfterEndLine = 0;

    // No record at all: the text is probably no Intel HEX. An end record alone is an
    // empty image, as tools write it for a program without EEPROM data.
    bool HasNoRecord() const { return nRecords == 0; }
    // Whether the file holds data the image does not: a whole firmware, of which the
    // image is only the EEPROM window. Without a window, extended addresses other than 0
    // say so too: the data behind them belongs elsewhere.
    bool HoldsDataOutside() const { return nBytesOutside != 0 || nExtendedAddressRecords != 0; }
    // Lines that held a record too short to be whole: skipped runs and cut records.
    std::size_t IncompleteLineCount() const { return nSkippedRuns + nIncompleteRecords; }
};

// One sentence in the message language per kind of finding the image is affected by, beyond bad
// checksums and skipped runs, e.g. "3 Bytes außerhalb des Abbilds …". Empty when the
// file held nothing of the sort.
std::vector<std::string> HexReadFindingTexts(const HexReadReport& report);

// The damaged lines the report kept, one line each and in file order, e.g.
// "Zeile 1: Prüfsumme falsch" or "Zeile 4: Datensatz unvollständig".
std::vector<std::string> DamagedLineTexts(const HexReadReport& report);

// What the program says after opening a file whose report has findings: every finding
// and what saving writes. With bKeepsWholeFile the document writes its image back into
// the whole file, so the data outside the image is no loss and goes unmentioned. Empty
// when there is nothing to say.
std::string HexReadWarningText(const std::string& strFileName, const HexReadReport& report,
                               bool bKeepsWholeFile = false);
