#include "view/CQuarnelstoneView.h"

#include <algorithm>
#include <string_view>

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "codec/PageArithmetic.h"
#include "codec/WriterFields.h"
#include "view/CHexPane.h"
#include "view/DialogUnits.h"

namespace {

// Rows and labels are placed in pixels below the HEX pane.
constexpr int kHeaderGap = 20;
constexpr int kFirstRowGap = 38;
constexpr int kBottomMargin = 10;
// The page scroll bar ends this far above the bottom of the view.
constexpr int kPageBarBottomGap = 5;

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

// The field hints name the field that a refresh leaves alone by its control id.
static_assert(CQuarnelstoneDoc::kHintSizeDecimal == kSizeDecimalId &&
              CQuarnelstoneDoc::kHintSizeHex == kSizeHexId &&
              CQuarnelstoneDoc::kHintStartDecimal == kStartDecimalId &&
              CQuarnelstoneDoc::kHintStartHex == kStartHexId);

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

PageScrollCode ScrollCode(int nAction) {
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return PageScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return PageScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return PageScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return PageScrollCode::PageDown;
    case QAbstractSlider::SliderMove:
        return PageScrollCode::ThumbTrack;
    default:
        return PageScrollCode::Other;
    }
}

} // namespace

CQuarnelstoneView::CQuarnelstoneView(CQuarnelstoneDoc& document, QWidget* pParent)
    : QScrollArea(pParent), m_document(document) {
    m_pForm = new QWidget;
    // The form's own controls get the form font; everything made later inside it, the
    // row cells and their captions, inherits the smaller cell font.
    m_pForm->setFont(CellFont(font()));
    CreateFormControls();
    setWidgetResizable(true);
    setWidget(m_pForm);
    m_document.AddView(this);
}

CQuarnelstoneView::~CQuarnelstoneView() {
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
            pControl = m_pHexPane;
            break;
        case FormControlKind::PageScrollBar:
            m_pPageBar = new QScrollBar(Qt::Vertical, m_pForm);
            m_pPageBar->setRange(0, kPageScrollMaximum);
            m_pPageBar->setSingleStep(1);
            m_pPageBar->setPageStep(1);
            connect(m_pPageBar, &QAbstractSlider::actionTriggered, this,
                    &CQuarnelstoneView::OnPageScrollAction);
            pControl = m_pPageBar;
            break;
        case FormControlKind::Field: {
            auto* pField = new QLineEdit(m_pForm);
            const bool bSize = control.nId == kSizeDecimalId || control.nId == kSizeHexId;
            connect(pField, &QLineEdit::textEdited, this,
                    bSize ? &CQuarnelstoneView::OnSizeFieldChanged
                          : &CQuarnelstoneView::OnStartFieldChanged);
            pControl = pField;
            break;
        }
        case FormControlKind::Label:
            pControl = new QLabel(QString::fromLatin1(control.strText), m_pForm);
            break;
        case FormControlKind::RecordLengthRadio: {
            auto* pRadio = new QRadioButton(QString::fromLatin1(control.strText), m_pForm);
            m_pRecordLengthGroup->addButton(pRadio, control.nId - kFirstRecordLengthId);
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
            m_formControls[static_cast<std::size_t>(control.nId - kFirstFormId)] = pControl;
        }
        controls.push_back(pControl);
        if (control.kind == FormControlKind::Label ||
            control.kind == FormControlKind::RecordLengthRadio)
            captioned.push_back(pControl);
    }
    WidenToCaptions(controls, captioned, m_pHexPane->geometry().right());
    m_formSize = QSize(units.X(kFormTemplateWidth), units.Y(kFormTemplateHeight));
    m_pForm->setMinimumSize(m_formSize);
}

void CQuarnelstoneView::OnInitialUpdate() {
    OnUpdate(nullptr, CQuarnelstoneDoc::kHintFullRefresh);

    m_textFont = HexTextFont();
    m_pHexPane->setFont(m_textFont);

    const QRect pane = m_pHexPane->geometry();
    const int nLeft = pane.x() + kHeaderGap;
    const int nBottom = pane.y() + pane.height();
    CreateRowHeaderLabels(m_headerLabels, m_pForm, nLeft, nBottom + kHeaderGap);
    for (int i = 0; i < kRowsPerPage; ++i) {
        CVarZeile& row = Row(i);
        row.Create(m_pForm, *this, RowCellId(i, 0), nLeft, nBottom + kFirstRowGap + kRowHeight * i);
        const auto nAddress = static_cast<std::size_t>(i);
        row.Bind(VariableBytes(&m_document.m_image[nAddress], kEepromBytes - nAddress),
                 &m_document.m_formatTable[nAddress], static_cast<std::uint16_t>(i));
        row.Show(kNoSourceColumn);
    }
    UpdateRowEnables();

    m_formSize = QSize(pane.x() + pane.width(),
                       nBottom + kFirstRowGap + kRowHeight * kRowsPerPage + kBottomMargin);
    m_pForm->setMinimumSize(m_formSize);
    updateGeometry();
}

void CQuarnelstoneView::OnUpdate(CView* /*pSender*/, long lHint) {
    if (lHint == CQuarnelstoneDoc::kHintRowsOnly) {
        RebindRows();
        return;
    }
    // The field the user is typing in, named by the hint, keeps the text as typed.
    const auto nSize = static_cast<std::uint32_t>(m_document.m_nImageSize);
    if (lHint != kSizeDecimalId)
        SetFieldText(kSizeDecimalId, DecimalField(nSize));
    if (lHint != kSizeHexId)
        SetFieldText(kSizeHexId, HexField(nSize));
    if (lHint != kStartDecimalId)
        SetFieldText(kStartDecimalId, DecimalField(m_document.m_nStartAddress));
    if (lHint != kStartHexId)
        SetFieldText(kStartHexId, HexField(m_document.m_nStartAddress));
    ShowRecordLength();
    m_document.RebuildHexText();
    ShowHexText();
    // A full refresh follows a change that may reach anything, an undo for one: the
    // rows and their enable states are shown anew too.
    if (lHint == CQuarnelstoneDoc::kHintFullRefresh) {
        RebindRows();
        UpdateRowEnables();
    }
}

QWidget* CQuarnelstoneView::FindControl(int nId) const {
    if (nId >= kFirstFormId && nId <= kLastFormId)
        return m_formControls[static_cast<std::size_t>(nId - kFirstFormId)];
    const int nCell = nId - kRowIdBase;
    if (nCell >= 0 && nCell < kRowsPerPage * kRowColumns)
        return Row(nCell % kRowsPerPage).Cell(nCell / kRowsPerPage);
    return nullptr;
}

bool CQuarnelstoneView::IsRowCell(const QWidget* pWidget) const {
    // Every cell is named by its id.
    bool bNumber = false;
    const int nId = pWidget ? pWidget->objectName().toInt(&bNumber) : 0;
    return bNumber && nId >= kRowIdBase && FindControl(nId) == pWidget;
}

void CQuarnelstoneView::MovePage(int nDelta) {
    m_nTopAddress = MovedTopAddress(m_nTopAddress, nDelta);
    RebindRows();
    UpdateRowEnables();
    const QSignalBlocker blocker(m_pPageBar);
    m_pPageBar->setRange(0, kPageScrollMaximum);
    m_pPageBar->setValue(PageScrollPosition(m_nTopAddress));
}

void CQuarnelstoneView::RebindRows() {
    for (int i = 0; i < kRowsPerPage; ++i) {
        const std::size_t nAddress = m_nTopAddress + static_cast<std::size_t>(i);
        CVarZeile& row = Row(i);
        row.Bind(VariableBytes(&m_document.m_image[nAddress], kEepromBytes - nAddress),
                 &m_document.m_formatTable[nAddress], static_cast<std::uint16_t>(nAddress));
        row.Show(kNoSourceColumn);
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
                IsRowCellEnabled(m_document.m_formatTable, nAddress, nColumn));
    }
}

QSize CQuarnelstoneView::sizeHint() const {
    const int nFrame = 2 * frameWidth();
    return m_formSize + QSize(nFrame, nFrame);
}

void CQuarnelstoneView::resizeEvent(QResizeEvent* pEvent) {
    QScrollArea::resizeEvent(pEvent);
    // The page scroll bar reaches down to just above the bottom of the view, measured
    // in the view's visible area, as long as that leaves it any height.
    const QRect bar = m_pPageBar->geometry();
    const int nTopInView = bar.top() + m_pForm->y();
    const int nBottomInView = viewport()->height() - kPageBarBottomGap;
    if (nBottomInView > nTopInView)
        m_pPageBar->setGeometry(bar.x(), bar.y(), bar.width(), nBottomInView - nTopInView);
}

void CQuarnelstoneView::ShowHexText() {
    m_pHexPane->ShowHexText(m_document.m_strHexText);
}

void CQuarnelstoneView::ShowRecordLength() {
    const int nExponent = m_document.m_nRecordLengthExponent;
    if (QAbstractButton* pRadio = m_pRecordLengthGroup->button(nExponent)) {
        pRadio->setChecked(true);
        return;
    }
    // An exponent without a radio (7 from a file) leaves all of them unchecked.
    m_pRecordLengthGroup->setExclusive(false);
    for (QAbstractButton* pButton : m_pRecordLengthGroup->buttons())
        pButton->setChecked(false);
    m_pRecordLengthGroup->setExclusive(true);
}

void CQuarnelstoneView::SetFieldText(int nId, const QString& text) {
    auto* pField = static_cast<QLineEdit*>(FindControl(nId));
    if (pField->text() != text)
        pField->setText(text);
}

std::string CQuarnelstoneView::FieldText(int nId) const {
    return static_cast<QLineEdit*>(FindControl(nId))->text().toStdString();
}

void CQuarnelstoneView::MarkModified() {
    m_document.SetModifiedFlag(true);
    emit documentModified();
}

void CQuarnelstoneView::ApplyWriterFields(WriterField decimal, WriterField hex) {
    // Both fields of the pair are read whichever one changed.
    for (const WriterField field : {decimal, hex}) {
        const int nId = WriterFieldId(field);
        const WriterSettings settings{m_document.m_nImageSize, m_document.m_nStartAddress};
        const auto change = ::ApplyWriterField(field, FieldText(nId), settings);
        if (!change)
            continue;
        if (change->settings != settings) {
            m_document.m_nImageSize = change->settings.nImageSize;
            m_document.m_nStartAddress = change->settings.nStartAddress;
            MarkModified();
        }
        m_document.UpdateAllViews(nullptr, change->lHint);
    }
}

void CQuarnelstoneView::OnSizeFieldChanged() {
    ApplyWriterFields(WriterField::SizeDecimal, WriterField::SizeHex);
}

void CQuarnelstoneView::OnStartFieldChanged() {
    ApplyWriterFields(WriterField::StartDecimal, WriterField::StartHex);
}

void CQuarnelstoneView::OnRecordLengthClicked() {
    const int nExponent = m_pRecordLengthGroup->checkedId();
    if (nExponent != m_document.m_nRecordLengthExponent) {
        m_document.m_nRecordLengthExponent = nExponent;
        MarkModified();
    }
    m_document.UpdateAllViews(nullptr, CQuarnelstoneDoc::kHintRecordLength);
}

void CQuarnelstoneView::OnPageScrollAction(int nAction) {
    if (const auto move =
            PageMoveFor(ScrollCode(nAction), m_nTopAddress, m_pPageBar->sliderPosition())) {
        m_nTopAddress = move->nTopAddress;
        MovePage(move->nDelta);
    }
    // The bar only shows the page: after any action its thumb stands where the page is.
    m_pPageBar->setSliderPosition(PageScrollPosition(m_nTopAddress));
}

void CQuarnelstoneView::OnRowCellClicked(int nId) {
    const int nCell = nId - kRowIdBase;
    Row(nCell % kRowsPerPage).OnCellClicked(nCell / kRowsPerPage);
    UpdateRowEnables();
    m_document.UpdateAllViews(this, CQuarnelstoneDoc::kHintFullRefresh);
}

void CQuarnelstoneView::OnRowCellChanged(int nId) {
    const int nCell = nId - kRowIdBase;
    const int nRow = nCell % kRowsPerPage;
    if (Row(nRow).OnCellChanged(nCell / kRowsPerPage))
        MarkModified();
    // A value written here may reach into the following rows; the rows before it show
    // other bytes. The other views and the document's history hear of it.
    for (int i = nRow + 1; i < kRowsPerPage; ++i)
        m_rows[static_cast<std::size_t>(i)].Show(-1);
    m_document.RebuildHexText();
    ShowHexText();
    m_document.UpdateAllViews(this, CQuarnelstoneDoc::kHintFullRefresh);
}
