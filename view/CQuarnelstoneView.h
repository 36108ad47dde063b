#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QFont>
#include <QScrollArea>
#include <QStringList>

#include "codec/AddressSelection.h"
#include "codec/Navigation.h"
#include "codec/WriterFields.h"
#include "document/CQuarnelstoneDoc.h"
#include "rows/CVarZeile.h"
#include "rows/RowColumns.h"
#include "view/FormTemplate.h"

class CFileDropFilter;
class CHexPane;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QResizeEvent;
class QWheelEvent;
class QScrollBar;

// The content of a document window: the HEX text, the writer settings and a page of 32
// variable rows. Each view keeps its own page.
//
// Every view shows the document as it is: a view changes nothing itself, it hands
// what the user asks for to the document's mutators, and like every other view it is
// told what changed and refreshes only that. The one text left alone is the one the
// user is typing in, in the view being typed in; once the user leaves it, it too shows
// what the document holds. A view that showed an old type or size would otherwise
// write, with the next keystroke, bytes it shows under another meaning.
//
// Only what the user types counts as a change (textEdited), never a text the program
// writes itself. So no handler can run inside another one, and the re-entry flags a
// framework with change notifications on every write would need are not kept.
class CQuarnelstoneView : public QScrollArea,
                          public CView,
                          private CDocumentListener,
                          private CRowCellSink,
                          private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit CQuarnelstoneView(CQuarnelstoneDoc& document, QWidget* pParent = nullptr);
    ~CQuarnelstoneView() override;

    CQuarnelstoneDoc& GetDocument() const { return m_document; }

    // Builds the header labels and rows; the creator calls it once after construction.
    void OnInitialUpdate();

    // Every field and cell by its control id (1000-1013, 2000-2735); null for others.
    QWidget* FindControl(int nId) const;
    // Whether pWidget is one of the cells of the rows.
    bool IsRowCell(const QWidget* pWidget) const;

    void MovePage(int nDelta);
    // Shows the row of nAddress and gives the focus to its cell in nColumn; inside a wide
    // variable whose cell there takes no input, to the variable's own cell.
    void FocusAddress(std::uint32_t nAddress, int nColumn);
    // The column of the row cell the focus is or was last in; before any, the "dez"
    // column, where a user who goes somewhere most likely wants to type.
    int FocusColumn() const;
    // The address the row of that cell shows now; nothing before the focus was in a row.
    std::optional<std::uint32_t> FocusedAddress() const;
    // That row as the status bar names it: "0004 BaudRate · 32 Bit ohne Vorzeichen,
    // Little Endian"; empty before the focus was in a row of this view.
    QString PositionText() const;
    // Shows the page that starts at nTopAddress, a multiple of 32 up to the last page.
    void ShowPage(std::uint32_t nTopAddress);
    std::uint32_t TopAddress() const { return m_nTopAddress; }

    // Points the rows at the current page and shows them.
    void RebindRows();
    // Enables the cells of each row by whether a variable before it spans its address.
    void UpdateRowEnables();
    // Marks the rows whose variables differ in the comparison the document is in
    // (view/DifferenceMarks.h), and clears the marks without one. Whoever changes the
    // comparison calls it, as the page's own turns do.
    void ShowDifferenceMarks();
    // Marks the dez cell of each wrong checksum on the page red, its tooltip naming the
    // stored and the computed value, and clears the mark of one that is right again.
    void MarkChecksumRows();
    // After an edit in this view: names the checksums it touched that were wrong before
    // and stay so.
    void SayChecksumsLeftWrong();

    // The bytes the user selected with Shift and the arrow keys, the page keys or a
    // click; nothing while none is.
    const std::optional<CAddressSelection>& Selection() const { return m_selection; }
    void ClearSelection();
    // Selects nFirst to nLast as a find shows what it found: the focus on the row of
    // nFirst in nColumn, where a Shift move goes on from.
    void SelectAddresses(std::uint32_t nFirst, std::uint32_t nLast, int nColumn);
    // A short message in the main window's status bar, shown as plain text.
    void Say(const QString& strMessage);

    QSize sizeHint() const override;

    // Asks the user a yes-or-no question (a German text); true for "Ja". A message box
    // unless the application, or a test, puts its own dialogs in its place.
    using YesNoQuestion = std::function<bool(const QString& strQuestion)>;
    void SetYesNoQuestion(YesNoQuestion ask) { m_askYesNo = std::move(ask); }

signals:
    // The focused row, its name or its type may have changed.
    void positionChanged();
    // Files dragged onto a field, a cell or the HEX pane, to be opened.
    void filesDropped(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // A double click on a row's address, or the row's context menu: the window's
    // "Variable..." command for that row. False where the window has no such command.
    bool OnRowDescribeRequest(const RowCell& cell, QEvent& event);
    QAction* DescribeAction() const;

private:
    void CreateFormControls();
    // The keys that move through the table, pressed in a row cell; false for others.
    bool OnRowKey(const RowCell& cell, const QKeyEvent& event);
    // The wheel over the rows pages; false when it does not page.
    bool OnRowWheel(QWheelEvent& event);
    // Shift with Up, Down, PageUp or PageDown: the selection's end moves a byte or a
    // page, and the focus goes with it.
    bool ExtendSelectionByKey(const RowCell& cell, int nKey);
    // Shift and a click on a row: selects from the selection's anchor, or from the
    // focused address, to that row.
    void ExtendSelectionTo(std::uint32_t nAddress);
    // Marks the rows of the page the selection holds.
    void ShowSelectionMarks();
    // Shows place and focuses its cell in nColumn, or the one FocusablePlace leads to:
    // nStep -1 or 1 for a step by a row, 0 for a jump.
    void MoveFocus(PagePlace place, int nColumn, int nStep);
    // The row cell of this view that has the focus.
    std::optional<RowCell> FocusedCell() const;
    void OnHexLineActivated(const QString& strLine);
    // Places the HEX pane, the fields, the page bar, the captions and the rows for the
    // room the view has: the pane as high as its lines, the value cells as wide as the
    // view, and in a view too low for them no pane and no fields, only the rows.
    void LayOutForm();
    // The page bar reaches down to just above the bottom of the view.
    void FitPageBar();
    void ShowHexText();
    void ShowRecordLength();
    void SetFieldText(int nId, const QString& text);
    std::string FieldText(int nId) const;

    CVarZeile& Row(int nRow) { return m_rows[static_cast<std::size_t>(nRow)]; }
    const CVarZeile& Row(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)]; }

    // No control is being typed in.
    static constexpr int kNoTypingId = 0;

    // Refreshes what the change concerns; the control the user types in here keeps
    // its text.
    void OnDocumentChanged(const CDocumentChange& change) override;
    // The control of this view a change was typed in, or kNoTypingId.
    int TypingControl(const CDocumentChange& change) const;
    // Who asks for a change typed in (or clicked on) the control nId.
    CChangeOrigin Origin(int nId) const;
    // The same for the cell in nColumn of row, without decoding an id again.
    CChangeOrigin RowCellOrigin(const CVarZeile& row, int nColumn) const;
    void ShowFields(int nTypingId);
    void ShowRowsConcerned(const CDocumentChange& change, int nTypingId);
    void ApplyRowEdit(const CVarZeile& row, const CRowEdit& edit, const CChangeOrigin& origin);
    // A type radio, "s" or "E" clicked on a row the layout describes: asks whether the
    // variable leaves the layout, and if so takes its entries out and sets the new
    // descriptor as one step.
    void OnLayoutRowTypeClicked(CVarZeile& row, int nColumn);
    // "+" and "-": the row's value one step up or down, as a step of its own.
    void StepRowValue(const CVarZeile& row, int nDirection);
    // Marks the cell nId refused with the reason, or clears the mark.
    void ShowRowCellRefused(CVarZeile& row, int nColumn, int nId, const QString& strReason);
    void ClearRowCellRefused(CVarZeile& row, int nColumn, int nId);
    // Gives the document back what the row held when the visit began, as the same step.
    void RestoreVisitStart(const CVarZeile& row, bool bDescriptorToo);
    // Escape: the cell's text as the visit found it, and the visit over.
    void TakeBackRowCell(const RowCell& cell);

    void OnFieldEdited(WriterField field);
    void OnFieldLeft(int nId);
    void ShowFieldRefusal(int nId, const std::optional<std::string>& reason);
    void OnRecordLengthClicked();
    void OnPageBarValueChanged(int nPosition);
    void OnRowCellClicked(int nId) override;
    void OnRowCellChanged(int nId) override;
    void OnRowCellLeft(int nId) override;
    void OnRowUnionChosen(int nId, const std::string& strUnion,
                          std::uint32_t nAlternative) override;
    void accessibilityActiveChanged(bool bActive) override;

    CQuarnelstoneDoc& m_document;
    QWidget* m_pForm = nullptr;
    CHexPane* m_pHexPane = nullptr;
    CFileDropFilter* m_pDropFilter = nullptr;
    // Names cost a page change time nobody gains while no screen reader listens.
    bool m_bNameCells = QAccessible::isActive();
    // Some dez cell on the page carries the mark of a wrong checksum.
    bool m_bChecksumMarks = false;
    QScrollBar* m_pPageBar = nullptr;
    QButtonGroup* m_pRecordLengthGroup = nullptr;
    std::array<QWidget*, kLastFormId - kFirstFormId + 1> m_formControls{};
    QSize m_formSize;
    // The same without the width the value cells take from a wide view.
    QSize m_naturalFormSize;
    // The form's controls below the HEX pane where the template has them.
    std::vector<std::pair<QWidget*, QRect>> m_templatePlaces;
    QRect m_paneTemplate;
    RowColumnPlaces m_rowPlaces = WidenedRowColumns(0, 0);
    // The row cell the focus was last in: the place the status bar names and where going
    // somewhere keeps its column.
    std::optional<RowCell> m_currentCell;
    std::optional<CAddressSelection> m_selection;
    QFont m_textFont;
    std::array<CVarZeile, kRowsPerPage> m_rows;
    std::uint32_t m_nTopAddress = 0;
    // Wheel turns smaller than a notch (touchpads) add up to a page.
    int m_nWheelAngle = 0;
    // This view's visit of the focus to one of its controls: the typing of one visit
    // is one undo step.
    std::uint32_t m_nVisit = 0;
    // How the variable typed in looked when this visit began: while a text is refused the
    // document holds this, so typing "300" leaves no "30" behind.
    struct VisitStart {
        CEditKey key;
        std::uint32_t nAddress = 0;
        VariableDescriptor descriptor{};
        std::vector<std::uint8_t> bytes;
    };
    VisitStart m_visitStart;
    // The cell whose text the value rule refuses; kNoTypingId for none.
    int m_nRefusedId = 0;
    // Whether the status bar shows what a typed physical value was stored as.
    bool m_bNoteSaid = false;
    // The same for the size and start fields: the settings when the visit began.
    CEditKey m_fieldVisitKey;
    WriterSettings m_fieldVisitSettings;
    YesNoQuestion m_askYesNo;
    // Declared after the rows: the captions go first when the view is destroyed.
    std::vector<std::unique_ptr<QLabel>> m_headerLabels;
};
