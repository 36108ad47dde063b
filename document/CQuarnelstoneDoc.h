#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentChange.h"
#include "document/DocumentChecksums.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"
#include "document/HexReadReport.h"
#include "document/HexReader.h"
#include "document/HexWriter.h"
#include "document/Layout.h"
#include "document/VariableDescriptor.h"
#include "document/VariableList.h"
#include "document/WriterSettings.h"
#include "platform/CDocument.h"

// One open EEPROM image: the bytes, the format table and the settings the HEX writer
// uses. Nothing else changes them: every change goes through one of the named mutators
// below, which checks its arguments, changes the state, marks the document modified
// where a save would write something else, and tells every listener once what changed.
// The HEX text is made from the rest when somebody reads it.
class CQuarnelstoneDoc : public CDocument {
public:
    static constexpr std::uint8_t kFillValue = kImageFillValue;
    static constexpr int kDefaultImageSize = 256;
    static constexpr int kDefaultRecordLengthExponent = 4;
    static constexpr int kMaxRecordLengthExponent = kMaxHexRecordLengthExponent;
    // Largest HEX file the program and the batch tool read: far beyond any image's few
    // KiB, small enough never to strain memory. Larger files are refused unread.
    static constexpr std::uint64_t kMaxHexFileBytes = 64ull * 1024 * 1024;

    CQuarnelstoneDoc();

    bool OnNewDocument() override;

    // Listeners hear of every change after the document holds it, in the order they
    // were added. A listener must not change the document while it is told.
    void AddListener(CDocumentListener* pListener);
    void RemoveListener(CDocumentListener* pListener);

    // Load half of Serialize: the file's text up to the first NUL is read into the image
    // and the settings; the start address and the record length stay where the text
    // gives none. Beeps once when any record has a wrong checksum. An empty file is not
    // read at all: the document keeps its state.
    HexReadReport SerializeLoad(std::string_view fileContent);

    // What the last read found in the file, damaged lines included.
    const HexReadReport& ReadReport() const { return m_readReport; }

    // Store half: hands the HEX text to write. When write reports success the document
    // no longer counts as modified.
    bool SerializeStore(const std::function<bool(std::string_view)>& write);

    const CEepromImage& Image() const { return m_image; }
    const CFormatTable& FormatTable() const { return m_formatTable; }
    const VariableDescriptor& Variable(std::uint32_t nAddress) const {
        return m_formatTable[nAddress];
    }
    // Full names and firmware types of the variables, from the layout file beside the
    // format; empty when there is none.
    const CLayout& Layout() const { return m_layout; }
    // The variables the format and the layout describe together, kept current with
    // every change to either: what rows, prints, searches and the batch tool read.
    const CVariableList& Variables() const { return m_variables; }
    std::int32_t ImageSize() const { return m_nImageSize; }
    std::uint32_t StartAddress() const { return m_nStartAddress; }
    WriterSettings GetWriterSettings() const { return {m_nImageSize, m_nStartAddress}; }
    std::int32_t RecordLengthExponent() const { return m_nRecordLengthExponent; }
    // Everything the HEX writer takes from the document.
    HexWriterSettings GetHexWriterSettings() const {
        return {m_nImageSize, m_nStartAddress, m_nRecordLengthExponent, m_windowBase};
    }
    // The image as the HEX writer writes it with the present settings.
    const std::string& HexText() const;

    // Where the image lies in the address space of a whole firmware file; the reader and
    // the writer then apply extended addresses. Set before reading.
    std::optional<std::uint32_t> WindowBase() const { return m_windowBase; }
    void SetWindowBase(std::optional<std::uint32_t> base);

    // The mutators. Each returns whether the document changed; arguments outside the
    // image or the settings' ranges change nothing.

    // Image bytes from nAddress on. Recompute: the checksums of the layout over the
    // bytes that changed are recomputed in the same change (KeepChecksumsTrue), so one
    // undo step takes back both; Leave writes the bytes as they are, for undo, which
    // puts back exactly what a step changed, and for a caller that keeps the checksums
    // itself.
    enum class Checksums { Recompute, Leave };
    bool SetBytes(std::uint32_t nAddress, std::span<const std::uint8_t> bytes,
                  const CChangeOrigin& origin = {}, Checksums checksums = Checksums::Recompute);
    // Writes every wrong checksum of the layout as computed, as one change; only on the
    // user's command, never on opening.
    bool RecomputeChecksums(const CChangeOrigin& origin = {});
    // What the last SetBytes did to the checksums; its entries are the layout's, valid
    // until the layout changes.
    const CChecksumUpkeep& LastChecksumUpkeep() const { return m_lastUpkeep; }
    // Every checksum of the layout as the image holds it now.
    std::vector<CChecksumCheck> ChecksumChecks() const { return CheckChecksums(m_layout, m_image); }
    // The descriptor of the variable at nAddress.
    bool SetVariable(std::uint32_t nAddress, const VariableDescriptor& descriptor,
                     const CChangeOrigin& origin = {});
    // A whole format table of kEepromBytes descriptors.
    bool SetFormatTable(const CFormatTable& table, const CChangeOrigin& origin = {});
    // The layout alone: a variable left to the format's own type, say.
    bool SetLayout(const CLayout& layout, const CChangeOrigin& origin = {});
    // A whole format with the layout that belongs to it, told as one Format change, so
    // that one undo step takes both back.
    bool SetFormatTableAndLayout(const CFormatTable& table, const CLayout& layout,
                                 const CChangeOrigin& origin = {});
    // The variable at nAddress leaves the layout: its entries go, and the descriptor
    // takes its place, told as one Format change so that one undo step brings both back.
    bool LeaveLayout(std::uint32_t nAddress, const VariableDescriptor& descriptor,
                     const CChangeOrigin& origin = {});
    // A variable described anew: the layout entry named strOldName (or, where there is
    // none, a new one) becomes entry, and the descriptor at its address keeps
    // strStoredName (Windows-1252); one Format change, one undo step. The layout is
    // checked as a file would be: the reason it was refused (in the message language,
    // the entry named), or empty when the document took it.
    std::string DescribeVariable(std::string_view strOldName, const CLayoutEntry& entry,
                                 std::string_view strStoredName, const CChangeOrigin& origin = {});
    // A format made from a firmware file, with its layout, as SetFormatTableAndLayout;
    // the format then names the firmware it came from until it is saved or another is
    // loaded.
    bool SetFormatFromFirmware(const CFormatTable& table, const CLayout& layout,
                               const std::string& strFirmwarePath,
                               const CChangeOrigin& origin = {});
    // A format read from the file at strFormatPath with its layout, as
    // SetFormatTableAndLayout: the format then names that file, as a loaded one does, and
    // counts as changed, as nothing beside the image holds it yet.
    bool SetFormatFromFile(const CFormatTable& table, const CLayout& layout,
                           const std::string& strFormatPath, const CChangeOrigin& origin = {});
    // Image size (0 to 4096) and start address.
    bool SetWriterSettings(const WriterSettings& settings, const CChangeOrigin& origin = {});
    // Bytes per record as a power of two, 0 to 7.
    bool SetRecordLengthExponent(std::int32_t nExponent, const CChangeOrigin& origin = {});

    // Which alternative of the union the rows show, in every view of the document. Not a
    // change of the document: nothing is marked modified, no file keeps it and undo has no
    // step for it. A union or alternative the layout lacks changes nothing.
    bool ShowUnionAlternative(std::string_view strUnion, std::uint32_t nAlternative,
                              const CChangeOrigin& origin = {});
    // The alternatives chosen so far, where not the first.
    const CUnionChoice& UnionChoice() const { return m_variables.Choice(); }

    // Format commands on files and on the default format; the caller chose the path and
    // reports failures. Loading tells the listeners of a new format even when the file
    // could not be read, so every view shows the table again. A format loaded by the
    // user counts as a change: the image's own format file does not hold it yet.
    // Loading a format also loads the layout beside it (ReadFormatPair), or none when
    // there is none; a layout that cannot be read, or that was saved with another
    // format file, is left out whole and LayoutLoadResult says why. Saving writes the
    // pair as one (WriteFormatPair): a layout beside that the document could not take
    // is replaced or left only as options say, so the caller asks the user first.
    // Saved, the format is the file's: it names the format and is no longer modified,
    // unless the document's layout had to stay unsaved.
    FileResult LoadFormat(const std::string& strPath);
    CFormatPairSave SaveFormat(const std::string& strPath,
                               const CFormatPairSaveOptions& options = {});
    // How the last LoadFormat read the layout beside the format: bOk when it read it or
    // there was none; otherwise strReason, and strPath names the file. bMismatched: the
    // layout was read but belongs to another format file.
    struct LayoutLoad : FileResult {
        std::string strPath;
        bool bMismatched = false;
    };
    const LayoutLoad& LayoutLoadResult() const { return m_layoutLoad; }
    void LoadDefaultFormat();
    // Makes this document's format the one every new document starts with, and saves it
    // with its layout as SaveFormat does; new documents and LoadDefaultFormat take the
    // layout beside the default format when it belongs to it.
    CDefaultFormatPairSave SaveFormatAsDefault(const CFormatPairSaveOptions& options = {}) const;
    // The image's own format file beside strImagePath, read when there is a valid one;
    // it becomes the document's format as it is on disk, unmodified and with no undo
    // step (see LoadCompanionFormat).
    CompanionFormatResult LoadCompanionFormat(const std::string& strImagePath);

    // The format file the table was last read from or written to; empty while none is.
    const std::string& FormatPathName() const { return m_strFormatPathName; }
    // The firmware file the format was made from since it was last loaded or saved;
    // empty for a format that came from a file.
    const std::string& FormatFirmwarePath() const { return m_strFormatFirmwarePath; }
    // Names, types, "s", "E" and loaded formats are work of their own: the format has
    // its own modified flag beside the image's. Undo sets it again, never clears it; only
    // a save of the format does.
    bool IsFormatModified() const { return m_bFormatModified; }
    void SetFormatModifiedFlag(bool bModified = true);

    // The whole firmware file the image is the EEPROM window of, when the file holds data
    // outside the window: saving writes the window back into it and keeps every other
    // byte. Without it, saving writes the image alone.
    const std::optional<std::string>& FirmwareText() const { return m_firmwareText; }
    void SetFirmwareText(std::optional<std::string> text) { m_firmwareText = std::move(text); }

private:
    HexReadReport TakeOver(HexReadResult&& read);
    // The layout of a companion when it belongs to the format, or none; notes in
    // m_layoutLoad why one there was left out.
    CLayout TakeLayoutCompanion(CLayoutCompanion&& companion);
    // Makes the variable list anew from the format table and the layout.
    void DeriveVariables();
    void Changed(DocumentChangeKind kind, std::uint32_t nFirst, std::uint32_t nCount,
                 const CChangeOrigin& origin, bool bFileContent);

    CEepromImage m_image{};
    CFormatTable m_formatTable;
    CLayout m_layout;
    CVariableList m_variables;
    // What the user chose to see of each union; kept over a new layout where it still
    // fits, and the list is derived with it.
    CUnionChoice m_unionChoice;
    LayoutLoad m_layoutLoad;
    CChecksumUpkeep m_lastUpkeep;
    std::int32_t m_nImageSize = kDefaultImageSize;
    std::uint32_t m_nStartAddress = 0;
    std::int32_t m_nRecordLengthExponent = kDefaultRecordLengthExponent;
    std::optional<std::uint32_t> m_windowBase;
    std::optional<std::string> m_firmwareText;
    HexReadReport m_readReport;
    std::string m_strFormatPathName;
    std::string m_strFormatFirmwarePath;
    bool m_bFormatModified = false;
    std::vector<CDocumentListener*> m_listeners;
    // Made on the first read after a change.
    mutable std::string m_strHexText;
    mutable bool m_bHexTextStale = true;
};
