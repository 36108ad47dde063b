/*
 * Shows a document's image A beside a second image B as a table of lines and copies B's values
 * into A on request. The comparison object works out the lines, the model keeps its own copy of
 * them for the list, and the panel ties both to the document as a listener. A change of A arrives
 * in OnDocumentChanged, which first updates the comparison, then the model, then the title and
 * button, and last the marks in the document's views. Values taken from B are written through the
 * document, so they come back along that same path instead of being patched into the list.
 */
#include "app/CComparePanel.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/CDocumentHistory.h"
#include "codec/ImageComparison.h"
#include "document/CQuarnelstoneDoc.h"
#include "view/CQuarnelstoneView.h"
#include "view/DifferenceMarks.h"

namespace {

// The order is the order on screen, and the header texts in headerData are indexed by it. kColumns
// stands last so that its value, 5, is the number of columns.
enum CompareColumn { kMarkColumn, kNameColumn, kAddressColumn, kAColumn, kBColumn, kColumns };

// At least four upper-case hex digits, filled with zeros: 26 becomes "001a" and then "001A". An
// address above FFFF simply gets longer.
QString AddressText(std::uint32_t nAddress) {
    return QStringLiteral("%1").arg(nAddress, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The lines of the comparison as the panel lists them: every named variable, or only
// those that differ, and the runs of differing unnamed bytes. Display texts are plain
// text, as everything from a file is.
class CCompareModel final : public QAbstractTableModel {
public:
    // The model has no rows until the first Refresh, which the panel's constructor calls once
    // everything is connected.
    CCompareModel(const CImageComparison& comparison, QObject* pParent)
        : QAbstractTableModel(pParent), m_comparison(comparison) {}

    void SetOnlyDifferences(bool bOnly) {
        m_bOnlyDifferences = bOnly;
        Refresh();
    }

    // After every change of A: the same lines keep their rows and only their texts are
    // told anew, so the selection stays; other lines start the list afresh.
    void Refresh() {
        // The comparison has to be up to date by now: nothing is recompared here, the lines are
        // only fetched, with or without the equal ones.
        std::vector<CComparisonLine> lines =
            m_bOnlyDifferences ? m_comparison.Differences() : m_comparison.ShownLines();
        // With both ends of both ranges given, std::equal also returns false for lists of
        // different length, so a shorter list is never read past its end.
        const bool bSameLines =
            std::equal(lines.begin(), lines.end(), m_lines.begin(), m_lines.end(),
                       [](const CComparisonLine& a, const CComparisonLine& b) {
                           // A line is the same line by its place and variable alone. Its values
                           // and bDiffers are left out on purpose of this test, since they may
                           // change while the row stays.
                           return a.nAddress == b.nAddress && a.nBytes == b.nBytes &&
                                  a.pVariable == b.pVariable;
                       });
        if (bSameLines) {
            m_lines = std::move(lines);
            // An empty list has no last row: index(-1, ...) would be invalid, so nothing is
            // reported.
            if (!m_lines.empty())
                emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
            return;
        }
        // The lines may be replaced only between the two reset calls. The view drops its indexes
        // and selection there, and old row numbers would otherwise point at other lines.
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }

    // The row is not checked, so it must come from a current index. The reference holds only until
    // the next Refresh replaces the lines; whoever changes the document in between needs a copy.
    const CComparisonLine& Line(int nRow) const { return m_lines[static_cast<std::size_t>(nRow)]; }

    // Only the invisible root has rows. A count for a valid parent would make the tree view look
    // for children below each line.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kColumns;
    }

    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override {
        if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole)
            return {};
        // The texts are only marked for translation here and are looked up at each call below.
        // They must stay in the order of CompareColumn.
        static const char* const kHeaders[] = {"", QT_TRANSLATE_NOOP("CComparePanel", "Name"),
                                               QT_TRANSLATE_NOOP("CComparePanel", "Add"),
                                               QT_TRANSLATE_NOOP("CComparePanel", "Wert A"),
                                               QT_TRANSLATE_NOOP("CComparePanel", "Wert B")};
        return QCoreApplication::translate("CComparePanel", kHeaders[nSection]);
    }

    QVariant data(const QModelIndex& index, int nRole) const override {
        if (!index.isValid())
            return {};
        const CComparisonLine& line = Line(index.row());
        switch (nRole) {
        case Qt::DisplayRole:
            return Text(line, index.column());
        case Qt::FontRole:
            if (line.bDiffers) {
                // Only the weight is set; the standard item delegate takes the rest from the
                // list's own font.
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::AccessibleTextRole:
            // A screen reader on the line hears the variable and both values at once.
            if (index.column() == kNameColumn || index.column() == kMarkColumn)
                return Sentence(line);
            return {};
        case Qt::ToolTipRole:
            // The cells may be too narrow for a long name or text; plain, never rich.
            return Qt::convertFromPlainText(Sentence(line), Qt::WhiteSpaceNormal);
        default:
            return {};
        }
    }

private:
    // pVariable is used only after the unnamed runs have been dealt with, as they are named by
    // their length instead: one byte gets the singular text, 3 bytes give "3 Bytes ohne Namen".
    QString Name(const CComparisonLine& line) const {
        if (line.IsUnnamedRange())
            return line.nBytes == 1
                       ? QCoreApplication::translate("CComparePanel", "Byte ohne Namen")
                       : QCoreApplication::translate("CComparePanel", "%1 Bytes ohne Namen")
                             .arg(line.nBytes);
        return QString::fromStdString(line.pVariable->FullName());
    }

    // A variable's line brings both texts along. For an unnamed run the text is made at each call
    // from the bytes of the image asked for.
    QString Value(const CComparisonLine& line, bool bA) const {
        if (line.IsUnnamedRange())
            return QString::fromStdString(
                ComparisonBytesText(bA ? m_comparison.A() : m_comparison.B(), line));
        return QString::fromStdString(bA ? line.strA : line.strB);
    }

    QString Text(const CComparisonLine& line, int nColumn) const {
        switch (nColumn) {
        case kMarkColumn:
            return line.bDiffers ? QStringLiteral("≠") : QString();
        case kNameColumn:
            return Name(line);
        case kAddressColumn:
            return AddressText(line.nAddress);
        case kAColumn:
            return Value(line, true);
        case kBColumn:
            return Value(line, false);
        default:
            return {};
        }
    }

    // All four texts go into one arg call, which replaces the markers in a single pass. With
    // chained calls a name or value from the file that contains "%3" would itself be filled in.
    QString Sentence(const CComparisonLine& line) const {
        return (line.bDiffers
                    ? QCoreApplication::translate("CComparePanel",
                                                  "%1, %2: in A %3, in B %4, weicht ab")
                    : QCoreApplication::translate("CComparePanel", "%1, %2: in A %3, in B %4"))
            .arg(Name(line), AddressText(line.nAddress), Value(line, true), Value(line, false));
    }

    const CImageComparison& m_comparison;
    // What the view currently shows. Refresh compares the new lines with these to decide between
    // an update and a reset.
    std::vector<CComparisonLine> m_lines;
    // Must agree with the check box, which the panel sets to checked without the model hearing of
    // it.
    bool m_bOnlyDifferences = true;
};

// m_b is declared before m_pComparison and so is filled first. The comparison must read m_b.bytes,
// not b, which has been moved from by then.
CComparePanel::CComparePanel(CQuarnelstoneDoc& document, CDocumentHistory* pHistory,
                             CComparedImage b, QWidget* pParent)
    : QWidget(pParent), m_document(document), m_pHistory(pHistory), m_b(std::move(b)),
      m_pComparison(
          std::make_unique<CImageComparison>(document.Variables(), document.Image(), m_b.bytes)) {
    setObjectName(QStringLiteral("ComparePanel"));
    m_pTitle = new QLabel(this);
    m_pTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = m_pTitle->font();
    titleFont.setBold(true);
    m_pTitle->setFont(titleFont);
    m_pNote = new QLabel(m_b.strNote, this);
    m_pNote->setTextFormat(Qt::PlainText);
    m_pNote->setWordWrap(true);
    m_pOnlyDifferences =
        new QCheckBox(QCoreApplication::translate("CComparePanel", "Nur &Unterschiede"), this);
    // Set before toggled is connected below; the handler uses m_pModel, which does not exist yet.
    m_pOnlyDifferences->setChecked(true);

    m_pModel = new CCompareModel(*m_pComparison, this);
    m_pList = new QTreeView(this);
    m_pList->setObjectName(QStringLiteral("CompareList"));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setModel(m_pModel);
    // Fixed widths: a column sized to its contents measures every line on every change.
    m_pList->setColumnWidth(kMarkColumn, m_pList->fontMetrics().horizontalAdvance(u'≠') * 3);
    m_pList->header()->setStretchLastSection(true);
    // The differing lines are bold, and they are the ones shown first.
    QFont boldFont = m_pList->font();
    boldFont.setBold(true);
    const QFontMetrics metrics(boldFont);
    m_pList->setColumnWidth(kNameColumn,
                            metrics.horizontalAdvance(QStringLiteral("calibration.offset.x__")));
    m_pList->setColumnWidth(kAddressColumn, metrics.horizontalAdvance(QStringLiteral("0000___")));
    m_pList->setColumnWidth(kAColumn, metrics.horizontalAdvance(QStringLiteral("5000000000___")));
    // Room for every column, B's too, before the panes give up theirs.
    m_pList->setMinimumWidth(m_pList->columnWidth(kMarkColumn) + m_pList->columnWidth(kNameColumn) +
                             m_pList->columnWidth(kAddressColumn) +
                             2 * m_pList->columnWidth(kAColumn));

    m_pTakeSelected =
        new QPushButton(QCoreApplication::translate("CComparePanel", "&Nach A übernehmen"), this);
    m_pTakeSelected->setToolTip(QCoreApplication::translate(
        "CComparePanel", "Übernimmt die Werte der gewählten Zeilen aus B in A."));
    m_pTakeAll =
        new QPushButton(QCoreApplication::translate("CComparePanel", "A&lle übernehmen"), this);
    m_pTakeAll->setToolTip(QCoreApplication::translate(
        "CComparePanel", "Übernimmt alle abweichenden Werte aus B in A."));
    auto* pClose =
        new QPushButton(QCoreApplication::translate("CComparePanel", "Vergleich s&chließen"), this);

    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pTakeSelected);
    pButtons->addWidget(m_pTakeAll);
    pButtons->addStretch();
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pNote);
    pLayout->addWidget(m_pOnlyDifferences);
    pLayout->addWidget(m_pList, 1);
    pLayout->addLayout(pButtons);

    // The model changes which lines it lists. The title does not depend on that, as it counts the
    // differences in the comparison.
    connect(m_pOnlyDifferences, &QCheckBox::toggled, this, [this](bool bOnly) {
        m_pModel->SetOnlyDifferences(bOnly);
        Refresh();
    });
    connect(m_pList, &QTreeView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit goToAddress(m_pModel->Line(index.row()).nAddress);
    });
    connect(m_pTakeSelected, &QPushButton::clicked, this, &CComparePanel::TakeSelected);
    connect(m_pTakeAll, &QPushButton::clicked, this, &CComparePanel::TakeAll);
    connect(pClose, &QPushButton::clicked, this, &CComparePanel::closeRequested);

    // Listening starts only when the widgets, the model and the comparison exist, because
    // OnDocumentChanged uses them all.
    m_document.AddListener(this);
    // The document's views get at the comparison through this plain pointer. The panel keeps
    // ownership and withdraws it in the destructor.
    SetMarkedComparison(m_document, m_pComparison.get());
    m_pModel->Refresh();
    Refresh();
    MarkViews();
}

// The document must still be alive here. The pointer is withdrawn before the views are told, so
// they find no comparison to mark, and all this happens before the members, m_pComparison among
// them, are destroyed.
CComparePanel::~CComparePanel() {
    m_document.RemoveListener(this);
    SetMarkedComparison(m_document, nullptr);
    MarkViews();
}

// Name and count are filled in by one arg call, so a file name containing "%2" appears as it is.
QString CComparePanel::Title() const {
    const std::size_t nCount = DifferenceCount();
    return QCoreApplication::translate("CComparePanel", "Vergleich mit %1: %2")
        .arg(m_b.strName,
             nCount == 1
                 ? QCoreApplication::translate("CComparePanel", "1 Unterschied")
                 : QCoreApplication::translate("CComparePanel", "%1 Unterschiede").arg(nCount));
}

// Taken from the comparison and not from the rows, so the check box does not alter it.
std::size_t CComparePanel::DifferenceCount() const {
    return m_pComparison->DifferenceCount();
}

void CComparePanel::TakeSelected() {
    Take(false);
}

void CComparePanel::TakeAll() {
    Take(true);
}

// Gathers the lines, works out the bytes for each on a copy of A, and only then writes them, as
// one named step if there is a history. The lines are copied out of the model because the first
// write can make it refresh and replace its own.
void CComparePanel::Take(bool bAll) {
    std::vector<CComparisonLine> lines;
    if (bAll) {
        lines = m_pComparison->Differences();
    } else {
        // The selection comes in the order it was made; sorting brings the rows into list order,
        // so the result does not depend on the order of the clicks.
        QModelIndexList rows = m_pList->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex& index : rows)
            if (const CComparisonLine& line = m_pModel->Line(index.row()); line.bDiffers)
                lines.push_back(line);
    }
    // Nothing selected, or only equal lines: leaving here keeps an empty step out of the undo
    // history.
    if (lines.empty())
        return;
    // Every value is worked out before A changes, on a copy of A, so that two bit fields
    // of one byte both take B's bits.
    CEepromImage work = m_document.Image();
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> writes;
    for (const CComparisonLine& line : lines) {
        // Say A's byte is 00, B's is FF, and two fields share it, four bits each. The first line
        // gives 0F, and the second, starting from that, gives FF. Worked out from the unchanged A
        // it would give F0, and writing it would undo the first.
        std::vector<std::uint8_t> bytes = BytesTakingB(line, work, m_b.bytes);
        std::copy(bytes.begin(), bytes.end(), work.begin() + line.nAddress);
        writes.emplace_back(line.nAddress, std::move(bytes));
    }
    // The number is filled in before the name. The other way round, a percent marker inside the
    // file name could be taken for the place of the number.
    const QString strStep =
        lines.size() == 1
            ? QCoreApplication::translate("CComparePanel", "1 Wert aus %1").arg(m_b.strName)
            : QCoreApplication::translate("CComparePanel", "%1 Werte aus %2")
                  .arg(lines.size())
                  .arg(m_b.strName);
    // Through the document's own mutator, as typing does: every listener, the undo
    // history and whatever recomputes from the bytes hear of it as of any edit.
    const auto write = [&] {
        for (const auto& [nAddress, bytes] : writes)
            m_document.SetBytes(nAddress, bytes);
    };
    // The lambda refers to local variables, so it must have run by the time this method returns.
    // Without a history the same writes go straight to the document.
    if (m_pHistory)
        m_pHistory->RunNamedCommand(strStep, write);
    else
        write();
}

// Also reached by the panel's own writes in Take, once for every change the document reports.
void CComparePanel::OnDocumentChanged(const CDocumentChange& change) {
    switch (change.kind) {
    case DocumentChangeKind::Bytes:
        // Only the changed range is compared again. When Recompare returns false, the list, title
        // and marks stay as they are.
        if (!m_pComparison->Recompare(change.nFirst, change.nCount))
            return;
        break;
    case DocumentChangeKind::WriterSettings:
    case DocumentChangeKind::RecordLength:
        return;
    default:
        // The list is made anew: every line points at a variable that is gone.
        m_pComparison->CompareAll();
        break;
    }
    // The order counts: the model fetches its lines from the comparison just updated, and the
    // views are told last.
    m_pModel->Refresh();
    Refresh();
    MarkViews();
}

// Brings the texts and the button into line with the comparison; the model has its own Refresh,
// called separately. The panel and the list carry the title as accessible name, so the current
// count can be heard on either.
void CComparePanel::Refresh() {
    m_pTitle->setText(Title());
    setAccessibleName(Title());
    m_pList->setAccessibleName(Title());
    m_pTakeAll->setEnabled(DifferenceCount() != 0);
}

// The cast passes over views of other kinds, which have no rows to mark.
void CComparePanel::MarkViews() {
    for (CView* pView : m_document.GetViews())
        if (auto* pRows = dynamic_cast<CQuarnelstoneView*>(pView))
            pRows->ShowDifferenceMarks();
}
