#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QScrollArea>

#include "codec/WriterFields.h"
#include "document/CQuarnelstoneDoc.h"
#include "rows/CVarZeile.h"
#include "rows/RowColumns.h"
#include "view/FormTemplate.h"

class CHexPane;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QResizeEvent;
class QScrollBar;

// The content of a document window: the HEX text, the writer settings and a page of 32
// variable rows. Each view keeps its own page; all views of a document hear its hints.
//
// Only what the user types counts as a change (textEdited), never a text the program
// writes itself. So no handler can run inside another one, and the re-entry flags a
// framework with change notifications on every write would need are not kept. A full
// refresh also never reads a field back: a value the user typed into a field of
// another view stays that view's text but does not reach the document again.
class CQuarnelstoneView : public QScrollArea, public CView, private CRowCellSink {
    Q_OBJECT
public:
    explicit CQuarnelstoneView(CQuarnelstoneDoc& document, QWidget* pParent = nullptr);
    ~CQuarnelstoneView() override;

    CQuarnelstoneDoc& GetDocument() const { return m_document; }

    // Builds the header labels and rows; the creator calls it once after construction.
    void OnInitialUpdate();
    void OnUpdate(CView* pSender, long lHint) override;

    // Every field and cell by its control id (1000-1013, 2000-2735); null for others.
    QWidget* FindControl(int nId) const;
    // Whether pWidget is one of the cells of the rows.
    bool IsRowCell(const QWidget* pWidget) const;

    void MovePage(int nDelta);
    std::uint32_t TopAddress() const { return m_nTopAddress; }

    // Points the rows at the current page and shows them.
    void RebindRows();
    // Enables the cells of each row by whether a variable before it spans its address.
    void UpdateRowEnables();

    QSize sizeHint() const override;

signals:
    void documentModified();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void CreateFormControls();
    void ShowHexText();
    void ShowRecordLength();
    void SetFieldText(int nId, const QString& text);
    std::string FieldText(int nId) const;
    void MarkModified();

    CVarZeile& Row(int nRow) { return m_rows[static_cast<std::size_t>(nRow)]; }
    const CVarZeile& Row(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)]; }

    void ApplyWriterFields(WriterField decimal, WriterField hex);
    void OnSizeFieldChanged();
    void OnStartFieldChanged();
    void OnRecordLengthClicked();
    void OnPageScrollAction(int nAction);
    void OnRowCellClicked(int nId) override;
    void OnRowCellChanged(int nId) override;

    CQuarnelstoneDoc& m_document;
    QWidget* m_pForm = nullptr;
    CHexPane* m_pHexPane = nullptr;
    QScrollBar* m_pPageBar = nullptr;
    QButtonGroup* m_pRecordLengthGroup = nullptr;
    std::array<QWidget*, kLastFormId - kFirstFormId + 1> m_formControls{};
    QSize m_formSize;
    QFont m_textFont;
    std::array<CVarZeile, kRowsPerPage> m_rows;
    std::uint32_t m_nTopAddress = 0;
    // Declared after the rows: the captions go first when the view is destroyed.
    std::vector<std::unique_ptr<QLabel>> m_headerLabels;
};
