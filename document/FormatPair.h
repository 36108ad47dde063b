#pragma once

#include <optional>
#include <string>

#include "document/FormatFile.h"
#include "document/Layout.h"
#include "platform/FileIo.h"

// A format file and the layout beside it (LayoutPathBesideFormat) are read and saved as
// one pair, by the program and the batch tool alike. The layout names the format file it
// was saved with, so that a pair that does not belong together (a save cut off between
// the two files, one of them copied by hand) is told apart and its layout is not laid
// over a format it was not made for.

// "fnv1a64:" and the 16 hexadecimal digits of the 64-bit FNV-1a hash of the format
// file's bytes. It tells one format file from another; it is no protection against
// anyone who sets out to make two files look alike.
std::string FormatFileDigest(const CFormatTable& table);

enum class CompanionLayoutState {
    None,       // there is no layout beside the format
    Read,       // read, and it belongs to the format (or is older than the digest)
    Unreadable, // there, but not a layout file this program can read
    Mismatched, // read, but saved with another format file
};

struct CLayoutCompanion {
    std::string strPath;
    CompanionLayoutState state = CompanionLayoutState::None;
    CLayout layout;            // what was read; applied only when state is Read
    bool bNamesFormat = false; // the file holds a format digest
    std::string strReason;     // why it is left out, for Unreadable and Mismatched
};

// The layout beside strFormatPath, judged against the format it is to go with; without
// a format (none on disk) a layout that names one does not belong to it.
CLayoutCompanion ReadLayoutCompanion(const std::string& strFormatPath, const CFormatTable* pFormat);

struct CFormatPairRead : FileResult {
    CFormatTable table; // the format file's, when bOk
    CLayoutCompanion layout;
};

// The format file under the format read rule, and the layout beside it. Fails only when
// the format file cannot be read; the layout then is not looked at.
CFormatPairRead ReadFormatPair(const std::string& strFormatPath);

// What a save may do with a layout beside the format that is Unreadable or Mismatched:
// stop (nothing written), replace it, or write the format alone and leave it as it is.
enum class CompanionAnswer { Refuse, Replace, Keep };

struct CFormatPairSaveOptions {
    CompanionAnswer unreadable = CompanionAnswer::Refuse;
    CompanionAnswer mismatched = CompanionAnswer::Refuse;
};

struct CFormatPairSave : FileResult {
    bool bFormatWritten = false;
    bool bLayoutWritten = false;
    // The layout beside the format was not saved and not replaced because it could not
    // be read or belongs to another format; companion says which and why.
    bool bLayoutRefused = false;
    bool bLayoutUnsaved = false; // the layout given had entries that were not saved
    CLayoutCompanion companion;  // the layout beside the format as the save found it
};

// Saves the table and, beside it, layout: both as one (the layout first, so that a save
// cut off between the two leaves a layout that names the new format beside the old one,
// which the next read tells apart), or neither. Where layout is empty and none lies
// there yet, the format is saved alone; where one lies there, it is emptied, so that
// the two never disagree. Without a layout (nullopt) the file beside stays as it is: a
// command that changes the format alone. A layout beside that cannot be read, or
// belongs to another format, is replaced or left only as options say; otherwise nothing
// is written.
CFormatPairSave WriteFormatPair(const std::string& strFormatPath, const CFormatTable& table,
                                const std::optional<CLayout>& layout,
                                const CFormatPairSaveOptions& options = {});

// "Save Format As Default": the pair saved as the default format, in the first place
// that can be written (SaveDefaultFormatTable); strPath names where it went or failed.
struct CDefaultFormatPairSave : CFormatPairSave {
    std::string strPath;
};

// The layout beside the default format file, when it belongs to the default table; read
// silently, as the default format is.
CLayout DefaultFormatLayout();

// What a save wrote that left the layout beside as it was while the document's
// own layout had entries; empty for every other save, whose result says it all.
std::string FormatPairSaveNote(const std::string& strFormatPath, const CFormatPairSave& save);
