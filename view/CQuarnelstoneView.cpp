#include "view/CQuarnelstoneView.h"

#include <algorithm>
#include <string_view>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStyle>
#include <QWheelEvent>

#include "codec/ImageComparison.h"
#include "codec/PageArithmetic.h"
#include "codec/ValueText.h"
#include "codec/VariableRules.h"
#include "codec/VariableTypes.h"
#include "codec/WriterFields.h"
#include "platform/PlatformServices.h"
#include "rows/RadioTabStop.h"
#include "rows/ShownText.h"
#include "rows/Windows1252Text.h"
#include "view/CFileDropFilter.h"
#include "view/CHexPane.h"
#include "view/DialogUnits.h"
#include "view/DifferenceMarks.h"

namespace {

// What a screen reader calls a form control, in the program's language.
QString AccessibleNameOf(const FormControlInfo& control) {
    return QCoreApplication::translate("FormTemplate", control.strAccessibleName.data());
}

// The dez cell of a checksum row that MarkChecksumRows marked, so that the mark is taken
// off once the checksum is right again and no other mark is touched.
constexpr char kChecksumMark[] = "quarnelstoneChecksumMark";

// Rows and labels are placed in pixels below the HEX pane.
constexpr int kHeaderGap = 20;
constexpr int kFirstRowGap = 38;
constexpr int kBottomMargin = 10;
// The page scroll bar ends this far above the bottom of the view.
constexpr int kPageBarBottomGap = 5;
// A view that would show fewer rows than this below its HEX pane and fields shows the
// rows alone, from its top: a pane of a split window is then still a table to edit in.
constexpr int kFewestRowsShown = 8;
// Where the captions stand in a view that shows the rows alone.
constexpr int kRowsAloneTop = 4;
// 4 bytes per record: the smallest record length the user may choose.
constexpr int kUserRecordLengthExponent = 2;
// A question names a variable in this many characters at most, the status bar says this
// many: a firmware's names have no bound, and a message box or a status bar of megabytes
// freezes the program while it lays them out.
constexpr qsizetype kLongestQuotedName = 200;
constexpr qsizetype kLongestStatusMessage = 500;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

constexpr int kHexTextPointSize = 9;
constexpr qreal kSmallestCellPointSize = 6.0;

// The widest texts each kind of cell must show without cutting them off.
struct WidestCellText {
    const char* pszText;
    int nColumn;
};
constexpr WidestCellText kWidestCellTexts[] = {
    {"-2147483648", kColDez}, {"4294967295", kColDword}, {"FFFFFFFF", kColHex},
    {"-32768", kColShort},    {"65535", kColWord},       {"-128", kColChar8},
    {"255", kColByte},        {"0FFF", kColAddress},
};
// A line edit keeps two pixels each side and needs one for the cursor, which stands
// after the text once it is set.
constexpr int kCellTextPadding = 5;
// The cell's own border, top and bottom.
constexpr int kCellBorders = 2;

bool FitsCells(const QFont& font) {
    const QFontMetrics metrics(font);
    if (metrics.height() > kRowHeight - kCellBorders)
        return false;
    for (const WidestCellText& widest : kWidestCellTexts) {
        const int nRoom =
            kRowColumnTable[static_cast<std::size_t>(widest.nColumn)].nWidth - kCellTextPadding;
        if (metrics.horizontalAdvance(QLatin1String(widest.pszText)) > nRoom)
            return false;
    }
    return true;
}

// The form font, or the largest smaller size of it that fits the widest values into the
// fixed cells; rows are 18 pixels high whatever the desktop's font size.
QFont CellFont(const QFont& formFont) {
    QFont font = formFont;
    // Numbers and names in Latin script need no shaping; skipping it halves what a
    // page change spends on the hundreds of cell texts it sets.
    font.setStyleStrategy(QFont::PreferNoShaping);
    qreal size =
        formFont.pointSizeF() > 0 ? formFont.pointSizeF() : QFontInfo(formFont).pointSizeF();
    for (; size > kSmallestCellPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        if (FitsCells(font))
            return font;
    }
    font.setPointSizeF(kSmallestCellPointSize);
    return font;
}

QFont HexTextFont() {
    QFont courier(QStringLiteral("Courier"), kHexTextPointSize);
    courier.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(courier).fixedPitch())
        return courier;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(kHexTextPointSize);
    return fixed;
}

// "%04X": at least four upper-case digits.
QString HexField(std::uint32_t nValue) {
    return QStringLiteral("%1").arg(nValue, 4, 16, QLatin1Char('0')).toUpper();
}

// The decimal fields show a value as a signed 32-bit number.
QString DecimalField(std::uint32_t nValue) {
    return QString::number(static_cast<std::int32_t>(nValue));
}

int WriterFieldId(WriterField field) {
    switch (field) {
    case WriterField::SizeDecimal:
        return kSizeDecimalId;
    case WriterField::SizeHex:
        return kSizeHexId;
    case WriterField::StartDecimal:
        return kStartDecimalId;
    case WriterField::StartHex:
        return kStartHexId;
    }
    return kSizeDecimalId;
}

WriterField FieldOfId(int nId) {
    switch (nId) {
    case kSizeDecimalId:
        return WriterField::SizeDecimal;
    case kSizeHexId:
        return WriterField::SizeHex;
    case kStartDecimalId:
        return WriterField::StartDecimal;
    default:
        return WriterField::StartHex;
    }
}

// The template's captions were measured for a narrower font. A caption that does not
// fit its control widens it towards the next control on its line, never into it.
void WidenToCaptions(const std::vector<QWidget*>& controls, const std::vector<QWidget*>& captioned,
                     int nFormRight) {
    constexpr int kGap = 2;
    for (QWidget* pControl : captioned) {
        const QRect rect = pControl->geometry();
        int nLimit = nFormRight;
        for (const QWidget* pOther : controls) {
            const QRect other = pOther->geometry();
            if (pOther != pControl && other.left() > rect.left() && other.top() <= rect.bottom() &&
                other.bottom() >= rect.top())
                nLimit = std::min(nLimit, other.left() - kGap);
        }
        const int nWidth = std::min(pControl->sizeHint().width(), nLimit - rect.left());
        if (nWidth > rect.width())
            pControl->resize(nWidth, rect.height());
    }
}

// Every visit of the focus to a control of any view gets a number of its own.
std::uint32_t NextVisit() {
    static std::uint32_t nLastVisit = 0;
    if (++nLastVisit == 0)
        ++nLastVisit; // 0 means no typing
    return nLastVisit;
}

} // namespace

CQuarnelstoneView::CQuarnelstoneView(CQuarnelstoneDoc& document, QWidget* pParent)
    : QScrollArea(pParent), m_document(document) {
    m_pForm = new QWidget;
    m_pDropFilter = new CFileDropFilter(this);
    connect(m_pDropFilter, &CFileDropFilter::filesDropped, this, &CQuarnelstoneView::filesDropped);
    // The form's own controls get the form font; everything made later inside it, the
    // row cells and their captions, inherits the smaller cell font.
    m_pForm->setFont(CellFont(font()));
    CreateFormControls();
    setWidgetResizable(true);
    setWidget(m_pForm);
    m_document.AddView(this);
    m_document.AddListener(this);
    // The program asks through its own dialogs (see SetYesNoQuestion); this serves a view
    // on its own.
    m_askYesNo = [this](const QString& strQuestion) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quarnelstone"), strQuestion,
                        QMessageBox::Yes | QMessageBox::No, this);
        // The question quotes names from the firmware: plain text only.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    QAccessible::installActivationObserver(this);
    m_nVisit = NextVisit();
    // Typing ends where the focus moves: coming back to a cell starts a new undo step.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* pNow) {
        if (!pNow || !m_pForm->isAncestorOf(pNow))
            return;
        m_nVisit = NextVisit();
        if (IsRowCell(pNow)) {
            m_currentCell = RowCellOfId(pNow->objectName().toInt());
            emit positionChanged();
        }
    });
    connect(m_pHexPane, &CHexPane::lineActivated, this, &CQuarnelstoneView::OnHexLineActivated);
}

CQuarnelstoneView::~CQuarnelstoneView() {
    QAccessible::removeActivationObserver(this);
    m_document.RemoveListener(this);
    m_document.RemoveView(this);
}

void CQuarnelstoneView::CreateFormControls() {
    const QFont formFont = font();
    const CDialogUnits units(formFont);
    m_pRecordLengthGroup = new QButtonGroup(m_pForm);
    std::vector<QWidget*> controls, captioned;
    for (const FormControlInfo& control : kFormTemplate) {
        QWidget* pControl = nullptr;
        switch (control.kind) {
        case FormControlKind::HexPane:
            m_pHexPane = new CHexPane(m_pForm);
            // The text lies on the pane's viewport, which a screen reader lists inside it.
            m_pHexPane->viewport()->setAccessibleName(AccessibleNameOf(control));
            pControl = m_pHexPane;
            break;
        case FormControlKind::PageScrollBar:
            m_pPageBar = new QScrollBar(Qt::Vertical, m_pForm);
            m_pPageBar->setRange(0, kPageScrollMaximum);
            m_pPageBar->setSingleStep(1);
            m_pPageBar->setPageStep(1);
            // However the value changes (a step, the thumb, the bar's own menu), it is
            // the page shown.
            connect(m_pPageBar, &QAbstractSlider::valueChanged, this,
                    &CQuarnelstoneView::OnPageBarValueChanged);
            pControl = m_pPageBar;
            break;
        case FormControlKind::Field: {
            auto* pField = new QLineEdit(m_pForm);
            const WriterField field = FieldOfId(control.nId);
            connect(pField, &QLineEdit::textEdited, this, [this, field] { OnFieldEdited(field); });
            // Once the user leaves it, a field shows the document's value again.
            connect(pField, &QLineEdit::editingFinished, this,
                    [this, nId = control.nId] { OnFieldLeft(nId); });
            pControl = pField;
            break;
        }
        case FormControlKind::Label:
            pControl = new QLabel(QString::fromLatin1(control.strText), m_pForm);
            break;
        case FormControlKind::RecordLengthRadio: {
            auto* pRadio = new QRadioButton(QString::fromLatin1(control.strText), m_pForm);
            m_pRecordLengthGroup->addButton(pRadio, control.nId - kFirstRecordLengthId);
            // Tab stops at the checked one (ShowRecordLength), as at the type radios.
            pRadio->setFocusPolicy(Qt::ClickFocus);
            connect(pRadio, &QAbstractButton::clicked, this,
                    &CQuarnelstoneView::OnRecordLengthClicked);
            pControl = pRadio;
            break;
        }
        }
        pControl->setFont(formFont);
        pControl->setGeometry(units.Rect(control.x, control.y, control.cx, control.cy));
        pControl->setEnabled(control.bEnabled);
        if (control.nId != 0) {
            pControl->setObjectName(QString::number(control.nId));
            if (!control.strAccessibleName.empty())
                pControl->setAccessibleName(AccessibleNameOf(control));
            m_formControls[static_cast<std::size_t>(control.nId - kFirstFormId)] = pControl;
        }
        controls.push_back(pControl);
        if (control.kind == FormControlKind::Label ||
            control.kind == FormControlKind::RecordLengthRadio)
            captioned.push_back(pControl);
    }
    WidenToCaptions(controls, captioned, m_pHexPane->geometry().right());
    m_paneTemplate = m_pHexPane->geometry();
    for (QWidget* pControl : controls)
        if (pControl != m_pHexPane)
            m_templatePlaces.emplace_back(pControl, pControl->geometry());
    for (QLineEdit* pField : m_pForm->findChildren<QLineEdit*>())
        pField->installEventFilter(m_pDropFilter);
    m_pHexPane->viewport()->installEventFilter(m_pDropFilter);
    m_pHexPane->viewport()->setAcceptDrops(true);
    m_formSize = QSize(units.X(kFormTemplateWidth), units.Y(kFormTemplateHeight));
    m_naturalFormSize = m_formSize;
    m_pForm->setMinimumSize(m_formSize);
}

void CQuarnelstoneView::OnInitialUpdate() {
    OnDocumentChanged(CDocumentChange{});

    m_textFont = HexTextFont();
    m_pHexPane->setFont(m_textFont);

    const QRect pane = m_pHexPane->geometry();
    const int nLeft = pane.x() + kHeaderGap;
    const int nBottom = pane.y() + pane.height();
    CreateRowHeaderLabels(m_headerLabels, m_pForm, nLeft, nBottom + kHeaderGap);
    for (int i = 0; i < kRowsPerPage; ++i) {
        CVarZeile& row = Row(i);
        row.Create(m_pForm, *this, RowCellId(i, 0), nLeft, nBottom + kFirstRowGap + kRowHeight * i);
        const auto nAddress = static_cast<std::uint16_t>(i);
        row.Bind(ConstVariableBytes(m_document.Image()).subspan(nAddress),
                 &m_document.Variable(nAddress), nAddress, &m_document.Variables());
        if (m_bNameCells)
            row.NameCells();
        row.Show(kNoSourceColumn);
        for (int nColumn = 0; nColumn < kRowColumns; ++nColumn) {
            if (auto* pEdit = qobject_cast<QLineEdit*>(row.Cell(nColumn)))
                pEdit->installEventFilter(m_pDropFilter);
            // The keys that move through the table, whatever kind of cell has the focus.
            row.Cell(nColumn)->installEventFilter(this);
        }
        // The wheel over any part of a row.
        row.RowWidget()->installEventFilter(this);
        row.SetRowCommands([this] {
            std::vector<QAction*> commands;
            if (QAction* pDescribe = DescribeAction())
                commands.push_back(pDescribe);
            return commands;
        });
    }
    UpdateRowEnables();
    MarkChecksumRows();

    // Wide enough for the rows too: with a small font the form's controls end well
    // before the last columns, which could then never be scrolled into view.
    m_formSize = QSize(std::max(pane.x() + pane.width(), nLeft + kRowWidth + kBottomMargin),
                       nBottom + kFirstRowGap + kRowHeight * kRowsPerPage + kBottomMargin);
    m_pForm->setMinimumSize(m_formSize);
    m_naturalFormSize = m_formSize;
    LayOutForm();
    updateGeometry();
}

void CQuarnelstoneView::OnDocumentChanged(const CDocumentChange& change) {
    const int nTypingId = TypingControl(change);
    switch (change.kind) {
    case DocumentChangeKind::Everything:
        ShowFields(nTypingId);
        ShowRecordLength();
        ShowHexText();
        RebindRows();
        UpdateRowEnables();
        return;
    case DocumentChangeKind::Format:
    case DocumentChangeKind::Layout:
        RebindRows();
        UpdateRowEnables();
        emit positionChanged();
        return;
    case DocumentChangeKind::Bytes:
        // A value reaches into the following rows, and the rows before it show wider
        // variables over its bytes.
        ShowRowsConcerned(change, nTypingId);
        MarkChecksumRows();
        ShowHexText();
        if (change.origin.pSender == this)
            SayChecksumsLeftWrong();
        return;
    case DocumentChangeKind::Variable:
        // A wider or narrower type covers other rows after it.
        ShowRowsConcerned(change, nTypingId);
        UpdateRowEnables();
        emit positionChanged();
        return;
    case DocumentChangeKind::WriterSettings:
        ShowFields(nTypingId);
        ShowHexText();
        return;
    case DocumentChangeKind::RecordLength:
        ShowRecordLength();
        ShowHexText();
        return;
    case DocumentChangeKind::UnionView:
        // Another alternative starts other rows, and covers others.
        ShowRowsConcerned(change, nTypingId);
        UpdateRowEnables();
        emit positionChanged();
        return;
    }
}

int CQuarnelstoneView::TypingControl(const CDocumentChange& change) const {
    const CEditKey& key = change.origin.key;
    if (change.origin.pSender != this || !key.IsTyping())
        return kNoTypingId;
    if (key.nAddress == CEditKey::kNoAddress)
        return WriterFieldId(static_cast<WriterField>(key.nColumn));
    if (key.nAddress < m_nTopAddress || key.nAddress >= m_nTopAddress + kRowsPerPage)
        return kNoTypingId;
    return RowCellId(static_cast<int>(key.nAddress - m_nTopAddress), key.nColumn);
}

CChangeOrigin CQuarnelstoneView::Origin(int nId) const {
    if (const auto cell = RowCellOfId(nId))
        return RowCellOrigin(Row(cell->nRow), cell->nColumn);
    CEditKey key;
    key.nColumn = static_cast<int>(FieldOfId(nId));
    // Only typing merges into one step; a click is a step of its own.
    if (qobject_cast<const QLineEdit*>(FindControl(nId)))
        key.nVisit = m_nVisit;
    return {this, key};
}

CChangeOrigin CQuarnelstoneView::RowCellOrigin(const CVarZeile& row, int nColumn) const {
    CEditKey key;
    key.nAddress = row.Address();
    key.nColumn = nColumn;
    // Only typing merges into one step; a click is a step of its own.
    if (kRowColumnTable[static_cast<std::size_t>(nColumn)].kind == CellKind::Edit)
        key.nVisit = m_nVisit;
    return {this, key};
}

void CQuarnelstoneView::ShowFields(int nTypingId) {
    // The field the user is typing in keeps the text as typed.
    const auto nSize = static_cast<std::uint32_t>(m_document.ImageSize());
    const std::pair<int, QString> texts[] = {
        {kSizeDecimalId, DecimalField(nSize)},
        {kSizeHexId, HexField(nSize)},
        {kStartDecimalId, DecimalField(m_document.StartAddress())},
        {kStartHexId, HexField(m_document.StartAddress())},
    };
    for (const auto& [nId, text] : texts)
        if (nId != nTypingId)
            SetFieldText(nId, text);
}

void CQuarnelstoneView::ShowRowsConcerned(const CDocumentChange& change, int nTypingId) {
    const std::optional<RowCell> typing = RowCellOfId(nTypingId);
    for (int i = 0; i < kRowsPerPage; ++i) {
        CVarZeile& row = Row(i);
        if (!change.ConcernsRow(row.Address(), row.BytesRead()))
            continue;
        row.Show(typing && typing->nRow == i ? typing->nColumn : kNoSourceColumn);
    }
}

QWidget* CQuarnelstoneView::FindControl(int nId) const {
    if (nId >= kFirstFormId && nId <= kLastFormId)
        return m_formControls[static_cast<std::size_t>(nId - kFirstFormId)];
    if (const auto cell = RowCellOfId(nId))
        return Row(cell->nRow).Cell(cell->nColumn);
    return nullptr;
}

bool CQuarnelstoneView::IsRowCell(const QWidget* pWidget) const {
    // Every cell is named by its id.
    bool bNumber = false;
    const int nId = pWidget ? pWidget->objectName().toInt(&bNumber) : 0;
    return bNumber && nId >= kRowIdBase && FindControl(nId) == pWidget;
}

void CQuarnelstoneView::MovePage(int nDelta) {
    ShowPage(MovedTopAddress(m_nTopAddress, nDelta));
}

void CQuarnelstoneView::ShowPage(std::uint32_t nTopAddress) {
    m_nTopAddress = nTopAddress;
    RebindRows();
    UpdateRowEnables();
    const QSignalBlocker blocker(m_pPageBar);
    m_pPageBar->setRange(0, kPageScrollMaximum);
    m_pPageBar->setValue(PageScrollPosition(m_nTopAddress));
    emit positionChanged();
}

void CQuarnelstoneView::FocusAddress(std::uint32_t nAddress, int nColumn) {
    // Going somewhere ends a selection, as a move without Shift does.
    ClearSelection();
    MoveFocus(PlaceOfAddress(m_nTopAddress, nAddress), nColumn, 0);
}

int CQuarnelstoneView::FocusColumn() const {
    return m_currentCell ? m_currentCell->nColumn : kColDez;
}

std::optional<RowCell> CQuarnelstoneView::FocusedCell() const {
    QWidget* pFocus = QApplication::focusWidget();
    if (!IsRowCell(pFocus))
        return std::nullopt;
    return RowCellOfId(pFocus->objectName().toInt());
}

std::optional<std::uint32_t> CQuarnelstoneView::FocusedAddress() const {
    if (!m_currentCell)
        return std::nullopt;
    return Row(m_currentCell->nRow).Address();
}

QString CQuarnelstoneView::PositionText() const {
    const std::optional<std::uint32_t> nAddress = FocusedAddress();
    if (!nAddress)
        return {};
    const VariableDescriptor& variable = m_document.Variable(*nAddress);
    QString strName = VisibleText(
        Windows1252ToQString(std::string_view(variable.szName, DescriptorNameLength(variable))));
    if (strName.isEmpty())
        strName = tr("(ohne Namen)");
    // The firmware's full name and type say more than the twelve stored characters and
    // the descriptor's type.
    std::string strType = VariableTypeText(variable);
    const RowVariables variables = m_document.Variables().At(*nAddress);
    if (!variables.empty() && variables.front().bFromLayout) {
        strName = VisibleText(QString::fromStdString(FullNamesOf(variables)));
        strType = RowTypeText(variables);
    }
    const QString strRow = QStringLiteral("%1 %2 \u00B7 %3")
                               .arg(HexField(*nAddress), strName, QString::fromStdString(strType));
    // The selection first: a narrow status bar cuts the end of the field.
    if (m_selection)
        return QString::fromStdString(m_selection->Text()) + QStringLiteral(" \u00B7 ") + strRow;
    return strRow;
}

void CQuarnelstoneView::ClearSelection() {
    if (!m_selection)
        return;
    m_selection.reset();
    ShowSelectionMarks();
    emit positionChanged();
}

void CQuarnelstoneView::SelectAddresses(std::uint32_t nFirst, std::uint32_t nLast, int nColumn) {
    FocusAddress(nFirst, nColumn);
    m_selection = CAddressSelection(nLast);
    m_selection->ExtendTo(nFirst);
    ShowSelectionMarks();
    emit positionChanged();
}

void CQuarnelstoneView::ShowSelectionMarks() {
    for (CVarZeile& row : m_rows)
        row.ShowSelected(m_selection && m_selection->Contains(row.Address()));
}

bool CQuarnelstoneView::ExtendSelectionByKey(const RowCell& cell, int nKey) {
    if (!m_selection)
        m_selection = CAddressSelection(Row(cell.nRow).Address());
    // The end moves byte by byte, also through a wide variable whose inner bytes hold no
    // focus: the focus then stays on the variable's own row while the selection grows.
    const PagePlace end = PlaceOfAddress(m_nTopAddress, m_selection->End());
    PagePlace moved = end;
    switch (nKey) {
    case Qt::Key_Up:
        moved = MoveByRows(end, -1);
        break;
    case Qt::Key_Down:
        moved = MoveByRows(end, 1);
        break;
    case Qt::Key_PageUp:
        moved = MoveByPages(end, -1);
        break;
    case Qt::Key_PageDown:
        moved = MoveByPages(end, 1);
        break;
    default:
        return false;
    }
    m_selection->ExtendTo(moved.Address());
    MoveFocus(moved, cell.nColumn, 0);
    ShowSelectionMarks();
    return true;
}

void CQuarnelstoneView::ExtendSelectionTo(std::uint32_t nAddress) {
    if (!m_selection) {
        const std::optional<std::uint32_t> nFrom = FocusedAddress();
        m_selection = CAddressSelection(nFrom ? *nFrom : nAddress);
    }
    m_selection->ExtendTo(nAddress);
    ShowSelectionMarks();
    emit positionChanged();
}

void CQuarnelstoneView::MoveFocus(PagePlace place, int nColumn, int nStep) {
    // A cell that takes no input cannot hold the focus: the focus goes to one that does.
    place = FocusablePlace(m_document.Variables(), place, nColumn, nStep);
    // The cell left is left while it still shows its own address, so its visit ends as
    // if the user had clicked elsewhere; coming to a cell, even the same one on another
    // page, begins a new visit.
    if (QWidget* pFocus = QApplication::focusWidget(); pFocus && m_pForm->isAncestorOf(pFocus))
        pFocus->clearFocus();
    if (place.nTopAddress != m_nTopAddress)
        ShowPage(place.nTopAddress);
    QWidget* pCell = Row(place.nRow).Cell(nColumn);
    pCell->setFocus(Qt::TabFocusReason);
    // Typing replaces the text, as after Tab, also where the focus arrives only once a
    // dialog has closed and the window is active again, which selects nothing itself.
    if (auto* pEdit = qobject_cast<QLineEdit*>(pCell))
        pEdit->selectAll();
    m_currentCell = RowCell{place.nRow, nColumn};
    ensureWidgetVisible(pCell, 0, 0);
    emit positionChanged();
}

bool CQuarnelstoneView::OnRowKey(const RowCell& cell, const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const PagePlace place{m_nTopAddress, cell.nRow};
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (modifiers == Qt::ShiftModifier)
            return ExtendSelectionByKey(cell, event.key());
        break;
    default:
        break;
    }
    const auto plain = [&](const PagePlace& target, int nStep) {
        if (modifiers != Qt::NoModifier)
            return false;
        ClearSelection();
        MoveFocus(target, cell.nColumn, nStep);
        return true;
    };
    const auto withControl = [&](std::uint32_t nAddress) {
        if (modifiers != Qt::ControlModifier)
            return false;
        ClearSelection();
        MoveFocus(PlaceOfAddress(m_nTopAddress, nAddress), cell.nColumn, 0);
        return true;
    };
    switch (event.key()) {
    case Qt::Key_Up:
        return plain(MoveByRows(place, -1), -1);
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return plain(MoveByRows(place, 1), 1);
    case Qt::Key_PageUp:
        return plain(MoveByPages(place, -1), 0);
    case Qt::Key_PageDown:
        return plain(MoveByPages(place, 1), 0);
    case Qt::Key_Plus:
    case Qt::Key_Minus: {
        // "+" and "-" of the row. Shift is what gives "+" on many keyboards.
        if ((modifiers & ~Qt::ShiftModifier) != Qt::ControlModifier)
            return false;
        // The text typed so far ends first, as on leaving the cell: a refused one is
        // taken back then, not after the step.
        if (qobject_cast<QLineEdit*>(Row(cell.nRow).Cell(cell.nColumn)))
            OnRowCellLeft(RowCellId(cell.nRow, cell.nColumn));
        static_cast<QAbstractButton*>(
            Row(cell.nRow).Cell(event.key() == Qt::Key_Plus ? kColPlus : kColMinus))
            ->click();
        return true;
    }
    case Qt::Key_Home:
        return withControl(0);
    case Qt::Key_End:
        return withControl(kEepromBytes - 1);
    default:
        return false;
    }
}

bool CQuarnelstoneView::OnRowWheel(QWheelEvent& event) {
    // The rows are a window of 32 onto 4096 addresses: the wheel turns pages, as the
    // page bar does, so every page begins at a multiple of 32 and the bar says where it
    // is. Scrolling the form by pixels would only ever show the same 32 rows.
    const int nAngle = event.angleDelta().y();
    if (nAngle == 0)
        return false;
    m_nWheelAngle += nAngle;
    const int nPages = -(m_nWheelAngle / kWheelNotch);
    m_nWheelAngle %= kWheelNotch;
    event.accept();
    if (nPages == 0)
        return true;
    const std::uint32_t nTop = MoveByPages({m_nTopAddress, 0}, nPages).nTopAddress;
    if (nTop == m_nTopAddress)
        return true;
    if (const std::optional<RowCell> focused = FocusedCell())
        MoveFocus({nTop, focused->nRow}, focused->nColumn, 0);
    else
        ShowPage(nTop);
    return true;
}

bool CQuarnelstoneView::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (IsRowCell(pWidget)) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            // Return first ends the editing in the cell, as it always has (a refused text
            // is taken back there), and then moves on.
            if ((pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) &&
                qobject_cast<QLineEdit*>(pWidget))
                static_cast<QObject*>(pWidget)->event(pEvent);
            if (pKey->key() == Qt::Key_Escape && pKey->modifiers() == Qt::NoModifier &&
                qobject_cast<QLineEdit*>(pWidget)) {
                TakeBackRowCell(*RowCellOfId(pWidget->objectName().toInt()));
                return true;
            }
            if (OnRowKey(*RowCellOfId(pWidget->objectName().toInt()), *pKey))
                return true;
        }
    } else if (pEvent->type() == QEvent::MouseButtonPress) {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (IsRowCell(pWidget) && pMouse->button() == Qt::LeftButton) {
            // The click goes on to the cell either way, which takes the focus as always.
            const std::uint32_t nAddress =
                Row(RowCellOfId(pWidget->objectName().toInt())->nRow).Address();
            if (pMouse->modifiers() == Qt::ShiftModifier)
                ExtendSelectionTo(nAddress);
            else
                ClearSelection();
        }
    } else if (pEvent->type() == QEvent::MouseButtonDblClick ||
               pEvent->type() == QEvent::ContextMenu) {
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (IsRowCell(pWidget) &&
            OnRowDescribeRequest(*RowCellOfId(pWidget->objectName().toInt()), *pEvent))
            return true;
    } else if (pEvent->type() == QEvent::Wheel) {
        // The cells and the row widgets carry this filter: over a cell or between them.
        if (OnRowWheel(*static_cast<QWheelEvent*>(pEvent)))
            return true;
    }
    return QScrollArea::eventFilter(pWatched, pEvent);
}

bool CQuarnelstoneView::OnRowDescribeRequest(const RowCell& cell, QEvent& event) {
    const bool bMenu = event.type() == QEvent::ContextMenu;
    if (!bMenu && cell.nColumn != kColAddress)
        return false;
    QAction* pDescribe = DescribeAction();
    if (pDescribe == nullptr)
        return false;
    auto* pEdit = qobject_cast<QLineEdit*>(Row(cell.nRow).Cell(cell.nColumn));
    // A text cell keeps the focus its click gave it and its own editing menu.
    if (!bMenu || pEdit == nullptr || !pEdit->hasFocus())
        FocusAddress(Row(cell.nRow).Address(), kColDez);
    if (bMenu)
        return false; // the row's own menu offers the command, beside a union's members
    pDescribe->trigger();
    return true;
}

QAction* CQuarnelstoneView::DescribeAction() const {
    // The window's own "Variable..." command, so that the menu, a double click and the
    // row's context menu open one dialog for the same variable.
    return window()->findChild<QAction*>(QStringLiteral("ID_EDIT_VARIABLE"));
}

void CQuarnelstoneView::OnHexLineActivated(const QString& strLine) {
    // The end record and extended addresses lead nowhere.
    if (const std::optional<std::uint32_t> nAddress = RecordLineAddress(strLine.toStdString()))
        FocusAddress(*nAddress, FocusColumn());
}

void CQuarnelstoneView::LayOutForm() {
    if (m_headerLabels.empty())
        return; // the rows come with the initial update
    const int nPaneHeight = m_pHexPane->HeightForLines(m_paneTemplate.height());
    const int nLeft = m_paneTemplate.x() + kHeaderGap;
    const int nRowsTop = m_paneTemplate.y() + nPaneHeight + kFirstRowGap;
    // Only a view on the screen has a height to go by; one being made keeps the template.
    const bool bRowsAlone =
        isVisible() && viewport()->height() < nRowsTop + kRowHeight * kFewestRowsShown;
    const int nShift = bRowsAlone ? kRowsAloneTop - (nRowsTop - kFirstRowGap + kHeaderGap)
                                  : nPaneHeight - m_paneTemplate.height();

    m_pHexPane->setVisible(!bRowsAlone);
    m_pHexPane->setGeometry(m_paneTemplate.x(), m_paneTemplate.y(), m_paneTemplate.width(),
                            nPaneHeight);
    for (const auto& [pControl, place] : m_templatePlaces) {
        if (pControl == m_pPageBar) {
            const int nTop = bRowsAlone ? kRowsAloneTop : place.y() + nShift;
            m_pPageBar->setGeometry(place.x(), nTop, place.width(), place.height());
            continue;
        }
        pControl->setVisible(!bRowsAlone);
        pControl->move(place.x(), place.y() + nShift);
    }

    // The value cells take the width the view has beyond the form's own.
    const int nPaneRight = bRowsAlone ? 0 : m_paneTemplate.x() + m_paneTemplate.width();
    const int nNaturalWidth = std::max(nPaneRight, nLeft + kRowWidth + kBottomMargin);
    const int nDigitWidth = QFontMetrics(m_pForm->font()).horizontalAdvance(QLatin1Char('0'));
    const int nFirstRowTop = (bRowsAlone ? kRowsAloneTop + kFirstRowGap - kHeaderGap : nRowsTop);
    const int nFormHeight = nFirstRowTop + kRowHeight * kRowsPerPage + kBottomMargin;
    // Measured without the scroll bars, which come and go with the form's size: the room
    // a vertical bar takes when the rows are taller than the view is left to it, so the
    // widened form never needs a horizontal one.
    const int nInnerWidth = width() - 2 * frameWidth();
    const int nRoom = nFormHeight > height() - 2 * frameWidth()
                          ? nInnerWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                               verticalScrollBar())
                          : nInnerWidth;
    const int nExtra = isVisible() ? nRoom - nNaturalWidth : 0;
    const RowColumnPlaces places = WidenedRowColumns(nExtra, nDigitWidth);
    const bool bPlacesChanged = places != m_rowPlaces;
    m_rowPlaces = places;
    for (int i = 0; i < kRowsPerPage; ++i) {
        CVarZeile& row = Row(i);
        row.RowWidget()->move(nLeft, nFirstRowTop + kRowHeight * i);
        if (bPlacesChanged)
            row.PlaceCells(places);
    }
    for (std::size_t i = 0; i < m_headerLabels.size(); ++i) {
        const ColumnPlace& place = places[static_cast<std::size_t>(kRowColumnTable[i].nColumn)];
        m_headerLabels[i]->setGeometry(nLeft + place.nLeft,
                                       nFirstRowTop - kFirstRowGap + kHeaderGap, place.nWidth,
                                       kRowHeight);
    }
    const QSize formSize(std::max(nPaneRight, nLeft + RowWidth(places) + kBottomMargin),
                         nFormHeight);
    m_naturalFormSize = QSize(nNaturalWidth, formSize.height());
    if (formSize != m_formSize) {
        m_formSize = formSize;
        m_pForm->setMinimumSize(m_formSize);
        updateGeometry();
    }
    FitPageBar();
}

void CQuarnelstoneView::RebindRows() {
    for (int i = 0; i < kRowsPerPage; ++i) {
        const auto nAddress =
            static_cast<std::uint16_t>(m_nTopAddress + static_cast<std::uint32_t>(i));
        CVarZeile& row = Row(i);
        row.Bind(ConstVariableBytes(m_document.Image()).subspan(nAddress),
                 &m_document.Variable(nAddress), nAddress, &m_document.Variables());
        if (m_bNameCells)
            row.NameCells();
        row.Show(kNoSourceColumn);
    }
    ShowDifferenceMarks();
    MarkChecksumRows();
    ShowSelectionMarks();
}

void CQuarnelstoneView::ShowDifferenceMarks() {
    const CImageComparison* pComparison = MarkedComparison(m_document);
    for (int i = 0; i < kRowsPerPage; ++i) {
        CVarZeile& row = Row(i);
        std::optional<QString> inB;
        if (pComparison)
            if (const std::optional<std::string> text = pComparison->DifferenceAt(row.Address()))
                inB = QString::fromStdString(*text);
        row.ShowDifference(inB);
    }
}

void CQuarnelstoneView::SayChecksumsLeftWrong() {
    const std::vector<const CLayoutEntry*>& leftWrong = m_document.LastChecksumUpkeep().leftWrong;
    if (leftWrong.empty())
        return;
    QString strNames;
    for (const CLayoutEntry* pEntry : leftWrong)
        strNames += (strNames.isEmpty() ? QString() : QStringLiteral(", ")) +
                    tr("„%1“").arg(QString::fromStdString(pEntry->strName));
    Say(tr("Die Prüfsumme %1 war schon vorher falsch und bleibt es "
           "(Bearbeiten › Prüfsummen neu berechnen berichtigt sie).")
            .arg(strNames));
}

void CQuarnelstoneView::MarkChecksumRows() {
    // A keystroke far from any checksum row costs no computation of its own here.
    const bool bOnPage = std::any_of(
        m_document.Layout().entries.begin(), m_document.Layout().entries.end(),
        [this](const CLayoutEntry& entry) {
            return entry.IsChecksum() && entry.nAddress >= m_nTopAddress &&
                   entry.nAddress < m_nTopAddress + static_cast<std::uint32_t>(kRowsPerPage);
        });
    if (!bOnPage && !m_bChecksumMarks)
        return;
    const std::vector<CChecksumCheck> checks = m_document.ChecksumChecks();
    m_bChecksumMarks = false;
    for (int i = 0; i < kRowsPerPage; ++i) {
        auto* pDez = qobject_cast<QLineEdit*>(Row(i).Cell(kColDez));
        if (pDez == nullptr)
            continue;
        const std::uint32_t nAddress = m_nTopAddress + static_cast<std::uint32_t>(i);
        const auto wrong = std::find_if(checks.begin(), checks.end(), [&](const auto& check) {
            return check.pEntry->nAddress == nAddress && !check.IsRight();
        });
        if (wrong == checks.end()) {
            if (pDez->property(kChecksumMark).toBool()) {
                ClearRefusedMark(*pDez);
                pDez->setProperty(kChecksumMark, false);
            }
            continue;
        }
        const QString strReason =
            tr("Prüfsumme falsch: %1").arg(QString::fromStdString(WrongChecksumText(*wrong)));
        MarkRefused(*pDez, strReason);
        pDez->setAccessibleDescription(VisibleText(strReason));
        pDez->setProperty(kChecksumMark, true);
        m_bChecksumMarks = true;
    }
}

void CQuarnelstoneView::UpdateRowEnables() {
    for (int i = 0; i < kRowsPerPage; ++i) {
        const CVarZeile& row = Row(i);
        if (row.Cell(kColName) == nullptr)
            continue;
        const std::uint32_t nAddress = m_nTopAddress + static_cast<std::uint32_t>(i);
        for (const int nColumn : kSwitchedRowColumns)
            row.Cell(nColumn)->setEnabled(
                IsRowCellEnabled(m_document.Variables(), nAddress, nColumn));
    }
}

QSize CQuarnelstoneView::sizeHint() const {
    // The form as the template has it: what the window gives beyond that only widens it.
    const int nFrame = 2 * frameWidth();
    return m_naturalFormSize + QSize(nFrame, nFrame);
}

void CQuarnelstoneView::resizeEvent(QResizeEvent* pEvent) {
    QScrollArea::resizeEvent(pEvent);
    LayOutForm();
}

void CQuarnelstoneView::showEvent(QShowEvent* pEvent) {
    QScrollArea::showEvent(pEvent);
    LayOutForm();
}

void CQuarnelstoneView::FitPageBar() {
    // The page scroll bar reaches down to just above the bottom of the view, measured
    // in the view's visible area, as long as that leaves it any height.
    const QRect bar = m_pPageBar->geometry();
    const int nTopInView = bar.top() + m_pForm->y();
    const int nBottomInView = viewport()->height() - kPageBarBottomGap;
    if (nBottomInView > nTopInView)
        m_pPageBar->setGeometry(bar.x(), bar.y(), bar.width(), nBottomInView - nTopInView);
}

void CQuarnelstoneView::ShowHexText() {
    m_pHexPane->ShowHexText(m_document.HexText());
    // A record more or less may change the height the pane needs.
    if (!m_headerLabels.empty() &&
        m_pHexPane->HeightForLines(m_paneTemplate.height()) != m_pHexPane->height())
        LayOutForm();
}

void CQuarnelstoneView::ShowRecordLength() {
    const int nExponent = m_document.RecordLengthExponent();
    if (QAbstractButton* pRadio = m_pRecordLengthGroup->button(nExponent)) {
        pRadio->setChecked(true);
    } else {
        // An exponent without a radio (7 from a file) leaves all of them unchecked.
        m_pRecordLengthGroup->setExclusive(false);
        for (QAbstractButton* pButton : m_pRecordLengthGroup->buttons())
            pButton->setChecked(false);
        m_pRecordLengthGroup->setExclusive(true);
    }
    // The first one the user may choose, 4 bytes, while none is checked.
    MakeCheckedRadioTheTabStop(*m_pRecordLengthGroup,
                               m_pRecordLengthGroup->button(kUserRecordLengthExponent));
}

void CQuarnelstoneView::SetFieldText(int nId, const QString& text) {
    auto* pField = static_cast<QLineEdit*>(FindControl(nId));
    if (pField->text() != text)
        pField->setText(text);
}

std::string CQuarnelstoneView::FieldText(int nId) const {
    return static_cast<QLineEdit*>(FindControl(nId))->text().toStdString();
}

void CQuarnelstoneView::OnFieldEdited(WriterField field) {
    // Only the field typed in counts: the other one of its pair may hold a text the
    // document no longer has, such as a size beyond the image that was clamped.
    const int nId = WriterFieldId(field);
    const WriterSettings settings = m_document.GetWriterSettings();
    const CChangeOrigin origin = Origin(nId);
    if (!(origin.key == m_fieldVisitKey)) {
        m_fieldVisitKey = origin.key;
        m_fieldVisitSettings = settings;
    }
    const std::string strText = FieldText(nId);
    ShowFieldRefusal(nId, WriterFieldRefusal(field, strText));
    const std::optional<WriterSettings> changed = ApplyWriterField(field, strText, settings);
    if (!changed)
        return;
    // A size only the clamp keeps as it was changes nothing, but the other fields show
    // what the clamp made of it.
    if (!m_document.SetWriterSettings(*changed, origin))
        ShowFields(nId);
}

void CQuarnelstoneView::ShowFieldRefusal(int nId, const std::optional<std::string>& reason) {
    auto* pField = static_cast<QLineEdit*>(FindControl(nId));
    if (reason) {
        const QString strReason = QString::fromStdString(*reason);
        MarkRefused(*pField, strReason);
        m_nRefusedId = nId;
        Say(strReason);
    } else if (m_nRefusedId == nId) {
        ClearRefusedMark(*pField);
        m_nRefusedId = kNoTypingId;
    }
}

void CQuarnelstoneView::OnFieldLeft(int nId) {
    if (m_nRefusedId == nId) {
        // As in a cell: leaving a refused text takes the whole visit back.
        ShowFieldRefusal(nId, std::nullopt);
        m_nRefusedId = kNoTypingId;
        if (m_fieldVisitKey.IsTyping())
            m_document.SetWriterSettings(m_fieldVisitSettings, {this, m_fieldVisitKey});
        PlatformServices().Beep();
        Say(QString());
    }
    // Once the user leaves it, a field shows the document's value again.
    ShowFields(kNoTypingId);
}

void CQuarnelstoneView::OnRecordLengthClicked() {
    m_document.SetRecordLengthExponent(m_pRecordLengthGroup->checkedId(), {this, {}});
}

void CQuarnelstoneView::OnPageBarValueChanged(int nPosition) {
    if (nPosition != PageScrollPosition(m_nTopAddress))
        ShowPage(TopAddressAt(nPosition));
}

void CQuarnelstoneView::ApplyRowEdit(const CVarZeile& row, const CRowEdit& edit,
                                     const CChangeOrigin& origin) {
    if (edit.bDescriptorChanged)
        m_document.SetVariable(row.Address(), edit.descriptor, origin);
    if (edit.bBytesChanged)
        m_document.SetBytes(row.Address(), edit.Bytes(), origin);
}

void CQuarnelstoneView::OnRowCellClicked(int nId) {
    const RowCell cell = *RowCellOfId(nId);
    const CVarZeile& row = Row(cell.nRow);
    if (cell.nColumn == kColPlus || cell.nColumn == kColMinus) {
        StepRowValue(row, cell.nColumn == kColPlus ? 1 : -1);
        return;
    }
    if (row.HasLayout() && cell.nColumn >= kColType8 && cell.nColumn <= kColLittleEndian) {
        OnLayoutRowTypeClicked(Row(cell.nRow), cell.nColumn);
        return;
    }
    if (const std::optional<CRowEdit> edit = Row(cell.nRow).OnCellClicked(cell.nColumn))
        ApplyRowEdit(row, *edit, RowCellOrigin(row, cell.nColumn));
    else
        UpdateRowEnables();
}

void CQuarnelstoneView::OnLayoutRowTypeClicked(CVarZeile& row, int nColumn) {
    const std::optional<VariableDescriptor> left = row.DescriptorLeavingLayout(nColumn);
    const std::uint16_t nAddress = row.Address();
    const QString question =
        tr("Die Variable %1 hat ihren Typ aus der Firmware (%2). Soll sie die "
           "Beschreibung der Firmware verlassen und mit dem gewählten Typ "
           "gelesen werden?")
            .arg(HexField(row.Address()), ShortenedText(row.FullName(), kLongestQuotedName));
    if (!left || !m_askYesNo(question)) {
        // The buttons show the layout's type again.
        row.Show(kNoSourceColumn);
        return;
    }
    m_document.LeaveLayout(nAddress, *left, {this, {}});
    Say(tr("%1 liest jetzt den Typ des Formats.").arg(HexField(nAddress)));
}

void CQuarnelstoneView::OnRowCellChanged(int nId) {
    const RowCell cell = *RowCellOfId(nId);
    CVarZeile& row = Row(cell.nRow);
    const CChangeOrigin origin = RowCellOrigin(row, cell.nColumn);
    const CEditKey& key = origin.key;
    if (!(key == m_visitStart.key)) {
        m_visitStart.key = key;
        m_visitStart.nAddress = row.Address();
        m_visitStart.descriptor = m_document.Variable(row.Address());
        const ConstVariableBytes bytes =
            ConstVariableBytes(m_document.Image()).subspan(row.Address());
        m_visitStart.bytes.assign(
            bytes.begin(),
            bytes.begin() + std::min<std::ptrdiff_t>(row.BytesRead(),
                                                     static_cast<std::ptrdiff_t>(bytes.size())));
    }
    const CRowEdit edit = row.OnCellChanged(cell.nColumn);
    if (edit.refusal) {
        // A refused text never reaches the document: it holds what the cell held when
        // the visit began, as the same step, while the text stands red in the cell.
        RestoreVisitStart(row, false);
        ShowRowCellRefused(row, cell.nColumn, nId, QString::fromStdString(*edit.refusal));
        return;
    }
    if (edit.ChangesDocument())
        ApplyRowEdit(row, edit, origin);
    ClearRowCellRefused(row, cell.nColumn, nId);
    // A physical value rounded to its raw step says what it became; the next keystroke
    // that stores what it says takes the note away again.
    if (!edit.strNote.empty() || m_bNoteSaid)
        Say(QString::fromStdString(edit.strNote));
    m_bNoteSaid = !edit.strNote.empty();
}

void CQuarnelstoneView::RestoreVisitStart(const CVarZeile& row, bool bDescriptorToo) {
    if (!m_visitStart.key.IsTyping() || m_visitStart.nAddress != row.Address())
        return;
    const CChangeOrigin origin{this, m_visitStart.key};
    m_document.SetBytes(m_visitStart.nAddress, m_visitStart.bytes, origin);
    if (bDescriptorToo)
        m_document.SetVariable(m_visitStart.nAddress, m_visitStart.descriptor, origin);
}

void CQuarnelstoneView::ShowRowCellRefused(CVarZeile& row, int nColumn, int nId,
                                           const QString& strReason) {
    row.ShowRefused(nColumn, strReason);
    m_nRefusedId = nId;
    Say(strReason);
}

void CQuarnelstoneView::ClearRowCellRefused(CVarZeile& row, int nColumn, int nId) {
    row.ClearRefused(nColumn);
    if (m_nRefusedId == nId) {
        m_nRefusedId = kNoTypingId;
        // The reason no longer holds: it leaves the status bar with the red.
        Say(QString());
    }
}

void CQuarnelstoneView::OnRowCellLeft(int nId) {
    const RowCell cell = *RowCellOfId(nId);
    CVarZeile& row = Row(cell.nRow);
    if (m_nRefusedId == nId) {
        // The document holds the visit's start already; the cell shows it again.
        m_nRefusedId = kNoTypingId;
        row.ClearRefused(cell.nColumn);
        PlatformServices().Beep();
        // The reason went with the text; the status bar says nothing stale.
        Say(QString());
    }
    // Typing is over: the cell shows what the image holds, such as a name cut to its
    // length.
    row.Show(kNoSourceColumn);
}

void CQuarnelstoneView::TakeBackRowCell(const RowCell& cell) {
    CVarZeile& row = Row(cell.nRow);
    const int nId = RowCellId(cell.nRow, cell.nColumn);
    // Escape takes the whole visit back, name and value, as one step with nothing in it;
    // a visit that typed nothing yet has nothing to take back, whatever earlier ones did.
    if (m_visitStart.key == RowCellOrigin(row, cell.nColumn).key)
        RestoreVisitStart(row, true);
    if (m_nRefusedId == nId) {
        m_nRefusedId = kNoTypingId;
        row.ClearRefused(cell.nColumn);
        Say(QString());
    }
    // The visit ends: typing on is a step of its own.
    m_nVisit = NextVisit();
    row.Show(kNoSourceColumn);
    row.OnCellLeft(cell.nColumn);
}

void CQuarnelstoneView::StepRowValue(const CVarZeile& row, int nDirection) {
    const ConstVariableBytes image = ConstVariableBytes(m_document.Image()).subspan(row.Address());
    if (const RowVariables variables = row.LayoutVariables(); !variables.empty()) {
        const CLayoutVerdict verdict = StepRowVariables(variables, image, nDirection);
        if (!verdict.Accepted()) {
            PlatformServices().Beep();
            Say(QString::fromStdString(verdict.strReason));
            return;
        }
        const std::size_t nInside = std::min(verdict.bytes.size(), image.size());
        m_document.SetBytes(row.Address(), std::span(verdict.bytes).first(nInside), {this, {}});
        return;
    }
    std::array<std::uint8_t, kWidestVariableBytes> bytes{};
    const std::size_t nBytes = std::min(bytes.size(), image.size());
    std::copy_n(image.begin(), nBytes, bytes.begin());
    const VariableBytes stepped = std::span(bytes).first(nBytes);
    const CValueVerdict verdict = StepValue(*row.Descriptor(), stepped, nDirection);
    if (!verdict.Accepted()) {
        PlatformServices().Beep();
        Say(QString::fromStdString(verdict.strReason));
        return;
    }
    StoreVariableBits(*row.Descriptor(), stepped, verdict.nBits);
    m_document.SetBytes(row.Address(), stepped, {this, {}});
}

void CQuarnelstoneView::OnRowUnionChosen(int nId, const std::string& strUnion,
                                         std::uint32_t nAlternative) {
    const std::optional<RowCell> cell = RowCellOfId(nId);
    if (!cell)
        return;
    const std::uint32_t nAddress = Row(cell->nRow).Address();
    if (!m_document.ShowUnionAlternative(strUnion, nAlternative, {this, {}}))
        return;
    // Heard as well as seen: the menu that made the choice is gone.
    if (const CUnionAlternatives* pUnion = m_document.Variables().FindUnion(strUnion))
        if (const CUnionAlternatives::Alternative* pShown = pUnion->Shown())
            Say(tr("Ansicht der Union „%1“: %2")
                    .arg(QString::fromStdString(strUnion),
                         QString::fromStdString(pShown->strLabel)));
    // The cell the menu was opened on may now lie inside a wider variable, whose own cell
    // then takes the focus.
    FocusAddress(nAddress, cell->nColumn);
}

void CQuarnelstoneView::Say(const QString& strMessage) {
    // Travels up to the main window, which shows it in its status bar: one line, which a
    // reason quoting a long name would stretch past any window.
    QStatusTipEvent tip(VisibleText(ShortenedText(strMessage, kLongestStatusMessage)));
    QApplication::sendEvent(this, &tip);
}

void CQuarnelstoneView::accessibilityActiveChanged(bool bActive) {
    m_bNameCells = bActive;
    if (bActive)
        for (int i = 0; i < kRowsPerPage; ++i)
            Row(i).NameCells();
}
