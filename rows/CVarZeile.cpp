#include "rows/CVarZeile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCompleter>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolTip>

#include "codec/CellEdit.h"
#include "codec/ValueText.h"
#include "codec/VariableRules.h"
#include "codec/VariableTypes.h"
#include "rows/CCompletionPopupWidth.h"
#include "rows/CValueCell.h"
#include "rows/CValueCellAccessible.h"
#include "rows/RadioTabStop.h"
#include "rows/RowContextMenu.h"
#include "rows/ShownText.h"
#include "rows/Windows1252Text.h"

namespace {

// The column's name for a screen reader, in the program's language.
QString ColumnName(const RowColumnInfo& column) {
    return QCoreApplication::translate("RowColumns", column.strAccessibleName.data());
}

// Bytes a value edit can change: the widest variable.
constexpr auto kWidestVariable = static_cast<std::size_t>(kWidestVariableBytes);

// A cell shows some twenty characters of a value; more than this many are never laid out.
constexpr qsizetype kLongestCellText = 1'000;

// Most significant digits a shortened float or double text keeps.
constexpr int kMostRoundedDigits = 16;

// The panel of every edit cell. The style's frame and padding do not leave room for
// the widest value in 18 pixels, so a cell is its base colour with a one-pixel border,
// in the highlight colour while it has the focus. Drawing it as the cell's panel, not
// over the finished cell, saves each cell a second painter: a page change repaints
// hundreds of them.
class CCellStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget) const override {
        if (element != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(element, pOption, pPainter, pWidget);
            return;
        }
        PaintCellFrame(*pPainter, pOption->rect, pOption->palette.brush(QPalette::Base),
                       pOption->palette.color(pOption->state.testFlag(State_HasFocus)
                                                  ? QPalette::Highlight
                                                  : QPalette::Mid));
    }
};

QStyle* CellStyle() {
    // One for all cells of the process; it lives as long as the application's style.
    static QPointer<CCellStyle> pStyle;
    if (!pStyle) {
        pStyle = new CCellStyle;
        pStyle->setParent(qApp);
    }
    return pStyle;
}

class CCellEdit final : public QLineEdit {
public:
    explicit CCellEdit(QWidget* pParent) : QLineEdit(pParent) {
        setFrame(false);
        setStyle(CellStyle());
        // The panel fills the whole cell, so nothing beneath it needs painting first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Runs as the cell gets the focus, before the line edit selects its text.
    void SetFocusInHandler(std::function<void()> handler) { m_onFocusIn = std::move(handler); }

protected:
    void focusInEvent(QFocusEvent* pEvent) override {
        if (m_onFocusIn)
            m_onFocusIn();
        QLineEdit::focusInEvent(pEvent);
    }

    // A value wider than its cell (an enumerator's name, a bit-field unit) ends in "…"
    // while nobody types in it, so the cut is seen; the tooltip and a screen reader
    // have it whole, and typing shows it whole, as a line edit scrolls it.
    void paintEvent(QPaintEvent* pEvent) override {
        if (hasFocus() || !IsCutShort()) {
            QLineEdit::paintEvent(pEvent);
            return;
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(TextRoom(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ElidedText(text(), fontMetrics(), TextRoom().width()));
    }

    void resizeEvent(QResizeEvent* pEvent) override {
        m_textRoom = QRect();
        QLineEdit::resizeEvent(pEvent);
    }

    void changeEvent(QEvent* pEvent) override {
        if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange) {
            m_textRoom = QRect();
            m_nWidestCharacter = 0;
        }
        QLineEdit::changeEvent(pEvent);
    }

private:
    // Most values are a few digits: a bound from the font's widest character settles
    // them without laying the text out a second time on every page.
    bool IsCutShort() {
        if (m_nWidestCharacter == 0)
            m_nWidestCharacter = fontMetrics().maxWidth();
        const int nRoom = TextRoom().width();
        return text().size() * m_nWidestCharacter > nRoom &&
               fontMetrics().horizontalAdvance(text()) > nRoom;
    }

    // Where a line edit puts its text: inside the contents and the margins, and the
    // two pixels it keeps on either side.
    QRect TextRoom() {
        constexpr int kLineEditTextMargin = 2;
        if (m_textRoom.isNull()) {
            QStyleOptionFrame option;
            initStyleOption(&option);
            m_textRoom = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins())
                             .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
        }
        return m_textRoom;
    }

    QRect m_textRoom; // null until asked for after a resize
    int m_nWidestCharacter = 0;
    std::function<void()> m_onFocusIn;
};

// Read-only cells on the window colour, so the cells that take input stand out.
QPalette ReadOnlyPalette(const QWidget* pParent) {
    QPalette palette = pParent->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::Window));
    return palette;
}

QWidget* CreateCell(const RowColumnInfo& column, QWidget* pParent, CRowCellSink& sink, int nId,
                    const QPalette& readOnlyPalette) {
    const QString caption = QString::fromLatin1(column.strCaption);
    QWidget* pCell = nullptr;
    switch (column.kind) {
    case CellKind::Edit: {
        auto* pEdit = new CCellEdit(pParent);
        // Only what the user types counts as an edit; the row's own writes do not come
        // back as changes.
        QObject::connect(pEdit, &QLineEdit::textEdited, pEdit,
                         [&sink, nId] { sink.OnRowCellChanged(nId); });
        QObject::connect(pEdit, &QLineEdit::editingFinished, pEdit,
                         [&sink, nId] { sink.OnRowCellLeft(nId); });
        // The name takes no more than a format file keeps, visibly while typing.
        if (column.nColumn == kColName)
            pEdit->setMaxLength(kStoredNameLength);
        pCell = pEdit;
        break;
    }
    case CellKind::ReadOnlyEdit:
        // The cell is painted, not a line edit: screen readers learn of it through an
        // interface of its own, which the cell itself need not know.
        CValueCellAccessible::Install();
        pCell = new CValueCell(pParent);
        pCell->setPalette(readOnlyPalette);
        break;
    case CellKind::PushButton:
        pCell = new QPushButton(caption, pParent);
        break;
    case CellKind::RadioButton:
        pCell = new QRadioButton(caption, pParent);
        break;
    case CellKind::CheckBox:
        pCell = new QCheckBox(caption, pParent);
        break;
    }
    if (auto* pButton = qobject_cast<QAbstractButton*>(pCell))
        QObject::connect(pButton, &QAbstractButton::clicked, pButton,
                         [&sink, nId] { sink.OnRowCellClicked(nId); });
    pCell->setFocusPolicy(column.bTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    pCell->setObjectName(QString::number(nId));
    return pCell;
}

// The format's type that reads a layout entry as the layout does; none for a text or a
// 64-bit integer, which the format has no type for.
std::optional<std::int32_t> FormatTypeOfLayout(const CLayoutEntry& entry) {
    switch (entry.kind) {
    case LayoutKind::Float:
        return kTypeFloat;
    case LayoutKind::Double:
        return kTypeDouble;
    case LayoutKind::Text:
        return std::nullopt;
    default:
        break;
    }
    for (const VariableTypeInfo& type : kVariableTypes)
        if (type.kind == ValueKind::Integer && type.nBytes == static_cast<int>(entry.nBytes))
            return type.nCode;
    return std::nullopt;
}

// A type code no radio stands for: the row then checks none.
constexpr std::int32_t kNoFormatType = -1;

// Room a caption leaves to the next one.
constexpr int kCaptionGap = 2;
constexpr qreal kSmallestCaptionPointSize = 5.0;

// The font of the row cells, or a smaller size of it where the caption would not fit
// its column.
QFont CaptionFont(const QFont& cellFont, const QString& text, int nRoom) {
    QFont font = cellFont;
    qreal size = QFontInfo(cellFont).pointSizeF();
    while (QFontMetrics(font).horizontalAdvance(text) > nRoom && size > kSmallestCaptionPointSize) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    return font;
}

// Captions let clicks through, and with them the pointer's tooltip events: the form
// they lie on answers for them, with the caption under the pointer.
class CCaptionToolTips final : public QObject {
public:
    explicit CCaptionToolTips(QWidget* pForm) : QObject(pForm) { pForm->installEventFilter(this); }

    void Add(QLabel* pCaption) { m_captions.emplace_back(pCaption); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() != QEvent::ToolTip)
            return false;
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        for (const QPointer<QLabel>& pCaption : m_captions)
            if (pCaption && pCaption->isVisible() && !pCaption->toolTip().isEmpty() &&
                pCaption->geometry().contains(pHelp->pos())) {
                QToolTip::showText(pHelp->globalPos(), pCaption->toolTip(),
                                   static_cast<QWidget*>(pWatched), pCaption->geometry());
                return true;
            }
        return false;
    }

private:
    std::vector<QPointer<QLabel>> m_captions;
};

} // namespace

CVarZeile::~CVarZeile() {
    // The row owns its cells, through the widget they lie on; the parent only hosts it.
    delete m_pTypeGroup;
    delete m_pRowWidget;
}

void CVarZeile::SetRowCommands(std::function<std::vector<QAction*>()> commands) {
    if (m_pContextMenu != nullptr)
        m_pContextMenu->SetRowCommands(std::move(commands));
}

void CVarZeile::Create(QWidget* pParent, CRowCellSink& sink, int nFirstId, int x, int y) {
    const QPalette readOnlyPalette = ReadOnlyPalette(pParent);
    // Each row's cells lie on a widget of their own: a repaint then weighs each cell
    // against the 22 others of its row, not against every cell of the page.
    m_pSink = &sink;
    m_nFirstId = nFirstId;
    m_pRowWidget = new QWidget(pParent);
    m_pRowWidget->setGeometry(x, y, kRowWidth, kRowHeight);
    m_pTypeGroup = new QButtonGroup(m_pRowWidget);
    auto* pMenu = m_pContextMenu = new CRowContextMenu(
        m_pRowWidget,
        [this] {
            return m_pVariables != nullptr ? m_pVariables->UnionsAround(m_nAddress)
                                           : std::vector<const CUnionAlternatives*>{};
        },
        [this](QWidget& cell, const std::string& strUnion, std::uint32_t nAlternative) {
            m_pSink->OnRowUnionChosen(cell.objectName().toInt(), strUnion, nAlternative);
        });
    for (const RowColumnInfo& column : kRowColumnTable) {
        const int nId = nFirstId + kRowsPerPage * column.nColumn;
        QWidget* pCell = CreateCell(column, m_pRowWidget, sink, nId, readOnlyPalette);
        pCell->setGeometry(column.nLeft, 0, column.nWidth, kRowHeight);
        if (column.kind == CellKind::RadioButton)
            m_pTypeGroup->addButton(static_cast<QAbstractButton*>(pCell));
        pCell->installEventFilter(pMenu);
        pCell->show();
        m_cells[static_cast<std::size_t>(column.nColumn)] = pCell;
    }
    // The name cell shows the stored name while it is typed in (see ShowName).
    static_cast<CCellEdit*>(Edit(kColName))->SetFocusInHandler([this] {
        if (m_pDescriptor != nullptr && m_bytes.data() != nullptr)
            ShowName(FormatRowCells(*m_pDescriptor, m_nAddress, m_bytes).strName);
    });
    // A float or double text that stored nothing is not left standing once the user moves
    // on: the cell shows again what the image holds.
    for (const int nColumn : {kColDez, kColHex})
        QObject::connect(Edit(nColumn), &QLineEdit::editingFinished, m_pRowWidget,
                         [this, nColumn] { OnCellLeft(nColumn); });
    m_pRowWidget->show();
}

void CVarZeile::PlaceCells(const RowColumnPlaces& places) {
    if (m_pRowWidget == nullptr)
        return;
    bool bWidthChanged = false;
    for (const RowColumnInfo& column : kRowColumnTable) {
        const ColumnPlace& place = places[static_cast<std::size_t>(column.nColumn)];
        QWidget* pCell = Cell(column.nColumn);
        bWidthChanged = bWidthChanged || pCell->width() != place.nWidth;
        pCell->setGeometry(place.nLeft, 0, place.nWidth, kRowHeight);
    }
    m_pRowWidget->resize(RowWidth(places), kRowHeight);
    if (!bWidthChanged || m_pDescriptor == nullptr || m_bytes.data() == nullptr)
        return;
    const RowCellTexts texts = FormatRowCells(*m_pDescriptor, m_nAddress, m_bytes);
    if (!Cell(kColName)->hasFocus())
        ShowName(texts.strName);
    for (const int nColumn : {kColFloat, kColDouble, kColDez, kColHex}) {
        // A layout's value is never shortened.
        if (Cell(nColumn)->hasFocus() || (nColumn == kColDez && HasLayout()) ||
            (nColumn == kColHex && HasLayoutHex()))
            continue;
        // The cell would keep a text it shortened for its old width.
        Cell(nColumn)->setToolTip(QString());
        ShowValueText(nColumn, texts);
    }
}

void CVarZeile::Bind(ConstVariableBytes bytes, const VariableDescriptor* pDescriptor,
                     std::uint16_t nAddress, const CVariableList* pVariables) {
    m_bytes = bytes;
    m_pDescriptor = pDescriptor;
    m_nAddress = nAddress;
    m_pVariables = pVariables;
}

RowVariables CVarZeile::LayoutVariables() const {
    // Looked up each time: the list is made anew when the format changes.
    if (m_pVariables == nullptr)
        return {};
    const RowVariables variables = m_pVariables->At(m_nAddress);
    return !variables.empty() && variables.front().bFromLayout ? variables : RowVariables{};
}

bool CVarZeile::HasLayoutHex() const {
    const RowVariables variables = LayoutVariables();
    return !variables.empty() && !IsBitFieldUnit(variables) &&
           LayoutHasHexCell(variables.front().entry);
}

std::uint32_t CVarZeile::BytesRead() const {
    std::uint32_t nBytes = kBytesRead;
    for (const CVariable& variable : LayoutVariables())
        nBytes = std::max(nBytes, variable.Bytes());
    return nBytes;
}

QString CVarZeile::FullName() const {
    return VisibleText(QString::fromStdString(FullNamesOf(LayoutVariables())));
}

VariableDescriptor CVarZeile::ShownDescriptor() const {
    VariableDescriptor shown = *m_pDescriptor;
    const RowVariables variables = LayoutVariables();
    if (variables.empty())
        return shown;
    const CLayoutEntry& entry = variables.front().entry;
    shown.nType = FormatTypeOfLayout(entry).value_or(kNoFormatType);
    shown.bSigned = entry.IsSigned() ? 1 : 0;
    shown.bLittleEndian = entry.bLittleEndian ? 1 : 0;
    return shown;
}

std::optional<VariableDescriptor> CVarZeile::DescriptorLeavingLayout(int nColumn) const {
    if (m_pDescriptor == nullptr || !HasLayout())
        return std::nullopt;
    const VariableDescriptor shown = ShownDescriptor();
    VariableDescriptor left = shown;
    if (!ApplyCellClick(nColumn, left) || left == shown)
        return std::nullopt;
    // "s" or "E" on a text or a 64-bit integer keeps the format's own type, which is
    // then what the row reads.
    if (left.nType == kNoFormatType)
        left.nType = m_pDescriptor->nType;
    return left;
}

void CVarZeile::NameCells() {
    if (m_cells[0] == nullptr || m_nNamedAddress == m_nAddress)
        return;
    m_nNamedAddress = m_nAddress;
    const QString address =
        QStringLiteral("%1 ").arg(m_nAddress, 4, 16, QLatin1Char('0')).toUpper();
    for (const RowColumnInfo& column : kRowColumnTable)
        Cell(column.nColumn)->setAccessibleName(address + ColumnName(column));
    // The row's cells lie on a widget of their own, which a screen reader lists as well.
    m_pRowWidget->setAccessibleName(
        QCoreApplication::translate("CVarZeile", "Zeile %1").arg(address.trimmed()));
}

void CVarZeile::Show(int nSourceColumn) {
    if (m_bytes.data() == nullptr || m_pDescriptor == nullptr || m_cells[0] == nullptr)
        return;
    m_values = DecodeVariable(*m_pDescriptor, m_bytes);
    const RowCellTexts texts = FormatRowCells(*m_pDescriptor, m_nAddress, m_bytes);
    // The stored short name is what the cell edits; the firmware's full one is read in
    // its tooltip.
    const QString fullName = FullName();
    SetPlainToolTip(*Cell(kColName), fullName);

    if (nSourceColumn != kColName)
        ShowName(texts.strName);
    // A variable the format has no name for shows the firmware's, greyed: it is not
    // what the format file stores, and typing there gives it a stored name.
    const QString placeholder =
        texts.strName.empty() ? ShortenedText(fullName, kLongestCellText) : QString();
    if (Edit(kColName)->placeholderText() != placeholder)
        Edit(kColName)->setPlaceholderText(placeholder);
    SetCellText(kColAddress, texts.strAddress);
    SetCheckStates(HasLayout() ? RowCheckStates(ShownDescriptor()) : texts);
    if (nSourceColumn != kColChar)
        SetCellText(kColChar, texts.Text(kColChar));
    if (nSourceColumn != kColHexByte)
        SetCellText(kColHexByte, texts.Text(kColHexByte));
    for (int nColumn = kColByte; nColumn <= kColLong; ++nColumn)
        SetCellText(nColumn, texts.Text(nColumn));
    ShowValueText(kColFloat, texts);
    ShowValueText(kColDouble, texts);
    const bool bLayoutHex = HasLayoutHex();
    if (HasLayout())
        ShowLayout(nSourceColumn);
    else if (nSourceColumn != kColDez)
        ShowValueText(kColDez, texts);
    OfferEnumerators();
    if (nSourceColumn != kColHex && !bLayoutHex)
        ShowValueText(kColHex, texts);
}

void CVarZeile::ShowName(const std::string& strStored) {
    QLineEdit* pName = Edit(kColName);
    // A wide window has room for the firmware's full name, which the stored one is cut
    // from; typing edits the stored name, so the cell shows that while it has the focus.
    // At the template's width the cell shows the stored name, as it always has.
    const QString fullName = FullName();
    const int nRoom = pName->width() - 2 * (kCellTextMargin + 1) - 1;
    const bool bWidened = pName->width() > kRowColumnTable[kColName].nWidth;
    if (bWidened && !fullName.isEmpty() && !pName->hasFocus() &&
        pName->fontMetrics().horizontalAdvance(fullName) <= nRoom) {
        pName->setMaxLength(std::max(pName->maxLength(), static_cast<int>(fullName.size())));
        SetCellQText(kColName, fullName);
        return;
    }
    // A name typed here takes 11 characters; one from a format file may fill all twelve
    // bytes of its field and is shown whole.
    pName->setMaxLength(std::max(kStoredNameLength, static_cast<int>(strStored.size())));
    SetCellText(kColName, strStored);
}

void CVarZeile::ShowLayout(int nSourceColumn) {
    const RowVariables variables = LayoutVariables();
    if (nSourceColumn != kColHex)
        if (const std::optional<std::string> hex = RowHexText(variables, m_bytes)) {
            // Sixteen digits of a 64-bit value are wider than the cell: the tooltip holds
            // them all, and the cell shows them from the first.
            const QString text = QString::fromLatin1(*hex);
            const bool bNewText = Edit(kColHex)->text() != text;
            if (!m_refused[static_cast<std::size_t>(kColHex)] && Cell(kColHex)->toolTip() != text)
                Cell(kColHex)->setToolTip(text);
            // Moved to the first digit only once: a page change shows hundreds of cells.
            if (bNewText) {
                Edit(kColHex)->setText(text);
                if (!Cell(kColHex)->hasFocus())
                    Edit(kColHex)->home(false);
            }
        }
    if (nSourceColumn == kColDez)
        return;
    const std::string strText = RowValueText(variables, m_bytes);
    // A text of 16 characters or a bit field unit is wider than its cell: the tooltip
    // holds all of it, and of a physical value the raw one, the limits and the
    // description.
    const QString text = VisibleText(QString::fromStdString(strText));
    // The description is the refusal's alone; a screen reader reads the value itself.
    // The value shows a line end from the image as a character, as the cell does; the
    // lines after it are the tooltip's own.
    const std::string strTip = RowValueTipText(variables, m_bytes);
    const QString tooltip =
        PlainToolTip(text + QString::fromStdString(strTip.substr(strText.size())));
    if (!m_refused[static_cast<std::size_t>(kColDez)] && Cell(kColDez)->toolTip() != tooltip)
        Cell(kColDez)->setToolTip(tooltip);
    // A cell shows some twenty characters; a name of megabytes would be laid out whole
    // on every change.
    SetCellQText(kColDez, ShortenedText(text, kLongestCellText));
    Edit(kColDez)->home(false);
}

void CVarZeile::OfferEnumerators() {
    const RowVariables variables = LayoutVariables();
    const CLayoutEntry* pEnum =
        variables.size() == 1 && variables.front().entry.kind == LayoutKind::Enum
            ? &variables.front().entry
            : nullptr;
    if (pEnum == nullptr ? !m_offeredEnumerators : m_offeredEnumerators == pEnum->enumerators)
        return;
    m_offeredEnumerators.reset();
    if (pEnum != nullptr)
        m_offeredEnumerators = pEnum->enumerators;
    if (pEnum == nullptr) {
        if (m_pEnumCompleter != nullptr)
            Edit(kColDez)->setCompleter(nullptr);
        return;
    }
    QStringList names;
    names.reserve(static_cast<qsizetype>(pEnum->enumerators.size()));
    for (const CLayoutEnumerator& enumerator : pEnum->enumerators)
        // As the cell shows a name: a list row of megabytes would be laid out at every
        // paint.
        names.append(ShortenedText(VisibleText(QString::fromStdString(enumerator.strName)),
                                   kLongestCellText));
    // Sorted as the completer compares, it finds the names that begin with the typed
    // text by bisection: a keystroke costs the same for ten enumerators or 100,000.
    names.sort(Qt::CaseInsensitive);
    if (m_pEnumCompleter == nullptr) {
        m_pEnumCompleter = new QCompleter(Edit(kColDez));
        m_pEnumCompleter->setCaseSensitivity(Qt::CaseInsensitive);
        m_pEnumCompleter->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
        m_pEnumCompleter->setCompletionMode(QCompleter::PopupCompletion);
        m_pEnumCompleter->popup()->setAccessibleName(
            QCoreApplication::translate("CVarZeile", "Aufzählungswerte"));
        if (auto* pList = qobject_cast<QListView*>(m_pEnumCompleter->popup()))
            pList->setUniformItemSizes(true);
        m_pPopupWidth = new CCompletionPopupWidth(*m_pEnumCompleter->popup());
        // A name taken from the list is set, not typed: it counts as typing all the same.
        const int nId = m_nFirstId + kRowsPerPage * kColDez;
        QObject::connect(m_pEnumCompleter, qOverload<const QString&>(&QCompleter::activated),
                         Edit(kColDez), [this, nId](const QString& strName) {
                             Edit(kColDez)->setText(strName);
                             m_pSink->OnRowCellChanged(nId);
                         });
    }
    m_pPopupWidth->SetEntries(names);
    // The completer deletes the model it had, being its parent.
    m_pEnumCompleter->setModel(new QStringListModel(names, m_pEnumCompleter));
    if (Edit(kColDez)->completer() != m_pEnumCompleter)
        Edit(kColDez)->setCompleter(m_pEnumCompleter);
}

void CVarZeile::OnCellLeft(int nColumn) {
    if (m_pDescriptor == nullptr || m_bytes.data() == nullptr)
        return;
    if ((nColumn == kColDez && HasLayout()) || (nColumn == kColHex && HasLayoutHex())) {
        ShowLayout(kNoSourceColumn);
        return;
    }
    if (!IsIeeeType(m_pDescriptor->nType))
        return;
    ShowValueText(nColumn, FormatRowCells(*m_pDescriptor, m_nAddress, m_bytes));
}

void CVarZeile::ShowValueText(int nColumn, const RowCellTexts& texts) {
    const std::string& strFull = texts.Text(nColumn);
    std::optional<double> value;
    const bool bIeeeVariable = m_pDescriptor != nullptr && IsIeeeType(m_pDescriptor->nType);
    if (nColumn == kColFloat || (nColumn == kColDez && bIeeeVariable &&
                                 FindVariableType(m_pDescriptor->nType)->nBytes == 4))
        value = m_values.Float();
    else if (nColumn == kColDouble || (nColumn == kColDez && bIeeeVariable))
        value = m_values.Double();

    // The cells keep their widths: a value too long for its cell shows fewer digits, and
    // the cell's tooltip the whole of it. Raw bits cannot be shortened.
    QString full = Windows1252ToQString(strFull);
    // Every digit of the type, as the byte cell shows its two: "0000E100", not "E100".
    if (nColumn == kColHex && !bIeeeVariable && m_pDescriptor != nullptr)
        if (const VariableTypeInfo* pType = FindVariableType(m_pDescriptor->nType))
            full = full.rightJustified(2 * pType->nBytes, QLatin1Char('0'));
    // A read-only cell whose tooltip holds the text already shows what fits of it.
    QWidget* pCell = Cell(nColumn);
    if ((nColumn == kColFloat || nColumn == kColDouble) && pCell->toolTip() == full &&
        pCell->font() == m_measuredFont)
        return;
    QString shown = full;
    if (value)
        shown = FittingFloatText(nColumn, full, *value);
    const bool bTooltip = value || (nColumn == kColHex && bIeeeVariable);
    const QString tooltip = bTooltip ? full : QString();
    if (pCell->toolTip() != tooltip)
        pCell->setToolTip(tooltip);
    SetCellText(nColumn, QStringToWindows1252(shown));
    // A copy of the float or double cell takes every digit, not the ones that fit.
    if (auto* pValueCell = qobject_cast<CValueCell*>(pCell))
        pValueCell->SetWholeText(full);
    // Sixteen digits of a double's bits are wider than their cell: it shows them from the
    // first, not from the last, as long as the user is not typing there.
    if (nColumn == kColHex && bIeeeVariable && !pCell->hasFocus())
        Edit(nColumn)->home(false);
}

QString CVarZeile::FittingFloatText(int nColumn, const QString& full, double value) const {
    const QWidget* pCell = Cell(nColumn);
    // A page change shows hundreds of these texts: the widths of the characters a number
    // has settle most of them without laying any text out.
    if (m_nWidestNumberCharacter == 0 || pCell->font() != m_measuredFont) {
        m_measuredFont = pCell->font();
        const QFontMetrics metrics(m_measuredFont);
        m_nWidestNumberCharacter = 1;
        m_nNarrowestNumberCharacter = std::numeric_limits<int>::max();
        for (const char c : std::string_view("0123456789.-e")) {
            const int nWidth = metrics.horizontalAdvance(QLatin1Char(c));
            m_nWidestNumberCharacter = std::max(m_nWidestNumberCharacter, nWidth);
            m_nNarrowestNumberCharacter = std::min(m_nNarrowestNumberCharacter, nWidth);
        }
    }
    // The frame's pixel on each side and the margin before the text; a line edit keeps
    // the same margin after it for its cursor.
    const int nRoom = pCell->width() - 2 * (kCellTextMargin + 1);
    const auto fits = [&](const QString& text) {
        const auto nLength = static_cast<int>(text.size());
        if (nLength * m_nWidestNumberCharacter <= nRoom)
            return true;
        if (nLength * m_nNarrowestNumberCharacter > nRoom)
            return false;
        return QFontMetrics(m_measuredFont).horizontalAdvance(text) <= nRoom;
    };
    if (!std::isfinite(value) || fits(full))
        return full;
    // The most digits that could fit beside the sign, the point and the exponent.
    const int nExponent =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::abs(value))));
    const int nExponentLength =
        nExponent == 0 ? 0
                       : 1 + (nExponent < 0 ? 1 : 0) +
                             static_cast<int>(std::to_string(std::abs(nExponent)).size());
    const int nOverhead = (value < 0 ? 1 : 0) + 1 + nExponentLength;
    QString text;
    for (int nDigits =
             std::clamp(nRoom / m_nNarrowestNumberCharacter - nOverhead, 1, kMostRoundedDigits);
         nDigits >= 1; --nDigits) {
        text = QString::fromLatin1(RoundedFloatText(value, nDigits));
        if (fits(text))
            break;
    }
    return text;
}

CRowEdit CVarZeile::NewEdit() const {
    CRowEdit edit;
    edit.descriptor = *m_pDescriptor;
    edit.bytes.assign(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             kWidestVariable, m_bytes.size())));
    return edit;
}

std::optional<CRowEdit> CVarZeile::OnCellClicked(int nColumn) {
    if (m_pDescriptor == nullptr)
        return std::nullopt;
    CRowEdit edit = NewEdit();
    ApplyCellClick(nColumn, edit.descriptor);
    edit.bDescriptorChanged = !(edit.descriptor == *m_pDescriptor);
    if (!edit.bDescriptorChanged)
        return std::nullopt;
    return edit;
}

CRowEdit CVarZeile::OnCellChanged(int nColumn) {
    if (m_pDescriptor == nullptr || m_bytes.data() == nullptr)
        return {};
    // The codec works on copies: the document changes once the form hands it the edit.
    CRowEdit edit = NewEdit();
    if (nColumn != kColName && (nColumn < kColChar || nColumn > kColHex))
        return edit;
    const std::string text = QStringToWindows1252(Edit(nColumn)->text());
    const bool bValueCell = nColumn == kColDez || nColumn == kColHex;
    if (bValueCell && (nColumn == kColDez ? HasLayout() : HasLayoutHex())) {
        const CLayoutVerdict verdict = ReadRowText(LayoutVariables(), nColumn, m_bytes, text);
        if (!verdict.Accepted()) {
            edit.refusal = verdict.strReason;
            return edit;
        }
        // Bytes past the image's end are not stored.
        const std::size_t nInside = std::min(verdict.bytes.size(), m_bytes.size());
        edit.bytes.assign(verdict.bytes.begin(),
                          verdict.bytes.begin() + static_cast<std::ptrdiff_t>(nInside));
        edit.bBytesChanged = !std::equal(edit.bytes.begin(), edit.bytes.end(), m_bytes.begin());
        edit.strNote = verdict.strNote;
        return edit;
    }
    if (bValueCell) {
        const CValueVerdict verdict = ReadValueText(*m_pDescriptor, nColumn, text);
        if (!verdict.Accepted()) {
            edit.refusal = verdict.strReason;
            return edit;
        }
        edit.bBytesChanged = StoreValueVerdict(edit.descriptor, nColumn, verdict, edit.bytes);
        return edit;
    }
    const bool bShowAgain = ApplyCellEdit(nColumn, text, edit.descriptor, edit.bytes);
    edit.bDescriptorChanged = !(edit.descriptor == *m_pDescriptor);
    edit.bBytesChanged = !std::equal(edit.bytes.begin(), edit.bytes.end(), m_bytes.begin());
    // Nothing for the document, but the cells beside the typed one may still show what
    // the codec made of the text.
    if (!edit.ChangesDocument() && bShowAgain)
        Show(nColumn);
    return edit;
}

void CVarZeile::ShowRefused(int nColumn, const QString& strReason) {
    m_refused[static_cast<std::size_t>(nColumn)] = true;
    MarkRefused(*Edit(nColumn), strReason);
}

void CVarZeile::ClearRefused(int nColumn) {
    if (!m_refused[static_cast<std::size_t>(nColumn)])
        return;
    m_refused[static_cast<std::size_t>(nColumn)] = false;
    ClearRefusedMark(*Edit(nColumn));
    PaintDifference(nColumn);
}

namespace {
// The cells a difference marks: the name says which variable, "dez" holds the value.
constexpr int kDifferenceColumns[] = {kColName, kColDez};
} // namespace

void CVarZeile::ShowDifference(const std::optional<QString>& inB) {
    // Before the cells exist there is nothing to mark, and nothing to remember.
    if (inB == m_difference || Cell(kColName) == nullptr)
        return;
    m_difference = inB;
    for (const int nColumn : kDifferenceColumns)
        PaintDifference(nColumn);
}

void CVarZeile::PaintDifference(int nColumn) {
    auto* pEdit = qobject_cast<QLineEdit*>(Cell(nColumn));
    if (!pEdit || m_refused[static_cast<std::size_t>(nColumn)] ||
        std::find(std::begin(kDifferenceColumns), std::end(kDifferenceColumns), nColumn) ==
            std::end(kDifferenceColumns))
        return;
    if (!m_difference) {
        pEdit->setPalette(QPalette());
        pEdit->setAccessibleDescription(QString());
        return;
    }
    // The theme's highlight laid thinly over its base: light on a light theme, dark on a
    // dark one, and the theme's text stays readable on it.
    const QPalette theme = QApplication::palette(pEdit);
    const QColor base = theme.color(QPalette::Base);
    const QColor highlight = theme.color(QPalette::Highlight);
    const auto mixed = [](int nBase, int nHighlight) { return (nBase * 2 + nHighlight) / 3; };
    QPalette palette = theme;
    palette.setColor(QPalette::Base, QColor(mixed(base.red(), highlight.red()),
                                            mixed(base.green(), highlight.green()),
                                            mixed(base.blue(), highlight.blue())));
    pEdit->setPalette(palette);
    pEdit->setAccessibleDescription(
        QCoreApplication::translate("CVarZeile", "weicht ab; in B: %1").arg(*m_difference));
}

void CVarZeile::ShowSelected(bool bSelected) {
    // Only a change repaints: a page change rebinds every row.
    QWidget* pCell = Cell(kColAddress);
    if (bSelected == m_bSelected || pCell == nullptr)
        return;
    m_bSelected = bSelected;
    QPalette palette = ReadOnlyPalette(pCell->parentWidget());
    if (bSelected) {
        const QPalette theme = QApplication::palette(pCell);
        palette.setColor(QPalette::Base, theme.color(QPalette::Highlight));
        palette.setColor(QPalette::Text, theme.color(QPalette::HighlightedText));
    }
    pCell->setPalette(palette);
}

void MarkRefused(QLineEdit& edit, const QString& strReason) {
    // A light red the text stays readable on, whatever the theme's base colour.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xC8, 0xC8));
    palette.setColor(QPalette::Text, QColor(Qt::black));
    edit.setPalette(palette);
    SetPlainToolTip(edit, VisibleText(strReason));
}

void ClearRefusedMark(QLineEdit& edit) {
    edit.setPalette(QPalette());
    edit.setToolTip(QString());
    edit.setAccessibleDescription(QString());
}

QLineEdit* CVarZeile::Edit(int nColumn) const {
    return static_cast<QLineEdit*>(Cell(nColumn));
}

QAbstractButton* CVarZeile::Button(int nColumn) const {
    return static_cast<QAbstractButton*>(Cell(nColumn));
}

void CVarZeile::SetCellText(int nColumn, const std::string& text) {
    SetCellQText(nColumn, Windows1252ToQString(text));
}

void CVarZeile::SetCellQText(int nColumn, const QString& newText) {
    if (kRowColumnTable[static_cast<std::size_t>(nColumn)].kind == CellKind::ReadOnlyEdit) {
        static_cast<CValueCell*>(Cell(nColumn))->setText(newText);
        return;
    }
    // An unchanged text is not set again: the cell would lose its cursor and undo
    // history for nothing, and a page of rows is shown after every keystroke. Writing
    // it anyway would change nothing else, as only typing counts as an edit.
    QLineEdit* pEdit = Edit(nColumn);
    if (pEdit->text() != newText)
        pEdit->setText(newText);
}

void CVarZeile::SetCheckStates(const RowCellTexts& texts) {
    const bool bAnyType = std::any_of(texts.typeChecked.begin(), texts.typeChecked.end(),
                                      [](bool bChecked) { return bChecked; });
    if (bAnyType) {
        for (std::size_t i = 0; i < texts.typeChecked.size(); ++i)
            if (texts.typeChecked[i])
                Button(kColType8 + static_cast<int>(i))->setChecked(true);
    } else {
        // A type code outside the table checks no radio, which an exclusive group
        // does not allow while it is exclusive.
        m_pTypeGroup->setExclusive(false);
        for (QAbstractButton* pRadio : m_pTypeGroup->buttons())
            pRadio->setChecked(false);
        m_pTypeGroup->setExclusive(true);
    }
    MakeCheckedRadioTheTabStop(*m_pTypeGroup, Button(kColType8));
    Button(kColSigned)->setChecked(texts.bSignedChecked);
    Button(kColLittleEndian)->setChecked(texts.bLittleEndianChecked);
}

void CreateRowHeaderLabels(std::vector<std::unique_ptr<QLabel>>& labels, QWidget* pParent, int x,
                           int y) {
    auto* pToolTips = new CCaptionToolTips(pParent);
    for (const RowColumnInfo& column : kRowColumnTable) {
        const QString text = QString::fromLatin1(RowColumnHeader(column.nColumn));
        auto pLabel = std::make_unique<QLabel>(text, pParent);
        pLabel->setGeometry(x + column.nLeft, y, column.nWidth, kRowHeight);
        // A caption over a button stands centred above its indicator; over the narrow
        // buttons "16" and "32" would otherwise run into one word.
        const bool bOverButton =
            column.kind != CellKind::Edit && column.kind != CellKind::ReadOnlyEdit;
        pLabel->setAlignment((bOverButton ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        const QFont font = CaptionFont(pParent->font(), text, column.nWidth - kCaptionGap);
        if (font != pParent->font())
            pLabel->setFont(font);
        // "c" stands twice, "8" or "s" say little: the column's full name is told on
        // pointing and to a screen reader.
        const QString strName = ColumnName(column);
        if (!text.isEmpty() && strName != text) {
            pLabel->setToolTip(strName);
            pLabel->setAccessibleName(strName);
        }
        // Captions take no clicks, so they never shadow a control they touch.
        pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The buttons "+" and "-" have no caption: nothing to show, nor to read out.
        pLabel->setVisible(!text.isEmpty());
        pToolTips->Add(pLabel.get());
        labels.push_back(std::move(pLabel));
    }
}
