#include "document/CQuarnelstoneDoc.h"

#include "document/FirmwarePatch.h"
#include "document/FormatFile.h"
#include "platform/PlatformServices.h"

CQuarnelstoneDoc::CQuarnelstoneDoc() {
    // The order matters: the text is written while the size is still 0, so a new
    // document starts with the end-of-file record alone until a view rebuilds it.
    m_formatTable = DefaultFormatTable();
    m_nImageSize = 0;
    m_image.fill(kFillValue);
    RebuildHexText();
    m_nImageSize = kDefaultImageSize;
}

bool CQuarnelstoneDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    LoadDefaultFormatTable();
    m_formatTable = DefaultFormatTable();
    return true;
}

HexReadReport CQuarnelstoneDoc::SerializeLoad(std::string_view fileContent) {
    // An empty file is not read at all: the document keeps its constructed state.
    if (fileContent.empty())
        return {};
    m_strHexText.assign(fileContent.substr(0, fileContent.find('\0')));
    const HexReadReport report = ParseHexText();
    // Image and settings are new: views open on the document show all of it again.
    UpdateAllViews(nullptr, kHintFullRefresh);
    return report;
}

HexReadReport CQuarnelstoneDoc::SerializeLoad(std::string&& fileContent) {
    if (fileContent.empty())
        return {};
    m_strHexText = std::move(fileContent);
    const std::size_t nNul = m_strHexText.find('\0');
    if (nNul != std::string::npos)
        m_strHexText.resize(nNul);
    const HexReadReport report = ParseHexText();
    UpdateAllViews(nullptr, kHintFullRefresh);
    return report;
}

HexReadReport CQuarnelstoneDoc::LoadWithoutText(std::string_view fileContent) {
    if (fileContent.empty())
        return {};
    return TakeOver(ReadHexText(fileContent, {m_windowBase}));
}

HexReadReport CQuarnelstoneDoc::ParseHexText() {
    return TakeOver(ReadHexText(m_strHexText, {m_windowBase}));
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
    return std::move(read.report);
}

void CQuarnelstoneDoc::RebuildHexText() {
    m_strHexText = WriteHexText(
        m_image, {m_nImageSize, m_nStartAddress, m_nRecordLengthExponent, m_windowBase});
}

bool CQuarnelstoneDoc::SerializeStore(const std::function<bool(std::string_view)>& write) {
    RebuildHexText();
    if (m_firmwareText) {
        std::string strWhole = PatchFirmwareText(
            *m_firmwareText, m_image,
            {m_nImageSize, m_nStartAddress, m_nRecordLengthExponent, m_windowBase});
        if (!write(strWhole))
            return false;
        // Later saves patch what is now on disk.
        m_firmwareText = std::move(strWhole);
    } else if (!write(m_strHexText)) {
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CQuarnelstoneDoc::OnSaveFormatAsDefault() {
    DefaultFormatTable() = m_formatTable;
    const DefaultFormatSaveResult result = SaveDefaultFormatTable();
    if (!result.bOk)
        PlatformServices().ReportFailure(FormatSaveFailedMessage(result.strPath, result.strReason));
}

void CQuarnelstoneDoc::OnLoadDefaultFormat() {
    LoadDefaultFormatTable();
    m_formatTable = DefaultFormatTable();
    UpdateAllViews(nullptr, kHintRowsOnly);
}

void CQuarnelstoneDoc::OnSaveFormatAs() {
    const auto path = PlatformServices().PromptSaveFormatFile(GetTitle() + "." + kFormatFileExtension);
    if (!path)
        return;
    const FileResult result = WriteFormatFile(*path, m_formatTable);
    if (!result.bOk)
        PlatformServices().ReportFailure(FormatSaveFailedMessage(*path, result.strReason));
}

void CQuarnelstoneDoc::OnLoadFormat() {
    const auto path = PlatformServices().PromptOpenFormatFile(GetTitle() + "." + kFormatFileExtension);
    if (path) {
        const FileResult result = ReadFormatFile(*path, m_formatTable);
        if (!result.bOk)
            PlatformServices().ReportFailure(FormatLoadFailedMessage(*path, result.strReason));
    }
    // Also after Cancel: the views rebind their rows either way.
    UpdateAllViews(nullptr, kHintRowsOnly);
}
