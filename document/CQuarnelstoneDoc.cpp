#include "document/CQuarnelstoneDoc.h"

#include <algorithm>

#include "document/FirmwarePatch.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "platform/PlatformServices.h"
#include "platform/Translation.h"

CQuarnelstoneDoc::CQuarnelstoneDoc()
    : m_formatTable(DefaultFormatTable()), m_strFormatPathName(DefaultFormatTablePath()) {
    m_image.fill(kFillValue);
    DeriveVariables();
}

void CQuarnelstoneDoc::DeriveVariables() {
    // Its entries point into the layout that is about to be replaced.
    m_lastUpkeep = {};
    m_variables.Derive(m_formatTable, m_layout, m_unionChoice);
}

bool CQuarnelstoneDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    LoadDefaultFormatTable();
    m_formatTable = DefaultFormatTable();
    m_layout = DefaultFormatLayout();
    DeriveVariables();
    m_strFormatPathName = DefaultFormatTablePath();
    m_strFormatFirmwarePath.clear();
    m_bFormatModified = false;
    return true;
}

void CQuarnelstoneDoc::SetFormatModifiedFlag(bool bModified) {
    // Only a real switch of the flag notifies, so a series of edits to an already modified format
    // causes one notification here.
    if (m_bFormatModified == bModified)
        return;
    m_bFormatModified = bModified;
    NotifyChange();
}

// The list does not own its pointers, and Changed calls through them: a listener has to be removed
// before it is destroyed. Adding one twice has no effect, so it is told once per change.
void CQuarnelstoneDoc::AddListener(CDocumentListener* pListener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), pListener) == m_listeners.end())
        m_listeners.push_back(pListener);
}

void CQuarnelstoneDoc::RemoveListener(CDocumentListener* pListener) {
    std::erase(m_listeners, pListener);
}

HexReadReport CQuarnelstoneDoc::SerializeLoad(std::string_view fileContent) {
    if (fileContent.empty())
        return {};
    // Without a NUL, find gives npos and substr takes the whole text.
    const HexReadReport report =
        TakeOver(ReadHexText(fileContent.substr(0, fileContent.find('\0')), {m_windowBase}));
    // The last argument is false because the image now matches the file just read; true would mark
    // a freshly opened document as modified.
    Changed(DocumentChangeKind::Everything, 0, kEepromBytes, {}, false);
    return report;
}

HexReadReport CQuarnelstoneDoc::TakeOver(HexReadResult&& read) {
    m_image = read.image;
    m_nImageSize = read.nImageSize;
    if (read.startAddress)
        m_nStartAddress = *read.startAddress;
    if (read.recordLengthExponent)
        m_nRecordLengthExponent = *read.recordLengthExponent;
    // One beep says "something is wrong"; a beep per record froze the program for
    // seconds on files with many bad records. The report counts them.
    if (read.report.nChecksumErrors != 0)
        PlatformServices().Beep();
    // The copy for ReadReport has to be taken before the return moves the report out.
    m_readReport = read.report;
    return std::move(read.report);
}

// Rebuilds the text only when it is stale. The reference points to the cached member, so the next
// call after a change rewrites the text behind it; a caller that needs the old text must copy it.
const std::string& CQuarnelstoneDoc::HexText() const {
    if (m_bHexTextStale) {
        m_strHexText = WriteHexText(m_image, GetHexWriterSettings());
        m_bHexTextStale = false;
    }
    return m_strHexText;
}

// The base goes to the reader through SerializeLoad and to the writer through
// GetHexWriterSettings, so the cached text goes stale. Neither the listeners nor the modified flag
// hear of it.
void CQuarnelstoneDoc::SetWindowBase(std::optional<std::uint32_t> base) {
    m_windowBase = base;
    m_bHexTextStale = true;
}

bool CQuarnelstoneDoc::SerializeStore(const std::function<bool(std::string_view)>& write) {
    if (m_firmwareText) {
        // The patched text is kept in a local until write succeeds. After a failed write
        // m_firmwareText still holds the earlier text and the document stays modified.
        std::string strWhole = PatchFirmwareText(*m_firmwareText, m_image, GetHexWriterSettings());
        if (!write(strWhole))
            return false;
        // Later saves patch what is now on disk.
        m_firmwareText = std::move(strWhole);
    } else if (!write(HexText())) {
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CQuarnelstoneDoc::SetBytes(std::uint32_t nAddress, std::span<const std::uint8_t> bytes,
                                const CChangeOrigin& origin, Checksums checksums) {
    m_lastUpkeep = {};
    if (nAddress > m_image.size() || bytes.size() > m_image.size() - nAddress)
        return false;
    const auto target = m_image.begin() + nAddress;
    if (std::equal(bytes.begin(), bytes.end(), target))
        return false;
    std::uint32_t nFirst = nAddress;
    std::uint32_t nEnd = nAddress + static_cast<std::uint32_t>(bytes.size());
    if (checksums == Checksums::Recompute && !m_layout.IsEmpty()) {
        const CEepromImage before = m_image;
        std::copy(bytes.begin(), bytes.end(), target);
        m_lastUpkeep = KeepChecksumsTrue(m_layout, before, m_image);
        // One change that spans the value and its checksums, so that the history records
        // both in one step and every view shows both.
        if (m_lastUpkeep.nFirst != m_lastUpkeep.nEnd) {
            nFirst = std::min(nFirst, m_lastUpkeep.nFirst);
            nEnd = std::max(nEnd, m_lastUpkeep.nEnd);
        }
    } else {
        std::copy(bytes.begin(), bytes.end(), target);
    }
    Changed(DocumentChangeKind::Bytes, nFirst, nEnd - nFirst, origin, true);
    return true;
}

bool CQuarnelstoneDoc::RecomputeChecksums(const CChangeOrigin& origin) {
    m_lastUpkeep = RecomputeAllChecksums(m_layout, m_image);
    if (m_lastUpkeep.nFirst == m_lastUpkeep.nEnd)
        return false;
    Changed(DocumentChangeKind::Bytes, m_lastUpkeep.nFirst, m_lastUpkeep.nEnd - m_lastUpkeep.nFirst,
            origin, true);
    return true;
}

bool CQuarnelstoneDoc::SetVariable(std::uint32_t nAddress, const VariableDescriptor& descriptor,
                                   const CChangeOrigin& origin) {
    if (nAddress >= m_formatTable.size() || m_formatTable[nAddress] == descriptor)
        return false;
    const VariableDescriptor before = m_formatTable[nAddress];
    m_formatTable[nAddress] = descriptor;
    if (before.nType == descriptor.nType && before.bSigned == descriptor.bSigned &&
        before.bLittleEndian == descriptor.bLittleEndian)
        m_variables.Rename(nAddress, descriptor);
    else
        DeriveVariables();
    SetFormatModifiedFlag(true);
    Changed(DocumentChangeKind::Variable, nAddress, 1, origin, false);
    return true;
}

bool CQuarnelstoneDoc::SetFormatTable(const CFormatTable& table, const CChangeOrigin& origin) {
    if (table.size() != static_cast<std::size_t>(kEepromBytes))
        return false;
    const bool bChanged = table != m_formatTable;
    m_formatTable = table;
    DeriveVariables();
    if (bChanged)
        SetFormatModifiedFlag(true);
    // Told even when nothing differs: a format was loaded, and every view rebinds.
    Changed(DocumentChangeKind::Format, 0, kEepromBytes, origin, false);
    return bChanged;
}

bool CQuarnelstoneDoc::SetLayout(const CLayout& layout, const CChangeOrigin& origin) {
    if (layout == m_layout)
        return false;
    m_layout = layout;
    DeriveVariables();
    SetFormatModifiedFlag(true);
    Changed(DocumentChangeKind::Layout, 0, kEepromBytes, origin, false);
    return true;
}

bool CQuarnelstoneDoc::SetFormatTableAndLayout(const CFormatTable& table, const CLayout& layout,
                                               const CChangeOrigin& origin) {
    if (table.size() != static_cast<std::size_t>(kEepromBytes))
        return false;
    const bool bChanged = table != m_formatTable || layout != m_layout;
    m_formatTable = table;
    m_layout = layout;
    DeriveVariables();
    if (bChanged)
        SetFormatModifiedFlag(true);
    // Told even when nothing differs: a format was loaded, and every view rebinds.
    Changed(DocumentChangeKind::Format, 0, kEepromBytes, origin, false);
    return bChanged;
}

bool CQuarnelstoneDoc::LeaveLayout(std::uint32_t nAddress, const VariableDescriptor& descriptor,
                                   const CChangeOrigin& origin) {
    if (nAddress >= m_formatTable.size())
        return false;
    CLayout layout = m_layout;
    const auto nErased = std::erase_if(
        layout.entries, [&](const CLayoutEntry& entry) { return entry.nAddress == nAddress; });
    if (nErased == 0)
        return false;
    CFormatTable table = m_formatTable;
    table[nAddress] = descriptor;
    return SetFormatTableAndLayout(table, layout, origin);
}

std::string CQuarnelstoneDoc::DescribeVariable(std::string_view strOldName,
                                               const CLayoutEntry& entry,
                                               std::string_view strStoredName,
                                               const CChangeOrigin& origin) {
    if (entry.nAddress >= m_formatTable.size())
        return Tr("Die Adresse liegt außerhalb des EEPROMs");
    if (strStoredName.size() >= sizeof(VariableDescriptor::szName))
        return Filled(Tr("Der gespeicherte Name hat {0} Zeichen; das Format nimmt höchstens {1}"),
                      {std::to_string(strStoredName.size()),
                       std::to_string(sizeof(VariableDescriptor::szName) - 1)});
    CFormatTable table = m_formatTable;
    VariableDescriptor& descriptor = table[entry.nAddress];
    std::fill(std::begin(descriptor.szName), std::end(descriptor.szName), '\0');
    std::copy(strStoredName.begin(), strStoredName.end(), descriptor.szName);
    // A format variable described as its type already says, without unit, scale,
    // limits or description, needs no layout entry: only its stored name changes.
    CLayoutEntry asFormat = FormatVariableEntry(m_formatTable[entry.nAddress], entry.nAddress);
    asFormat.strName = entry.strName;
    CLayoutEntry plain = entry;
    plain.bSigned = asFormat.bSigned;
    if (strOldName.empty() && plain == asFormat) {
        SetVariable(entry.nAddress, descriptor, origin);
        return {};
    }
    if (std::string strFault = PhysicalKeysFault(entry); !strFault.empty())
        return "„" + entry.strName + "“: " + strFault;
    CLayout layout = m_layout;
    const auto old = std::find_if(layout.entries.begin(), layout.entries.end(),
                                  [&](const CLayoutEntry& e) { return e.strName == strOldName; });
    if (old != layout.entries.end())
        *old = entry;
    else
        layout.entries.push_back(entry);
    layout.Sort();
    if (std::string strFault = LayoutFault(layout); !strFault.empty())
        return strFault;
    SetFormatTableAndLayout(table, layout, origin);
    return {};
}

bool CQuarnelstoneDoc::SetFormatFromFirmware(const CFormatTable& table, const CLayout& layout,
                                             const std::string& strFirmwarePath,
                                             const CChangeOrigin& origin) {
    if (table.size() != static_cast<std::size_t>(kEepromBytes))
        return false;
    m_strFormatFirmwarePath = strFirmwarePath;
    const bool bChanged = SetFormatTableAndLayout(table, layout, origin);
    // Made, not loaded: nothing on disk holds it yet, even where it equals the table.
    m_bFormatModified = true;
    NotifyChange();
    return bChanged;
}

bool CQuarnelstoneDoc::SetFormatFromFile(const CFormatTable& table, const CLayout& layout,
                                         const std::string& strFormatPath,
                                         const CChangeOrigin& origin) {
    if (table.size() != static_cast<std::size_t>(kEepromBytes))
        return false;
    m_strFormatPathName = strFormatPath;
    m_strFormatFirmwarePath.clear();
    const bool bChanged = SetFormatTableAndLayout(table, layout, origin);
    m_bFormatModified = true;
    NotifyChange();
    return bChanged;
}

bool CQuarnelstoneDoc::SetWriterSettings(const WriterSettings& settings,
                                         const CChangeOrigin& origin) {
    // A size out of range is refused here, not clamped; ApplyWriterField does the clamping for
    // typed text.
    if (settings.nImageSize < 0 || settings.nImageSize > kEepromBytes ||
        settings == GetWriterSettings())
        return false;
    m_nImageSize = settings.nImageSize;
    m_nStartAddress = settings.nStartAddress;
    Changed(DocumentChangeKind::WriterSettings, 0, 0, origin, true);
    return true;
}

bool CQuarnelstoneDoc::SetRecordLengthExponent(std::int32_t nExponent,
                                               const CChangeOrigin& origin) {
    if (nExponent < 0 || nExponent > kMaxRecordLengthExponent ||
        nExponent == m_nRecordLengthExponent)
        return false;
    m_nRecordLengthExponent = nExponent;
    Changed(DocumentChangeKind::RecordLength, 0, 0, origin, true);
    return true;
}

bool CQuarnelstoneDoc::ShowUnionAlternative(std::string_view strUnion, std::uint32_t nAlternative,
                                            const CChangeOrigin& origin) {
    const CUnionAlternatives* pUnion = m_variables.FindUnion(strUnion);
    if (pUnion == nullptr || !pUnion->Has(nAlternative) || pUnion->nShown == nAlternative)
        return false;
    const std::uint32_t nFirst = pUnion->nFirst;
    const std::uint32_t nCount = pUnion->nEnd - pUnion->nFirst;
    // The choices of unions inside another alternative stay for when it is shown again.
    m_unionChoice[std::string(strUnion)] = nAlternative;
    DeriveVariables();
    Changed(DocumentChangeKind::UnionView, nFirst, nCount, origin, false);
    return true;
}

void CQuarnelstoneDoc::Changed(DocumentChangeKind kind, std::uint32_t nFirst, std::uint32_t nCount,
                               const CChangeOrigin& origin, bool bFileContent) {
    if (bFileContent)
        SetModifiedFlag(true);
    if (kind != DocumentChangeKind::Variable && kind != DocumentChangeKind::Format &&
        kind != DocumentChangeKind::UnionView)
        m_bHexTextStale = true;
    const CDocumentChange change{kind, nFirst, nCount, origin};
    // A listener may close a window and so remove a view: work on a copy of the list.
    const std::vector<CDocumentListener*> listeners = m_listeners;
    for (CDocumentListener* pListener : listeners)
        pListener->OnDocumentChanged(change);
}

FileResult CQuarnelstoneDoc::LoadFormat(const std::string& strPath) {
    CFormatPairRead read = ReadFormatPair(strPath);
    m_layoutLoad = {};
    if (!read.bOk) {
        // The table stays; the views still hear of it and show it again.
        SetFormatTable(m_formatTable);
        return read;
    }
    const CLayout layout = TakeLayoutCompanion(std::move(read.layout));
    m_strFormatPathName = strPath;
    m_strFormatFirmwarePath.clear();
    m_bFormatModified = true;
    NotifyChange();
    SetFormatTableAndLayout(read.table, layout);
    return read;
}

CLayout CQuarnelstoneDoc::TakeLayoutCompanion(CLayoutCompanion&& companion) {
    m_layoutLoad = {};
    if (companion.state == CompanionLayoutState::Read)
        return std::move(companion.layout);
    if (companion.state != CompanionLayoutState::None) {
        m_layoutLoad.bOk = false;
        m_layoutLoad.strReason = companion.strReason;
        m_layoutLoad.strPath = companion.strPath;
        m_layoutLoad.bMismatched = companion.state == CompanionLayoutState::Mismatched;
        if (m_layoutLoad.bMismatched)
            m_layoutLoad.strReason = Filled(Tr("{0}; ihre Variablen bleiben unbeachtet, es "
                                               "gelten die Typen der Format-Datei"),
                                            {m_layoutLoad.strReason});
    }
    return {};
}

CFormatPairSave CQuarnelstoneDoc::SaveFormat(const std::string& strPath,
                                             const CFormatPairSaveOptions& options) {
    CFormatPairSave saved = WriteFormatPair(strPath, m_formatTable, m_layout, options);
    if (!saved.bFormatWritten)
        return saved;
    // The format file is the user's now, whatever became of the layout beside it; the
    // format stays modified while the document holds entries no file has.
    m_strFormatPathName = strPath;
    m_strFormatFirmwarePath.clear();
    m_bFormatModified = saved.bLayoutUnsaved;
    NotifyChange();
    return saved;
}

void CQuarnelstoneDoc::LoadDefaultFormat() {
    LoadDefaultFormatTable();
    m_strFormatPathName = DefaultFormatTablePath();
    m_strFormatFirmwarePath.clear();
    m_bFormatModified = true;
    NotifyChange();
    SetFormatTableAndLayout(DefaultFormatTable(), DefaultFormatLayout());
}

CDefaultFormatPairSave
CQuarnelstoneDoc::SaveFormatAsDefault(const CFormatPairSaveOptions& options) const {
    DefaultFormatTable() = m_formatTable;
    CDefaultFormatPairSave saved;
    const DefaultFormatSaveResult result = SaveDefaultFormatTable([&](const std::string& strPath) {
        static_cast<CFormatPairSave&>(saved) =
            WriteFormatPair(strPath, m_formatTable, m_layout, options);
        DefaultFormatWrite written;
        static_cast<FileResult&>(written) = saved;
        // A layout there that the user has not agreed to replace is asked about; another
        // place would only hide the default the program reads first.
        written.bFinal = saved.bLayoutRefused && !saved.bFormatWritten;
        return written;
    });
    static_cast<FileResult&>(saved) = result;
    saved.strPath = result.strPath;
    return saved;
}

CompanionFormatResult CQuarnelstoneDoc::LoadCompanionFormat(const std::string& strImagePath) {
    CFormatTable table = m_formatTable;
    CompanionFormatResult result = ::LoadCompanionFormat(strImagePath, table);
    if (result.strPath.empty())
        return result;
    m_strFormatPathName = result.strPath;
    m_strFormatFirmwarePath.clear();
    SetFormatTableAndLayout(table,
                            TakeLayoutCompanion(ReadLayoutCompanion(result.strPath, &table)));
    m_bFormatModified = false;
    NotifyChange();
    return result;
}
