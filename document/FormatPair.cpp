/*
 * Keeps a format file and the layout file beside it together as a pair, tied by a digest of the
 * serialized table that is stored in the layout. Reading takes the format first and then compares
 * the layout's digest with that of the table just read. Writing first judges the layout already on
 * disk, lets the caller's options decide about one that is unreadable or belongs to another table,
 * and then writes both files in one call or the format file alone.
 */
#include "document/FormatPair.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

#include "document/LayoutFile.h"
#include "platform/Translation.h"

namespace {

constexpr char kDigestPrefix[] = "fnv1a64:";

// FNV-1a: XOR first, then multiply, with unsigned overflow wrapping modulo 2^64. The cast keeps
// bytes from 0x80 up from being sign-extended into the upper bits. Changing any of this would make
// the digests in existing layout files mismatch.
std::uint64_t Fnv1a64(std::string_view bytes) {
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t nHash = kOffsetBasis;
    for (const char c : bytes) {
        nHash ^= static_cast<std::uint8_t>(c);
        nHash *= kPrime;
    }
    return nHash;
}

// Anything at the path, a dangling link or a folder included, counts as there: only a
// name that is free may be written without a look at what it holds.
bool IsThere(const std::string& strPath) {
    // lstat looks at a link itself, not its target. Errors other than ENOENT, such as a denied
    // folder, also count as there.
    struct stat status {};
    return ::lstat(strPath.c_str(), &status) == 0 || errno != ENOENT;
}

CompanionAnswer AnswerFor(const CLayoutCompanion& companion,
                          const CFormatPairSaveOptions& options) {
    switch (companion.state) {
    case CompanionLayoutState::Unreadable:
        return options.unreadable;
    case CompanionLayoutState::Mismatched:
        return options.mismatched;
    case CompanionLayoutState::None:
    case CompanionLayoutState::Read:
        break;
    }
    // With no layout there, or one that was read and accepted, there is nothing to ask the caller
    // about.
    return CompanionAnswer::Replace;
}

} // namespace

std::string FormatFileDigest(const CFormatTable& table) {
    // Sixteen hex digits and the terminating null. Leading zeros are kept, so digests have one
    // length and can be compared as text.
    char szDigits[17];
    std::snprintf(szDigits, sizeof szDigits, "%016llx",
                  static_cast<unsigned long long>(Fnv1a64(SerializeFormatTable(table))));
    return kDigestPrefix + std::string(szDigits);
}

// A null pFormat means that no format table could be read; a layout that carries a digest is then
// mismatched, while one without a digest is still accepted.
CLayoutCompanion ReadLayoutCompanion(const std::string& strFormatPath,
                                     const CFormatTable* pFormat) {
    CLayoutCompanion companion;
    companion.strPath = LayoutPathBesideFormat(strFormatPath);
    if (!IsThere(companion.strPath))
        return companion;
    CLayoutReadResult read = ReadLayoutFile(companion.strPath);
    if (!read.bOk) {
        companion.state = CompanionLayoutState::Unreadable;
        companion.strReason = read.strReason;
        return companion;
    }
    // The layout is filled in before the digest is judged, so a mismatched companion carries one
    // too; callers must look at state before using it.
    companion.layout = std::move(read.layout);
    companion.bNamesFormat = !read.strFormatDigest.empty();
    // A layout from before the digest names no format; it is taken as before.
    if (companion.bNamesFormat &&
        (!pFormat || read.strFormatDigest != FormatFileDigest(*pFormat))) {
        companion.state = CompanionLayoutState::Mismatched;
        companion.strReason =
            Filled(Tr("sie wurde mit einer anderen Format-Datei gespeichert als „{0}“ (ein "
                      "abgebrochenes Speichern oder eine von Hand ersetzte Datei)"),
                   {strFormatPath});
        return companion;
    }
    companion.state = CompanionLayoutState::Read;
    return companion;
}

CFormatPairRead ReadFormatPair(const std::string& strFormatPath) {
    CFormatPairRead read;
    // ReadFormatFile leaves its target alone on failure, so the caller then gets a full table of
    // built-in descriptors.
    read.table = CFormatTable(kEepromBytes, kBuiltInDescriptor);
    static_cast<FileResult&>(read) = ReadFormatFile(strFormatPath, read.table);
    if (read.bOk)
        read.layout = ReadLayoutCompanion(strFormatPath, &read.table);
    return read;
}

CFormatPairSave WriteFormatPair(const std::string& strFormatPath, const CFormatTable& table,
                                const std::optional<CLayout>& layout,
                                const CFormatPairSaveOptions& options) {
    CFormatPairSave save;
    // The layout there is judged by the format file it lies beside now, not by the one
    // about to replace it.
    CFormatTable onDisk(kEepromBytes, kBuiltInDescriptor);
    const bool bFormatOnDisk = ReadFormatFile(strFormatPath, onDisk).bOk;
    save.companion = ReadLayoutCompanion(strFormatPath, bFormatOnDisk ? &onDisk : nullptr);
    const std::string formatBytes = SerializeFormatTable(table);

    // An empty layout creates no file where none exists, but it does replace one that is there;
    // otherwise the old layout would stay beside the new format.
    bool bWithLayout = layout.has_value() &&
                       (!layout->IsEmpty() || save.companion.state != CompanionLayoutState::None);
    if (bWithLayout) {
        switch (AnswerFor(save.companion, options)) {
        // Returns before either file is written.
        case CompanionAnswer::Refuse:
            save.bOk = false;
            save.bLayoutRefused = true;
            save.strReason = Filled(Tr("die Layout-Datei „{0}“ daneben wird nicht ersetzt: {1}; "
                                       "nichts geschrieben"),
                                    {save.companion.strPath, save.companion.strReason});
            return save;
        case CompanionAnswer::Keep:
            save.bLayoutRefused = true;
            // Dropping an empty layout loses nothing, so it isn't reported as unsaved.
            save.bLayoutUnsaved = !layout->IsEmpty();
            bWithLayout = false;
            break;
        case CompanionAnswer::Replace:
            break;
        }
    }

    if (!bWithLayout) {
        static_cast<FileResult&>(save) = WriteFileAtomically(strFormatPath, formatBytes);
        save.bFormatWritten = save.bOk;
        return save;
    }
    // The digest is that of the new table, so ReadFormatPair finds the two files matching
    // afterwards.
    const std::string layoutText = LayoutText(*layout, FormatFileDigest(table));
    // The layout must stay at index 0: the test of nFailedFile below relies on it to name the
    // layout file in the reason.
    const std::array<FileToSave, 2> files{FileToSave{save.companion.strPath, layoutText, {}},
                                          FileToSave{strFormatPath, formatBytes, {}}};
    const FilesWriteResult written = WriteFilesAtomically(files);
    static_cast<FileResult&>(save) = written;
    if (!written.bOk && written.nFailedFile == 0)
        save.strReason =
            Filled(Tr("die Layout-Datei „{0}“ daneben lässt sich nicht schreiben: {1}"),
                   {save.companion.strPath, written.strReason});
    // After a partial replacement this sentence would be untrue, so it is left out.
    if (!written.bOk && !written.bPartlyReplaced)
        save.strReason = Filled(Tr("{0}; beide Dateien bleiben, wie sie waren"), {save.strReason});
    save.bFormatWritten = save.bLayoutWritten = written.bOk;
    return save;
}

CLayout DefaultFormatLayout() {
    const std::string& strPath = DefaultFormatTablePath();
    if (strPath.empty())
        return {};
    // Compared with the default table in memory, not with the file: once that table differs from
    // what the layout was saved with, a layout with a digest no longer counts and an empty one is
    // returned.
    CLayoutCompanion companion = ReadLayoutCompanion(strPath, &DefaultFormatTable());
    return companion.state == CompanionLayoutState::Read ? std::move(companion.layout) : CLayout{};
}

std::string FormatPairSaveNote(const std::string& strFormatPath, const CFormatPairSave& save) {
    // Set together, these flags mean that the caller chose to keep the old layout file while a
    // non-empty new one was left unsaved.
    if (!save.bFormatWritten || !save.bLayoutUnsaved)
        return {};
    return Filled(Tr("Die Format-Datei „{0}“ ist gespeichert; die Layout-Datei „{1}“ daneben "
                     "bleibt, wie sie war. Die Beschreibung der Variablen aus der Firmware ist "
                     "nicht gespeichert."),
                  {strFormatPath, save.companion.strPath});
}
