/*
 * Turns a format table into fixed-size records and back, and finds the files that hold one: the
 * default beside the executable or in the user's folder, and the companions of an image. Reading
 * checks the size before it decodes, so a refused file leaves the table it was meant for alone. A
 * string inside DefaultTablePath remembers which file the default table belongs to; loading and
 * saving set it after a success, and DefaultFormatTablePath hands it out.
 */
#include "document/FormatFile.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "document/FailureMessage.h"
#include "platform/PlatformServices.h"
#include "platform/Translation.h"

namespace {

// Shifting an unsigned value gives the same bytes on any host: 258 becomes 02 01 00 00, and -2
// becomes FE FF FF FF.
void PutInt32(char* p, std::int32_t nValue) {
    const auto u = static_cast<std::uint32_t>(nValue);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Without the cast to uint8_t, a signed char of 0x80 or more would be sign-extended and set the
// bits of the higher bytes too.
std::int32_t GetInt32(const char* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t{static_cast<std::uint8_t>(p[i])} << (8 * i);
    return static_cast<std::int32_t>(u);
}

std::string WrongSizeReason(std::uint64_t nSize) {
    return Filled(Tr("Die Datei ist {0} Bytes groß; eine Format-Datei hat genau {1} Bytes"),
                  {std::to_string(nSize), std::to_string(kFormatFileBytes)});
}

} // namespace

std::string DefaultFormatFilePath() {
    return PlatformServices().ExecutableFolder() + kDefaultFormatFileName;
}

std::string UserDefaultFormatFilePath() {
    return PlatformServices().UserDataFolder() + kDefaultFormatFileName;
}

namespace {

// Hands out a reference, so the load and save functions assign the path through it.
std::string& DefaultTablePath() {
    static std::string strPath;
    return strPath;
}

} // namespace

void LoadDefaultFormatTable() {
    // A refused first file leaves the default table as it was, so the second is tried from the
    // same start. When both are refused, the remembered path stays unchanged too.
    for (const std::string& strPath : {DefaultFormatFilePath(), UserDefaultFormatFilePath()})
        if (ReadFormatFile(strPath, DefaultFormatTable()).bOk) {
            DefaultTablePath() = strPath;
            return;
        }
}

const std::string& DefaultFormatTablePath() {
    return DefaultTablePath();
}

std::string DefaultFormatSavePath() {
    // The same order the save tries; a folder that cannot be written sends it on.
    const std::filesystem::path beside(DefaultFormatFilePath());
    // This only predicts the place by access rights and writes nothing. The folder must be
    // writable, and so must a file that is already there; a missing file is no obstacle.
    const std::string strFolder = beside.parent_path().string();
    if (!strFolder.empty() && ::access(strFolder.c_str(), W_OK) == 0 &&
        (::access(beside.c_str(), F_OK) != 0 || ::access(beside.c_str(), W_OK) == 0))
        return beside.string();
    return UserDefaultFormatFilePath();
}

std::vector<std::string> CompanionFormatPaths(const std::string& strImagePath) {
    const std::filesystem::path image(strImagePath);
    std::filesystem::path stem = image;
    stem.replace_extension(std::string(".") + kFormatFileExtension);
    std::vector<std::string> paths{strImagePath + "." + kFormatFileExtension};
    // For an image named "X" without an extension both rules give "X.HexFormat"; leaving out the
    // second keeps one file from being tried, and reported as refused, twice.
    if (image.has_extension())
        paths.push_back(stem.string());
    return paths;
}

CompanionFormatResult LoadCompanionFormat(const std::string& strImagePath, CFormatTable& target) {
    CompanionFormatResult result;
    for (const std::string& strPath : CompanionFormatPaths(strImagePath)) {
        std::error_code error;
        // The error_code overload doesn't throw. A path that can't be queried counts as absent and
        // isn't listed in refused.
        if (!std::filesystem::exists(strPath, error))
            continue;
        CFormatTable table = target;
        const FileResult read = ReadFormatFile(strPath, table);
        if (!read.bOk) {
            // A bad first companion doesn't end the search, so refused can hold an entry even when
            // strPath names a companion that was loaded.
            result.refused.emplace_back(strPath, read.strReason);
            continue;
        }
        target = std::move(table);
        result.strPath = strPath;
        break;
    }
    return result;
}

DefaultFormatSaveResult SaveDefaultFormatTable(const DefaultFormatWriter& write) {
    // An empty writer means the plain format file. Its result has bFinal false, so a failure
    // beside the executable leads on to the user's folder.
    const auto writeAt = [&](const std::string& strPath) {
        if (write)
            return write(strPath);
        DefaultFormatWrite written;
        static_cast<FileResult&>(written) = WriteFormatFile(strPath, DefaultFormatTable());
        return written;
    };
    DefaultFormatSaveResult result;
    result.strPath = DefaultFormatFilePath();
    const DefaultFormatWrite beside = writeAt(result.strPath);
    if (beside.bOk) {
        DefaultTablePath() = result.strPath;
        return result;
    }
    // The file was refused, not the place: writing to the user's folder now would sidestep that
    // refusal.
    if (beside.bFinal) {
        static_cast<FileResult&>(result) = beside;
        return result;
    }

    const std::string strUserPath = UserDefaultFormatFilePath();
    std::error_code ignored;
    // An error here needs no handling of its own: if the folder is still missing, the write below
    // fails and supplies the reason.
    std::filesystem::create_directories(std::filesystem::path(strUserPath).parent_path(), ignored);
    const DefaultFormatWrite user = writeAt(strUserPath);
    if (user.bOk) {
        result.strPath = strUserPath;
        DefaultTablePath() = strUserPath;
        return result;
    }
    if (user.bFinal) {
        static_cast<FileResult&>(result) = user;
        result.strPath = strUserPath;
        return result;
    }
    // Both places failed. The reason names both attempts, while strPath still holds the path
    // beside the executable.
    result.bOk = false;
    result.strReason = Filled(Tr("{0};\nauch „{1}“ konnte nicht geschrieben werden: {2}"),
                              {beside.strReason, strUserPath, user.strReason});
    return result;
}

// Record n starts at byte 24 * n, with the integers at offsets 0, 4 and 8 and the name from 12 on;
// record 2 thus begins at 48. DeserializeFormatTable must keep the same offsets.
std::string SerializeFormatTable(const CFormatTable& table) {
    std::string bytes(kFormatRecordBytes * table.size(), '\0');
    char* p = bytes.data();
    for (const VariableDescriptor& descriptor : table) {
        PutInt32(p, descriptor.nType);
        PutInt32(p + 4, descriptor.bLittleEndian);
        PutInt32(p + 8, descriptor.bSigned);
        std::memcpy(p + 12, descriptor.szName, sizeof descriptor.szName);
        p += kFormatRecordBytes;
    }
    return bytes;
}

bool DeserializeFormatTable(std::string_view bytes, CFormatTable& target) {
    // Checked before target is touched. Past this point nothing is refused, and 98304 / 24 = 4096
    // records match the resized table exactly.
    if (bytes.size() != kFormatFileBytes)
        return false;
    target.resize(kEepromBytes);
    const char* p = bytes.data();
    for (VariableDescriptor& descriptor : target) {
        descriptor.nType = GetInt32(p);
        descriptor.bLittleEndian = GetInt32(p + 4);
        descriptor.bSigned = GetInt32(p + 8);
        std::memcpy(descriptor.szName, p + 12, sizeof descriptor.szName);
        p += kFormatRecordBytes;
    }
    return true;
}

FileResult ReadFormatFile(const std::string& strPath, CFormatTable& target) {
    // Size first: a file of the wrong size is refused without reading a byte of it.
    const FileSizeResult size = RegularFileSize(strPath);
    if (!size.bOk)
        return size;
    if (size.nSize != kFormatFileBytes)
        return FileResult{false, WrongSizeReason(size.nSize)};
    const FileReadResult read = ReadRegularFile(strPath, kFormatFileBytes);
    if (!read.bOk)
        return read;
    // The size is checked again on the bytes really read, since the file may change between the
    // two calls.
    if (!DeserializeFormatTable(read.data, target))
        return FileResult{false, WrongSizeReason(read.data.size())};
    return {};
}

FileResult WriteFormatFile(const std::string& strPath, const CFormatTable& source) {
    return WriteFileAtomically(strPath, SerializeFormatTable(source));
}

std::string FormatSaveFailedMessage(const std::string& strPath, const std::string& strReason) {
    return FailureMessage(
        Filled(Tr("Die Format-Datei „{0}“ konnte nicht gespeichert werden."), {strPath}),
        strReason);
}

std::string FormatLoadFailedMessage(const std::string& strPath, const std::string& strReason) {
    return FailureMessage(
        Filled(Tr("Die Format-Datei „{0}“ konnte nicht geladen werden."), {strPath}), strReason);
}
