#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QString>

class CChildFrame;
struct CComparedImage;
class CDocumentHistory;
class CQuarnelstoneDoc;
class CRecentFileList;
class CUserDialogs;
class QMdiArea;
struct CompanionFormatResult;

// The one document type's template and the framework's file commands: new documents
// numbered "Quarnelstone1", "Quarnelstone2", ..., opening, saving, closing with the
// modified prompt, and the document windows of each document. Owns the documents.
class CDocManager : public QObject {
    Q_OBJECT
public:
    CDocManager(CUserDialogs& dialogs, CRecentFileList& recentFiles, QMdiArea& area);
    ~CDocManager() override;

    CQuarnelstoneDoc* OnFileNew();
    void OnFileOpen();
    // Opens a file as a document, or activates its window when it is open already.
    // Tells the user why when it fails and returns null then.
    CQuarnelstoneDoc* OpenDocumentFile(const QString& strPath);
    bool OnFileSave(CQuarnelstoneDoc& document);
    bool OnFileSaveAs(CQuarnelstoneDoc& document);
    // Offers to save when modified, then closes every window of the document.
    bool OnFileClose(CQuarnelstoneDoc& document);
    CChildFrame* OnWindowNew(CQuarnelstoneDoc& document);

    // For ending the program: offers to save each modified document in turn; false as
    // soon as the user cancels.
    bool SaveAllModified();
    void CloseAllDocuments();

    std::vector<CQuarnelstoneDoc*> Documents() const;
    QList<CChildFrame*> FramesOf(const CQuarnelstoneDoc& document) const;
    QList<CChildFrame*> Frames() const;
    static QString TitleOf(const CQuarnelstoneDoc& document);
    // The title the document's windows show: its file name, and while another open
    // document has the same name, as much of its folder as tells the two apart:
    // "calibration.hex (board-a)".
    QString DistinctTitleOf(const CQuarnelstoneDoc& document) const;
    // The undo history of an open document; null once the document is let go.
    CDocumentHistory* HistoryOf(const CQuarnelstoneDoc& document) const;
    // The image document A is to be compared with: another open document, or a file the
    // user picks, read without its own format (a whole firmware file asks for its
    // EEPROM window, as opening does). Nothing when the user cancels or the file cannot
    // be read; the user is told why.
    std::optional<CComparedImage> ChooseComparedImage(const CQuarnelstoneDoc& a);

signals:
    void documentsChanged();
    // A document's undo history or modified flag changed.
    void historyChanged();
    void statusMessage(const QString& strMessage);

private:
    CQuarnelstoneDoc& AddDocument(std::unique_ptr<CQuarnelstoneDoc> pDocument);
    CChildFrame* CreateFrame(CQuarnelstoneDoc& document);
    bool CanCloseFrame(CQuarnelstoneDoc& document);
    void OnFrameDestroyed(const QObject* pFrame);
    bool SaveModified(CQuarnelstoneDoc& document);
    bool DoSave(CQuarnelstoneDoc& document, bool bAskForName);
    void UpdateFrameTitles(const CQuarnelstoneDoc& document);
    // Every document's: one opened, closed or saved under a new name may make another's
    // name ambiguous, or no longer.
    void UpdateAllFrameTitles();
    void ReportReadProblems(const QString& strPath, std::size_t nChecksumErrors,
                            std::size_t nIncompleteLines);
    void ReportRefusedFormats(const CompanionFormatResult& companion);
    CQuarnelstoneDoc* FindOpenDocument(const QString& strPath) const;

    CUserDialogs& m_dialogs;
    CRecentFileList& m_recentFiles;
    QMdiArea& m_area;
    std::vector<std::unique_ptr<CQuarnelstoneDoc>> m_documents;
    // Declared after the documents: a history goes before the document it follows.
    std::map<const CQuarnelstoneDoc*, std::unique_ptr<CDocumentHistory>> m_histories;
    // Each window with its document, kept here so that a window's end needs nothing of
    // the window any more.
    struct FrameEntry {
        CChildFrame* pFrame;
        CQuarnelstoneDoc* pDocument;
    };
    std::vector<FrameEntry> m_frames;
    int m_nUntitledCount = 0;
    CQuarnelstoneDoc* m_pClosingDocument = nullptr;
};

// The file filter of the open and save dialogs.
QStringList HexFileFilters();
// What a title shows after the image's "*" while the document's format is modified.
QString FormatModifiedMark(const CQuarnelstoneDoc& document);
