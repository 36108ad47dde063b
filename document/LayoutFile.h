#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Layout.h"
#include "platform/FileIo.h"

// A layout file is UTF-8 JSON: {"format": "quarnelstone-layout", "version": 1,
// "variables": [...]}, one object per entry (docs/layout.md). A file is taken whole
// or not at all.

inline constexpr char kLayoutFileExtension[] = "HexLayout";
inline constexpr char kLayoutFileMark[] = "quarnelstone-layout";
inline constexpr int kLayoutFileVersion = 1;
// Far beyond the entries 4096 bytes can hold, enumerations and notes included.
inline constexpr std::uint64_t kMaxLayoutFileBytes = 16ull * 1024 * 1024;

// The key under which a layout names the format file it was saved with (see
// FormatFileDigest). Readers of version 1 that do not know it keep it as an unknown key,
// so the version stays 1.
inline constexpr char kFormatDigestKey[] = "formatDigest";

struct CLayoutReadResult : FileResult {
    CLayout layout;              // empty unless bOk
    std::string strFormatDigest; // empty when the file names no format file
};

// The text of a layout file; strReason says what is wrong and where.
CLayoutReadResult ParseLayoutText(std::string_view text);
CLayoutReadResult ReadLayoutFile(const std::string& strPath);

// The same layout gives the same text, byte for byte: entries by address, keys in a
// fixed order, kept keys sorted after them. strFormatDigest, when given, names the
// format file the layout is saved with.
std::string LayoutText(const CLayout& layout, std::string_view strFormatDigest = {});
FileResult WriteLayoutFile(const std::string& strPath, const CLayout& layout);

// What is wrong with an entry's unit, scale and limits, as the reader refuses them: a
// factor of 0, a key on an entry that holds no number, min above max, or a limit
// beyond what the raw value can hold. Empty when nothing is; the entry is not named.
std::string PhysicalKeysFault(const CLayoutEntry& entry);

// Why the reader would refuse this layout if it were a file (every rule of
// ParseLayoutText, the entry named); empty when it would take it. A layout changed in
// the program passes here before the document takes it.
std::string LayoutFault(const CLayout& layout);

// NAME.HexLayout beside NAME.HexFormat; beside a format file with another ending,
// its name with ".HexLayout" added.
std::string LayoutPathBesideFormat(const std::string& strFormatPath);

// A layout read afresh from the firmware for addresses 0 to nFreshBytes - 1, with what
// the user added by hand to the previous one handed on by the entries' names. Previous
// entries from nFreshBytes on stay, as the format table keeps its descriptors there.
// Checksums the user declared stay, over the firmware's plain integer at their place.
struct CLayoutMerge {
    CLayout layout;
    std::vector<std::string> vanished; // names of previous entries the new one lacks
};
CLayoutMerge MergeLayout(const CLayout& fresh, const CLayout& previous, std::uint32_t nFreshBytes);

// The program's message when a layout beside a format cannot be read.
std::string LayoutLoadFailedMessage(const std::string& strPath, const std::string& strReason);

// The full names an entry had in earlier firmware versions (the key "formerly"), so that
// a migration finds a renamed variable's old value; empty without the key.
std::vector<std::string> FormerNames(const CLayoutEntry& entry);

// The variable that holds which version of the layout an image is written in: an int or
// uint entry with "role": "layout-version", and the version this layout describes as its
// "version". A layout marks at most one; a migration refuses an image whose value is not
// the version its old layout states.
inline constexpr char kLayoutVersionRole[] = "layout-version";
struct CLayoutVersion {
    const CLayoutEntry* pEntry = nullptr;
    std::int64_t nVersion = 0;
};
std::optional<CLayoutVersion> LayoutVersionOf(const CLayout& layout);
// Whether the entry's bytes hold the number, in its kind's signedness.
bool LayoutVersionFits(const CLayoutEntry& entry, std::int64_t nVersion);
