#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QWidget>

#include "document/DocumentChange.h"
#include "document/HexReader.h"

class CCompareModel;
class CDocumentHistory;
class CImageComparison;
class CQuarnelstoneDoc;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeView;

// The image B a document is compared with: its bytes, read with the document's
// variables, and what the panel says about where they came from.
struct CComparedImage {
    CEepromImage bytes{};
    QString strName; // the file name, or the title of the open document
    QString strNote; // how B was read: its own format left aside, the window taken
};

// A document (A) compared with another image (B), beside A's panes: every variable with
// its value in A and in B, what differs marked, and B's values taken into A. While the
// panel is open, the rows of A in every pane and window mark what differs, and both
// follow every change of A at once.
class CComparePanel : public QWidget, private CDocumentListener {
    Q_OBJECT
public:
    CComparePanel(CQuarnelstoneDoc& document, CDocumentHistory* pHistory, CComparedImage b,
                  QWidget* pParent = nullptr);
    ~CComparePanel() override;

    QTreeView& List() const { return *m_pList; }
    // "Vergleich mit factory.hex: 13 Unterschiede"
    QString Title() const;
    std::size_t DifferenceCount() const;

    // Takes B's values of the selected lines into A, as one step of the undo history;
    // lines that do not differ are passed over.
    void TakeSelected();
    // The same for every difference.
    void TakeAll();

signals:
    // A line was activated (double click, Return): its variable's address in A.
    void goToAddress(std::uint32_t nAddress);
    void closeRequested();

private:
    void OnDocumentChanged(const CDocumentChange& change) override;
    void Take(bool bAll);
    void Refresh();
    void MarkViews();

    CQuarnelstoneDoc& m_document;
    CDocumentHistory* m_pHistory;
    CComparedImage m_b;
    std::unique_ptr<CImageComparison> m_pComparison;
    CCompareModel* m_pModel = nullptr;
    QLabel* m_pTitle = nullptr;
    QLabel* m_pNote = nullptr;
    QCheckBox* m_pOnlyDifferences = nullptr;
    QTreeView* m_pList = nullptr;
    QPushButton* m_pTakeSelected = nullptr;
    QPushButton* m_pTakeAll = nullptr;
};
