#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/VariableDescriptor.h"
#include "platform/FileIo.h"

// A format file is the raw image of one format table: 4096 records of 24 bytes, the
// integers little-endian, nothing else.
inline constexpr std::size_t kFormatRecordBytes = 24;
inline constexpr std::size_t kFormatFileBytes = kFormatRecordBytes * kEepromBytes;

inline constexpr char kDefaultFormatFileName[] = "DefaultHexFileFormat.HexFormat";
inline constexpr char kFormatFileExtension[] = "HexFormat";

// The default format file in the executable's folder; computed afresh on every call.
std::string DefaultFormatFilePath();

// The user's own default format file, for installs whose executable folder is not
// writable. The file beside the executable, where it can be read, comes first: an
// administrator's default for everyone.
std::string UserDefaultFormatFilePath();

// Replaces the default format table by the first default format file that can be read
// and has the right size (beside the executable, then the user's); otherwise leaves
// it alone, silently.
void LoadDefaultFormatTable();

// The file the default format table was last read from or saved to; empty while it
// holds the built-in descriptors.
const std::string& DefaultFormatTablePath();

// Where "Save Format As Default" will write: beside the executable where that folder
// can be written, otherwise the user's own default format file.
std::string DefaultFormatSavePath();

// Writes the default format table beside the executable, or, where that cannot be
// written, to the user's default format file. Path names where it went or why not.
struct DefaultFormatSaveResult : FileResult {
    std::string strPath;
};
// How the default table reaches one of its places: WriteFormatFile, unless the caller
// saves more with it. bFinal, on a failure, says that the file there was refused rather
// than the place, and the next place is not tried.
struct DefaultFormatWrite : FileResult {
    bool bFinal = false;
};
using DefaultFormatWriter = std::function<DefaultFormatWrite(const std::string& strPath)>;
DefaultFormatSaveResult SaveDefaultFormatTable(const DefaultFormatWriter& write = {});

// The read rule: exactly 98304 bytes, or the target stays as it was. A file of any
// other size is never read.
FileResult ReadFormatFile(const std::string& strPath, CFormatTable& target);

// The write rule, through a temporary file, so a failure leaves the old file whole.
FileResult WriteFormatFile(const std::string& strPath, const CFormatTable& source);

// The format files that belong to an image, in the order they are tried: "X.hex.HexFormat",
// then "X.HexFormat" in the image's folder.
std::vector<std::string> CompanionFormatPaths(const std::string& strImagePath);

// Reads the first companion of the image that is a valid format file into target and
// returns its path; empty, with target untouched, when there is none. Companions that
// exist but cannot be read are listed with their reason in refused.
struct CompanionFormatResult {
    std::string strPath;
    std::vector<std::pair<std::string, std::string>> refused; // path, reason
};
CompanionFormatResult LoadCompanionFormat(const std::string& strImagePath, CFormatTable& target);

std::string SerializeFormatTable(const CFormatTable& table);
// bytes must be exactly kFormatFileBytes long; returns false and leaves target alone otherwise.
bool DeserializeFormatTable(std::string_view bytes, CFormatTable& target);

// The messages of the format commands in the message language, naming the file and the
// reason.
std::string FormatSaveFailedMessage(const std::string& strPath, const std::string& strReason);
std::string FormatLoadFailedMessage(const std::string& strPath, const std::string& strReason);
