#include "app/CDocManager.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTimer>

#include "app/CChildFrame.h"
#include "app/CComparePanel.h"
#include "app/CDocumentHistory.h"
#include "app/CRecentFileList.h"
#include "app/CUserDialogs.h"
#include "app/FormatCommands.h"
#include "app/StringTable.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/EepromWindows.h"
#include "document/FormatFile.h"
#include "document/HexReadReport.h"
#include "document/LayoutFile.h"
#include "document/OmittedBytes.h"
#include "platform/FileIo.h"
#include "rows/ShownText.h"

namespace {

QByteArray LocalPath(const QString& strPath) {
    return QFile::encodeName(strPath);
}

// Sizes a document window made while the area is hidden (a file named on the command
// line) once the area shows. Sized earlier, it would take the hidden area's few pixels:
// a message box about the file runs an event loop before the main window shows.
class CFitWhenShown : public QObject {
public:
    CFitWhenShown(CChildFrame& frame, QMdiArea& area)
        : QObject(&frame), m_frame(frame), m_area(area) {
        area.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Show) {
            QTimer::singleShot(0, &m_frame,
                               [this] { m_frame.ResizeToFit(m_area.viewport()->size()); });
            pWatched->removeEventFilter(this);
        }
        return false;
    }

private:
    CChildFrame& m_frame;
    QMdiArea& m_area;
};

} // namespace

QStringList HexFileFilters() {
    // "*" rather than "*.*": on this system a file without a dot is a file too.
    return {DocString(DocStringField::kFilterName),
            QCoreApplication::translate("CDocManager", "Alle Dateien (*)")};
}

QString FormatModifiedMark(const CQuarnelstoneDoc& document) {
    return document.IsFormatModified() ? QCoreApplication::translate("CDocManager", " [Format*]")
                                       : QString();
}

CDocManager::CDocManager(CUserDialogs& dialogs, CRecentFileList& recentFiles, QMdiArea& area)
    : m_dialogs(dialogs), m_recentFiles(recentFiles), m_area(area) {}

CDocManager::~CDocManager() {
    CloseAllDocuments();
}

QString CDocManager::TitleOf(const CQuarnelstoneDoc& document) {
    return QFile::decodeName(QByteArray::fromStdString(document.GetTitle()));
}

CDocumentHistory* CDocManager::HistoryOf(const CQuarnelstoneDoc& document) const {
    const auto it = m_histories.find(&document);
    return it == m_histories.end() ? nullptr : it->second.get();
}

std::vector<CQuarnelstoneDoc*> CDocManager::Documents() const {
    std::vector<CQuarnelstoneDoc*> documents;
    for (const auto& pDocument : m_documents)
        documents.push_back(pDocument.get());
    return documents;
}

QList<CChildFrame*> CDocManager::FramesOf(const CQuarnelstoneDoc& document) const {
    QList<CChildFrame*> frames;
    for (const FrameEntry& entry : m_frames)
        if (entry.pDocument == &document)
            frames.append(entry.pFrame);
    return frames;
}

QList<CChildFrame*> CDocManager::Frames() const {
    QList<CChildFrame*> frames;
    for (const FrameEntry& entry : m_frames)
        frames.append(entry.pFrame);
    return frames;
}

CQuarnelstoneDoc& CDocManager::AddDocument(std::unique_ptr<CQuarnelstoneDoc> pDocument) {
    CQuarnelstoneDoc& document = *pDocument;
    m_documents.push_back(std::move(pDocument));
    document.SetChangeListener([this] {
        UpdateAllFrameTitles();
        emit documentsChanged();
    });
    auto pHistory = std::make_unique<CDocumentHistory>(document);
    connect(pHistory.get(), &CDocumentHistory::changed, this, &CDocManager::historyChanged);
    m_histories[&document] = std::move(pHistory);
    return document;
}

CQuarnelstoneDoc* CDocManager::OnFileNew() {
    auto pDocument = std::make_unique<CQuarnelstoneDoc>();
    if (!pDocument->OnNewDocument())
        return nullptr;
    pDocument->SetTitle(DocString(DocStringField::kDocName).toStdString() +
                        std::to_string(++m_nUntitledCount));
    CQuarnelstoneDoc& document = AddDocument(std::move(pDocument));
    CreateFrame(document);
    emit documentsChanged();
    return &document;
}

void CDocManager::OnFileOpen() {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = tr("Öffnen");
    options.filters = HexFileFilters();
    options.bMustExist = true;
    if (const auto* pFrame = qobject_cast<CChildFrame*>(m_area.currentSubWindow()))
        options.strFolder = DocumentFolder(pFrame->GetDocument());
    if (const auto path = m_dialogs.GetOpenFileName(options))
        OpenDocumentFile(*path);
}

std::optional<CComparedImage> CDocManager::ChooseComparedImage(const CQuarnelstoneDoc& a) {
    std::vector<const CQuarnelstoneDoc*> others;
    QStringList titles;
    for (const auto& pDocument : m_documents)
        if (pDocument.get() != &a) {
            others.push_back(pDocument.get());
            titles.append(DistinctTitleOf(*pDocument));
        }
    const std::optional<int> choice =
        titles.isEmpty() ? std::optional<int>(0) : m_dialogs.ChooseComparison(titles);
    if (!choice)
        return std::nullopt;
    CComparedImage b;
    if (*choice < titles.size()) {
        const CQuarnelstoneDoc& other = *others[static_cast<std::size_t>(*choice)];
        b.bytes = other.Image();
        b.strName = titles.at(*choice);
        b.strNote = tr("B ist das offene Dokument, wie es beim Vergleichen war, "
                       "gelesen mit den Variablen von A.");
        return b;
    }
    CUserDialogs::FileDialogOptions options;
    options.strCaption = tr("Vergleichen mit");
    options.filters = HexFileFilters();
    options.bMustExist = true;
    options.strFolder = DocumentFolder(a);
    const std::optional<QString> path = m_dialogs.GetOpenFileName(options);
    if (!path)
        return std::nullopt;
    const QString strAbsolute = QFileInfo(*path).absoluteFilePath();
    FileReadResult read =
        ReadRegularFile(LocalPath(strAbsolute).toStdString(), CQuarnelstoneDoc::kMaxHexFileBytes);
    if (!read.bOk) {
        m_dialogs.ShowError(tr("Die Datei „%1“ kann nicht gelesen werden.\n%2.")
                                .arg(strAbsolute, QString::fromStdString(read.strReason)));
        return std::nullopt;
    }
    b.strName = QFileInfo(strAbsolute).fileName();
    CQuarnelstoneDoc other;
    HexReadReport report = other.SerializeLoad(std::string_view(read.data));
    QString strWindow;
    if (report.HoldsDataOutside()) {
        const std::optional<CEepromWindowChoice> window =
            m_dialogs.AskEepromWindow(b.strName, EepromWindowOffers(read.data));
        if (!window)
            return std::nullopt;
        if (window->windowBase) {
            other.SetWindowBase(window->windowBase);
            other.SerializeLoad(std::string_view(read.data));
            strWindow =
                tr(" Das Abbild ist das EEPROM-Fenster ab %1.")
                    .arg(QStringLiteral("0x") + QString::number(*window->windowBase, 16).toUpper());
        }
    }
    b.bytes = other.Image();
    // B's own format file, should it have one, would name other variables: both images
    // are read by A's, so that the same name means the same bytes on both sides.
    b.strNote = tr("B ist mit den Variablen von A gelesen; ein eigenes Format "
                   "neben %1 bleibt unbeachtet.%2")
                    .arg(b.strName, strWindow);
    return b;
}

CQuarnelstoneDoc* CDocManager::FindOpenDocument(const QString& strPath) const {
    const QFileInfo wanted(strPath);
    for (const auto& pDocument : m_documents) {
        if (pDocument->GetPathName().empty())
            continue;
        const QFileInfo open(
            QFile::decodeName(QByteArray::fromStdString(pDocument->GetPathName())));
        const bool bSame = wanted.exists() && open.exists()
                               ? wanted.canonicalFilePath() == open.canonicalFilePath()
                               : wanted.absoluteFilePath() == open.absoluteFilePath();
        if (bSame)
            return pDocument.get();
    }
    return nullptr;
}

CQuarnelstoneDoc* CDocManager::OpenDocumentFile(const QString& strPath) {
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    if (CQuarnelstoneDoc* pOpen = FindOpenDocument(strAbsolute)) {
        const QList<CChildFrame*> frames = FramesOf(*pOpen);
        if (!frames.isEmpty())
            m_area.setActiveSubWindow(frames.constFirst());
        m_recentFiles.Add(strAbsolute);
        return pOpen;
    }

    FileReadResult read =
        ReadRegularFile(LocalPath(strAbsolute).toStdString(), CQuarnelstoneDoc::kMaxHexFileBytes);
    if (!read.bOk) {
        m_dialogs.ShowError(tr("Die Datei „%1“ kann nicht geöffnet werden.\n%2.")
                                .arg(strAbsolute, QString::fromStdString(read.strReason)));
        return nullptr;
    }

    auto pDocument = std::make_unique<CQuarnelstoneDoc>();
    const QString strFileName = QFileInfo(strAbsolute).fileName();
    HexReadReport report = pDocument->SerializeLoad(std::string_view(read.data));
    if (report.HoldsDataOutside()) {
        const std::optional<CEepromWindowChoice> choice =
            m_dialogs.AskEepromWindow(strFileName, EepromWindowOffers(read.data));
        if (!choice)
            return nullptr;
        if (choice->windowBase) {
            pDocument->SetWindowBase(choice->windowBase);
            report = pDocument->SerializeLoad(std::string_view(read.data));
        }
        // Read at 16-bit addresses, a file with extended addresses lays several segments
        // over one another; only the image itself can be written from that.
        if (choice->windowBase || report.nExtendedAddressRecords == 0)
            pDocument->SetFirmwareText(std::move(read.data));
    }
    const bool bKeepsWholeFile = pDocument->FirmwareText().has_value();
    // The names and types belong to the image: its own format file comes with it.
    const CompanionFormatResult companion =
        pDocument->LoadCompanionFormat(LocalPath(strAbsolute).toStdString());
    pDocument->SetPathName(LocalPath(strAbsolute).toStdString());
    pDocument->SetFileStamp(read.stamp);
    pDocument->SetModifiedFlag(false);
    CQuarnelstoneDoc& document = AddDocument(std::move(pDocument));
    m_recentFiles.Add(strAbsolute);
    CreateFrame(document);
    ReportReadProblems(strAbsolute, report.nChecksumErrors, report.IncompleteLineCount());
    ReportRefusedFormats(companion);
    // The format came without its firmware types; the names it has still serve.
    if (const CQuarnelstoneDoc::LayoutLoad& layout = document.LayoutLoadResult(); !layout.bOk)
        emit statusMessage(
            QString::fromStdString(LayoutLoadFailedMessage(layout.strPath, layout.strReason)));
    // Data the image cannot keep is lost on the next save: a box, not the status bar.
    QString strLost = QString::fromStdString(
        HexReadWarningText(strFileName.toStdString(), report, bKeepsWholeFile));
    // Each finding after the first starts a paragraph; the first names the file.
    const auto addFinding = [&strLost, &strFileName](const QString& strFinding) {
        strLost += strLost.isEmpty() ? tr("„%1“: %2").arg(strFileName, strFinding)
                                     : QStringLiteral("\n\n") + strFinding;
    };
    // Damaged lines are named in the same box, so the user can find them in the file.
    const std::vector<std::string> damaged = DamagedLineTexts(report);
    if (!damaged.empty()) {
        addFinding(tr("fehlerhafte Zeilen, gelesen, so weit es ging:"));
        for (const std::string& line : damaged)
            strLost += u'\n' + QString::fromStdString(line);
    }
    // A wrong checksum is named, never fixed unasked: the block may have been damaged on
    // the way, and the user decides.
    const std::vector<CChecksumCheck> checks = document.ChecksumChecks();
    if (const std::size_t nWrong = CountWrongChecksums(checks); nWrong != 0) {
        addFinding((nWrong == 1 ? tr("%1 Prüfsumme ist falsch (Bearbeiten › Prüfsummen neu "
                                     "berechnen berichtigt sie):")
                                : tr("%1 Prüfsummen sind falsch (Bearbeiten › Prüfsummen neu "
                                     "berechnen berichtigt sie):"))
                       .arg(nWrong));
        for (const CChecksumCheck& check : checks)
            if (!check.IsRight())
                strLost += u'\n' + QString::fromStdString(WrongChecksumText(check));
        emit statusMessage(tr("%1: %2 Prüfsumme(n) falsch.")
                               .arg(VisibleText(QFileInfo(strAbsolute).fileName()))
                               .arg(nWrong));
    }
    if (!strLost.isEmpty())
        m_dialogs.ShowInformation(strLost);
    emit documentsChanged();
    return &document;
}

void CDocManager::ReportReadProblems(const QString& strPath, std::size_t nChecksumErrors,
                                     std::size_t nIncompleteLines) {
    if (nChecksumErrors == 0 && nIncompleteLines == 0)
        return;
    // Of a cut record its whole byte pairs count, so the lines are not simply skipped.
    emit statusMessage(tr("%1: %2 Zeile(n) mit falscher Prüfsumme, %3 unvollständige "
                          "Zeile(n).")
                           .arg(QFileInfo(strPath).fileName())
                           .arg(nChecksumErrors)
                           .arg(nIncompleteLines));
}

void CDocManager::ReportRefusedFormats(const CompanionFormatResult& companion) {
    // Not worth a box: the document opened, only without the names of that file.
    for (const auto& [strPath, strReason] : companion.refused)
        emit statusMessage(
            tr("Die Format-Datei „%1“ wurde nicht geladen: %2.")
                .arg(QFileInfo(QFile::decodeName(QByteArray::fromStdString(strPath))).fileName(),
                     QString::fromStdString(strReason)));
}

bool CDocManager::OnFileSave(CQuarnelstoneDoc& document) {
    return DoSave(document, false);
}

bool CDocManager::OnFileSaveAs(CQuarnelstoneDoc& document) {
    return DoSave(document, true);
}

bool CDocManager::DoSave(CQuarnelstoneDoc& document, bool bAskForName) {
    QString strPath = QFile::decodeName(QByteArray::fromStdString(document.GetPathName()));
    if (bAskForName || strPath.isEmpty()) {
        CUserDialogs::FileDialogOptions options;
        options.strCaption = tr("Speichern unter");
        options.filters = HexFileFilters();
        options.strDefaultSuffix = DocString(DocStringField::kFilterExt).mid(1);
        options.strProposedName = strPath.isEmpty() ? TitleOf(document) : strPath;
        options.strFolder = DocumentFolder(document);
        if (!QFileInfo(options.strProposedName).fileName().contains(u'.'))
            options.strProposedName += DocString(DocStringField::kFilterExt);
        for (;;) {
            const auto chosen = m_dialogs.GetSaveFileName(options);
            if (!chosen)
                return false;
            strPath = QFileInfo(*chosen).absoluteFilePath();
            if (QFileInfo(strPath).fileName().contains(u'.'))
                break;
            // The dialog asked about the name it returned, not about this one.
            strPath += DocString(DocStringField::kFilterExt);
            if (!QFileInfo::exists(strPath) || m_dialogs.AskReplaceFile(strPath))
                break;
            options.strProposedName = strPath;
        }
    }

    // Start and size decide what the file keeps: data outside them is lost by this
    // save, so the user says so first.
    const COmittedBytes omitted =
        FindOmittedBytes(document.Image(), document.GetHexWriterSettings());
    if (omitted.nCount != 0 &&
        !m_dialogs.AskSaveOmittedBytes(QString::fromStdString(OmittedBytesText(omitted))))
        return false;

    // The same save as the batch tool's, with its refusals. Over the document's own
    // file it also notices another writer; a file picked in Save As was confirmed in
    // the dialog.
    const std::string strLocalPath = LocalPath(strPath).toStdString();
    SaveOptions options;
    if (strLocalPath == document.GetPathName())
        options.expected = document.GetFileStamp();
    FileWriteResult result;
    const auto store = [&] {
        document.SerializeStore([&](std::string_view data) {
            result = WriteFileAtomically(strLocalPath, data, options);
            return result.bOk;
        });
    };
    store();
    if (result.bChangedOnDisk && options.expected) {
        if (!m_dialogs.AskReplaceChangedFile(strPath))
            return false;
        options.expected.reset();
        store();
    }
    if (!result.bOk) {
        m_dialogs.ShowError(tr("Die Datei „%1“ konnte nicht gespeichert werden.\n%2.")
                                .arg(strPath, QString::fromStdString(result.strReason)));
        return false;
    }
    if (CDocumentHistory* pHistory = HistoryOf(document))
        pHistory->SetSaved();
    if (strLocalPath != document.GetPathName())
        document.SetPathName(strLocalPath);
    document.SetFileStamp(result.stamp);
    m_recentFiles.Add(strPath);
    return true;
}

bool CDocManager::SaveModified(CQuarnelstoneDoc& document) {
    if (document.IsModified()) {
        switch (m_dialogs.AskSaveChanges(DistinctTitleOf(document))) {
        case CUserDialogs::SaveChangesAnswer::kSave:
            if (!DoSave(document, false))
                return false;
            break;
        case CUserDialogs::SaveChangesAnswer::kDiscard:
            break;
        case CUserDialogs::SaveChangesAnswer::kCancel:
            return false;
        }
    }
    // Asked after the image: saved, the image gives the format's proposed name its folder.
    return SaveModifiedFormat(document, m_dialogs);
}

bool CDocManager::OnFileClose(CQuarnelstoneDoc& document) {
    if (!SaveModified(document))
        return false;
    m_pClosingDocument = &document;
    for (CChildFrame* pFrame : FramesOf(document))
        delete pFrame; // the last one takes the document with it
    m_pClosingDocument = nullptr;
    return true;
}

bool CDocManager::SaveAllModified() {
    for (CQuarnelstoneDoc* pDocument : Documents())
        if (!SaveModified(*pDocument))
            return false;
    return true;
}

void CDocManager::CloseAllDocuments() {
    for (CQuarnelstoneDoc* pDocument : Documents()) {
        m_pClosingDocument = pDocument;
        for (CChildFrame* pFrame : FramesOf(*pDocument))
            delete pFrame;
    }
    m_pClosingDocument = nullptr;
}

CChildFrame* CDocManager::OnWindowNew(CQuarnelstoneDoc& document) {
    CChildFrame* pFrame = CreateFrame(document);
    emit documentsChanged();
    return pFrame;
}

CChildFrame* CDocManager::CreateFrame(CQuarnelstoneDoc& document) {
    auto* pFrame = new CChildFrame(
        document, [this](CChildFrame& frame) { return CanCloseFrame(frame.GetDocument()); },
        [this](const QString& strQuestion) { return m_dialogs.AskLeaveLayout(strQuestion); });
    m_frames.push_back(FrameEntry{pFrame, &document});
    // Opened once the drop is over: the drag's source waits for its answer meanwhile.
    connect(
        pFrame, &CChildFrame::filesDropped, this,
        [this](const QStringList& paths) {
            m_area.window()->activateWindow();
            for (const QString& strPath : paths)
                OpenDocumentFile(strPath);
        },
        Qt::QueuedConnection);
    // Only now, when the window's views have left it, may its document go with it.
    connect(pFrame, &QObject::destroyed, this,
            [this](QObject* pDestroyed) { OnFrameDestroyed(pDestroyed); });
    m_area.addSubWindow(pFrame);
    UpdateAllFrameTitles();
    pFrame->show();
    // Only a shown window knows how much its frame takes, and at start-up the area
    // gets its size only when the main window shows.
    if (m_area.isVisible())
        QTimer::singleShot(0, pFrame,
                           [this, pFrame] { pFrame->ResizeToFit(m_area.viewport()->size()); });
    else
        new CFitWhenShown(*pFrame, m_area);
    m_area.setActiveSubWindow(pFrame);
    pFrame->FocusFirstVariable();
    return pFrame;
}

bool CDocManager::CanCloseFrame(CQuarnelstoneDoc& document) {
    if (&document == m_pClosingDocument || FramesOf(document).size() > 1)
        return true;
    return SaveModified(document);
}

void CDocManager::OnFrameDestroyed(const QObject* pFrame) {
    const auto it =
        std::find_if(m_frames.begin(), m_frames.end(),
                     [pFrame](const FrameEntry& entry) { return entry.pFrame == pFrame; });
    if (it == m_frames.end())
        return;
    CQuarnelstoneDoc* pDocument = it->pDocument;
    m_frames.erase(it);
    if (!FramesOf(*pDocument).isEmpty()) {
        UpdateFrameTitles(*pDocument);
        emit documentsChanged();
        return;
    }
    m_histories.erase(pDocument);
    std::erase_if(m_documents,
                  [pDocument](const auto& pOwned) { return pOwned.get() == pDocument; });
    UpdateAllFrameTitles();
    emit documentsChanged();
}

QString CDocManager::DistinctTitleOf(const CQuarnelstoneDoc& document) const {
    const QString strTitle = TitleOf(document);
    const auto folderParts = [](const CQuarnelstoneDoc& other) {
        const QString strPath = QFile::decodeName(QByteArray::fromStdString(other.GetPathName()));
        return strPath.isEmpty() ? QStringList() : QFileInfo(strPath).absolutePath().split(u'/');
    };
    const QStringList own = folderParts(document);
    std::vector<QStringList> namesakes;
    for (const auto& pOther : m_documents)
        if (pOther.get() != &document && TitleOf(*pOther) == strTitle)
            namesakes.push_back(folderParts(*pOther));
    if (own.isEmpty() || namesakes.empty())
        return strTitle;
    // The last folders first, as few as tell this one from every namesake.
    for (qsizetype nParts = 1; nParts < own.size(); ++nParts) {
        const QStringList tail = own.mid(own.size() - nParts);
        const bool bDistinct =
            std::none_of(namesakes.begin(), namesakes.end(), [&](const QStringList& other) {
                return other.size() >= nParts && other.mid(other.size() - nParts) == tail;
            });
        if (bDistinct)
            return QStringLiteral("%1 (%2)").arg(strTitle, tail.join(u'/'));
    }
    return QStringLiteral("%1 (%2)").arg(strTitle, own.join(u'/'));
}

void CDocManager::UpdateAllFrameTitles() {
    for (const auto& pDocument : m_documents)
        UpdateFrameTitles(*pDocument);
}

void CDocManager::UpdateFrameTitles(const CQuarnelstoneDoc& document) {
    const QList<CChildFrame*> frames = FramesOf(document);
    // A file name may hold any character but '/': a title shows each of them.
    const QString strTitle = VisibleText(DistinctTitleOf(document));
    // The EEPROM window of a whole firmware, so that no one takes it for the whole file.
    const QString strWindow = document.WindowBase()
                                  ? tr(" – EEPROM-Fenster ab 0x%1")
                                        .arg(QString::number(*document.WindowBase(), 16)
                                                 .toUpper()
                                                 .rightJustified(4, QLatin1Char('0')))
                                  : QString();
    for (int i = 0; i < frames.size(); ++i) {
        // Several windows on one document are told apart by their number.
        const QString strNumber = frames.size() > 1 ? QStringLiteral(":%1").arg(i + 1) : QString();
        frames[i]->setWindowTitle(strTitle + strNumber + strWindow + QStringLiteral("[*]") +
                                  FormatModifiedMark(document));
        frames[i]->setWindowModified(document.IsModified());
    }
}
