/*
 * Keeps one to four panes, made by a factory, laid out around a row bar and a column bar. Dragging
 * a bar, or confirming the tracking mode, ends in MoveRowBar or MoveColumnBar, which adds, removes
 * or resizes panes, then calls LayoutPanes and then emits panesChanged. Between those calls each
 * row in m_rows holds m_nColumns panes. Focus changes update m_pActivePane, a QPointer that turns
 * null when its pane is deleted.
 */
#include "app/CDynamicSplitter.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyle>
#include <QStyleOption>

// The draggable bar between (or, unsplit, at the edge of) the panes. While dragged it
// only shows a line; the splitter changes on release, as a splitter that tracks does.
class CSplitterBar : public QWidget {
public:
    CSplitterBar(CDynamicSplitter& splitter, Qt::Orientation orientation)
        : QWidget(&splitter), m_splitter(splitter), m_orientation(orientation) {
        setCursor(orientation == Qt::Vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
        setToolTip(QCoreApplication::translate("CSplitterBar", "Ziehen, um das Fenster zu teilen"));
        // Fenster › Teilen does the same by keyboard; a screen reader still names the bar.
        setAccessibleName(
            orientation == Qt::Vertical
                ? QCoreApplication::translate("CSplitterBar", "Teilungsleiste waagerecht")
                : QCoreApplication::translate("CSplitterBar", "Teilungsleiste senkrecht"));
        // A child of the splitter and not of the bar: a child widget is clipped to its parent, and
        // the line has to show across the whole window.
        m_pTracker = new QRubberBand(QRubberBand::Line, &splitter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // The style draws a splitter handle across the bar; Horizontal means a
        // handle between side-by-side widgets, so the orientations cross.
        if (m_orientation == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
    }

    void mousePressEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() != Qt::LeftButton)
            return;
        m_bDragging = true;
        // Keeps the bar from jumping to the pointer. Grabbed 4 pixels into its thickness and
        // released with the pointer at 104, the bar's leading edge lands at 100.
        m_nGrabOffset = Along(pEvent->position().toPoint());
        MoveTracker(pEvent->position().toPoint());
        m_pTracker->show();
    }

    void mouseMoveEvent(QMouseEvent* pEvent) override {
        if (m_bDragging)
            MoveTracker(pEvent->position().toPoint());
    }

    void mouseReleaseEvent(QMouseEvent* pEvent) override {
        if (!m_bDragging || pEvent->button() != Qt::LeftButton)
            return;
        m_bDragging = false;
        m_pTracker->hide();
        const int nPos = LeadingEdge(pEvent->position().toPoint());
        if (m_orientation == Qt::Vertical)
            m_splitter.MoveRowBar(nPos);
        else
            m_splitter.MoveColumnBar(nPos);
    }

private:
    int Along(QPoint point) const { return m_orientation == Qt::Vertical ? point.y() : point.x(); }

    int LeadingEdge(QPoint pointInBar) const {
        const QPoint inSplitter = mapTo(&m_splitter, pointInBar);
        return Along(inSplitter) - m_nGrabOffset;
    }

    void MoveTracker(QPoint pointInBar) {
        const int nPos = LeadingEdge(pointInBar);
        const QRect area = m_splitter.rect();
        // The clamp holds only the drawn line inside the window. The release hands on the
        // unclamped position, so dragging past an edge still counts as too small and closes the
        // pane there.
        m_pTracker->setGeometry(
            m_orientation == Qt::Vertical
                ? QRect(0, std::clamp(nPos, 0, area.height() - CDynamicSplitter::kBarSize),
                        area.width(), CDynamicSplitter::kBarSize)
                : QRect(std::clamp(nPos, 0, area.width() - CDynamicSplitter::kBarSize), 0,
                        CDynamicSplitter::kBarSize, area.height()));
    }

    CDynamicSplitter& m_splitter;
    // The direction the bar moves in, not the one it lies in: Vertical is the level bar between
    // two rows.
    Qt::Orientation m_orientation;
    QRubberBand* m_pTracker = nullptr;
    bool m_bDragging = false;
    int m_nGrabOffset = 0;
};

CDynamicSplitter::CDynamicSplitter(PaneFactory factory, QWidget* pParent)
    : QWidget(pParent), m_factory(std::move(factory)) {
    // Bars and trackers must exist before LayoutPanes runs, as it places and raises the bars
    // without checking them.
    m_pRowBar = new CSplitterBar(*this, Qt::Vertical);
    m_pColumnBar = new CSplitterBar(*this, Qt::Horizontal);
    m_pRowTracker = new QRubberBand(QRubberBand::Line, this);
    m_pColumnTracker = new QRubberBand(QRubberBand::Line, this);
    m_rows.append({m_factory(this)});
    m_pActivePane = m_rows[0][0];
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget*, QWidget* pNow) { OnFocusChanged(pNow); });
    LayoutPanes();
}

CDynamicSplitter::~CDynamicSplitter() {
    // A pane that goes takes the focus with it; the pane list must not be asked then.
    disconnect(m_focusConnection);
    // Deleting a child widget also takes it out of its parent's child list, so the QWidget
    // destructor does not delete the panes a second time.
    for (QWidget* pPane : Panes())
        delete pPane;
}

QWidget* CDynamicSplitter::Pane(int nRow, int nColumn) const {
    if (nRow < 0 || nRow >= RowCount() || nColumn < 0 || nColumn >= m_nColumns)
        return nullptr;
    return m_rows[nRow][nColumn];
}

QList<QWidget*> CDynamicSplitter::Panes() const {
    QList<QWidget*> panes;
    for (const auto& row : m_rows)
        panes.append(row);
    return panes;
}

int CDynamicSplitter::RowSpace() const {
    return height() - kBarSize;
}
int CDynamicSplitter::ColumnSpace() const {
    return width() - kBarSize;
}

void CDynamicSplitter::MoveRowBar(int nPos) {
    const bool bFitsTop = nPos >= kMinPaneSize;
    // With a height of 306, RowSpace is 300 and positions 10 to 290 fit; at 290 the lower row gets
    // exactly 10 pixels.
    const bool bFitsBottom = nPos <= RowSpace() - kMinPaneSize;
    if (RowCount() == 1) {
        // An unsplit bar let go too near an edge changes nothing and sends no signal. The bar
        // itself never moved, only its line did.
        if (!bFitsTop || !bFitsBottom)
            return;
        AddRow(true);
        m_nRowSplit = nPos;
    } else if (!bFitsTop) {
        // The lower row becomes row 0 and fills the window. m_nRowSplit is left as it is, since
        // the next split sets it anew.
        RemoveRow(0);
    } else if (!bFitsBottom) {
        RemoveRow(1);
    } else {
        m_nRowSplit = nPos;
    }
    // Layout comes before the signal, so whoever receives it finds the panes at their new
    // geometry.
    LayoutPanes();
    emit panesChanged();
}

void CDynamicSplitter::MoveColumnBar(int nPos) {
    const bool bFitsLeft = nPos >= kMinPaneSize;
    const bool bFitsRight = nPos <= ColumnSpace() - kMinPaneSize;
    if (m_nColumns == 1) {
        if (!bFitsLeft || !bFitsRight)
            return;
        AddColumn(true);
        m_nColumnSplit = nPos;
    } else if (!bFitsLeft) {
        RemoveColumn(0);
    } else if (!bFitsRight) {
        RemoveColumn(1);
    } else {
        m_nColumnSplit = nPos;
    }
    LayoutPanes();
    emit panesChanged();
}

void CDynamicSplitter::AddRow(bool bAtEnd) {
    QList<QWidget*> row;
    for (int c = 0; c < m_nColumns; ++c) {
        QWidget* pPane = m_factory(this);
        // A child created after its parent was shown stays hidden until it is shown itself.
        pPane->show();
        row.append(pPane);
    }
    if (bAtEnd)
        m_rows.append(row);
    else
        m_rows.prepend(row);
}

void CDynamicSplitter::AddColumn(bool bAtEnd) {
    for (auto& row : m_rows) {
        QWidget* pPane = m_factory(this);
        pPane->show();
        if (bAtEnd)
            row.append(pPane);
        else
            row.prepend(pPane);
    }
    ++m_nColumns;
}

void CDynamicSplitter::RemoveRow(int nRow) {
    // takeAt removes the row from m_rows before its panes are deleted. Deleting a focused pane can
    // bring OnFocusChanged in at once, and that must walk only living panes.
    for (QWidget* pPane : m_rows.takeAt(nRow))
        delete pPane;
}

void CDynamicSplitter::RemoveColumn(int nColumn) {
    for (auto& row : m_rows)
        delete row.takeAt(nColumn);
    --m_nColumns;
}

void CDynamicSplitter::ClampSplits() {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: a RowSpace of 15 gives 10 for both. The result replaces the stored split, so a
    // bar pushed back by shrinking the window does not return when it grows.
    m_nRowSplit =
        std::clamp(m_nRowSplit, kMinPaneSize, std::max(kMinPaneSize, RowSpace() - kMinPaneSize));
    m_nColumnSplit = std::clamp(m_nColumnSplit, kMinPaneSize,
                                std::max(kMinPaneSize, ColumnSpace() - kMinPaneSize));
}

// For a height of 306 and a split at 100, row 0 covers 0 to 99, the bar 100 to 105 and row 1 106
// to 305. With a single row the bar takes 0 to 5 and the pane starts at 6.
void CDynamicSplitter::LayoutPanes() {
    ClampSplits();
    const int nWidth = width();
    const int nHeight = height();

    // Row edges: [top of row 0, bottom of row 0, top of row 1, bottom of row 1].
    int nRowTop[2] = {kBarSize, 0};
    int nRowBottom[2] = {nHeight, nHeight};
    if (RowCount() == 2) {
        nRowTop[0] = 0;
        nRowBottom[0] = m_nRowSplit;
        nRowTop[1] = m_nRowSplit + kBarSize;
        m_pRowBar->setGeometry(0, m_nRowSplit, nWidth, kBarSize);
    } else {
        m_pRowBar->setGeometry(0, 0, nWidth, kBarSize);
    }
    int nColumnLeft[2] = {kBarSize, 0};
    int nColumnRight[2] = {nWidth, nWidth};
    if (m_nColumns == 2) {
        nColumnLeft[0] = 0;
        nColumnRight[0] = m_nColumnSplit;
        nColumnLeft[1] = m_nColumnSplit + kBarSize;
        m_pColumnBar->setGeometry(m_nColumnSplit, 0, kBarSize, nHeight);
    } else {
        // While the row bar lies along the top edge, the column bar starts below it, so the two do
        // not share the corner.
        const int nTop = RowCount() == 1 ? kBarSize : 0;
        m_pColumnBar->setGeometry(0, nTop, kBarSize, nHeight - nTop);
    }
    // A QRect built from two points includes the second one, hence the minus 1 on the right and
    // bottom edges.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < m_nColumns; ++c)
            m_rows[r][c]->setGeometry(QRect(QPoint(nColumnLeft[c], nRowTop[r]),
                                            QPoint(nColumnRight[c] - 1, nRowBottom[r] - 1)));
    // Newly made panes are stacked above older siblings, so the bars are lifted again after each
    // layout. The column bar comes last and lies on top where the two cross.
    m_pRowBar->raise();
    m_pColumnBar->raise();
}

QSize CDynamicSplitter::sizeHint() const {
    // Only the first pane counts, so the hint does not grow when the window is split.
    const QSize paneHint = m_rows[0][0]->sizeHint();
    return paneHint + QSize(kBarSize, kBarSize);
}

void CDynamicSplitter::resizeEvent(QResizeEvent*) {
    LayoutPanes();
}

void CDynamicSplitter::StartTracking() {
    m_bTracking = true;
    setMouseTracking(true);
    const QPoint center = rect().center();
    ShowTrackers(center);
    QCursor::setPos(mapToGlobal(center));
    // The grabs bring mouse and key events here even while a field in a pane has the focus.
    // FinishTracking has to release both.
    grabMouse(Qt::SplitVCursor);
    grabKeyboard();
}

void CDynamicSplitter::ShowTrackers(QPoint position) {
    m_pRowTracker->setGeometry(0, position.y(), width(), kBarSize);
    m_pColumnTracker->setGeometry(position.x(), 0, kBarSize, height());
    m_pRowTracker->show();
    m_pColumnTracker->show();
    m_pRowTracker->raise();
    m_pColumnTracker->raise();
}

void CDynamicSplitter::FinishTracking(QPoint position, bool bAccept) {
    if (!m_bTracking)
        return;
    // Tracking ends and the grabs are released before the bars move, so code run by panesChanged
    // finds normal input. A second call returns at the check above.
    m_bTracking = false;
    setMouseTracking(false);
    releaseMouse();
    releaseKeyboard();
    m_pRowTracker->hide();
    m_pColumnTracker->hide();
    if (!bAccept)
        return;
    // Each bar is judged by itself: in an unsplit window of ample size, (3, 150) splits the rows
    // but not the columns. When both take effect, panesChanged is sent twice.
    MoveRowBar(position.y());
    MoveColumnBar(position.x());
}

void CDynamicSplitter::mouseMoveEvent(QMouseEvent* pEvent) {
    if (m_bTracking)
        ShowTrackers(pEvent->position().toPoint());
    QWidget::mouseMoveEvent(pEvent);
}

void CDynamicSplitter::mousePressEvent(QMouseEvent* pEvent) {
    if (!m_bTracking)
        return QWidget::mousePressEvent(pEvent);
    // A button other than the left one cancels, leaving the present splits as they were.
    FinishTracking(pEvent->position().toPoint(), pEvent->button() == Qt::LeftButton);
}

void CDynamicSplitter::keyPressEvent(QKeyEvent* pEvent) {
    if (!m_bTracking)
        return QWidget::keyPressEvent(pEvent);
    // The position is not stored anywhere else; it is read back from the two lines, x from the
    // upright one and y from the level one.
    QPoint position = m_pColumnTracker->geometry().topLeft();
    position.setY(m_pRowTracker->geometry().top());
    switch (pEvent->key()) {
    case Qt::Key_Escape:
        FinishTracking(position, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FinishTracking(position, true);
        return;
    case Qt::Key_Left:
        position.rx() -= 8;
        break;
    case Qt::Key_Right:
        position.rx() += 8;
        break;
    case Qt::Key_Up:
        position.ry() -= 8;
        break;
    case Qt::Key_Down:
        position.ry() += 8;
        break;
    default:
        return;
    }
    // From x = 5, the left arrow gives -3, which becomes 0. Confirming there closes the left
    // column if there are two, and otherwise adds none.
    position.setX(std::clamp(position.x(), 0, width() - 1));
    position.setY(std::clamp(position.y(), 0, height() - 1));
    ShowTrackers(position);
}

QWidget* CDynamicSplitter::ActivePane() const {
    const QList<QWidget*> panes = Panes();
    // Falls back to the first pane once the active one has been closed. The list is not empty,
    // because a row or column is removed only while there are two.
    return panes.contains(m_pActivePane.data()) ? m_pActivePane.data() : panes.constFirst();
}

void CDynamicSplitter::OnFocusChanged(QWidget* pNow) {
    // Focus that goes outside the panes, or to no widget at all, leaves the last active pane in
    // place.
    for (QWidget* pPane : Panes())
        if (pNow && (pNow == pPane || pPane->isAncestorOf(pNow)))
            m_pActivePane = pPane;
}

void CDynamicSplitter::ActivateNextPane(bool bForward) {
    const QList<QWidget*> panes = Panes();
    const auto nCount = panes.size();
    const auto nIndex = panes.indexOf(ActivePane());
    // Going back adds nCount - 1 instead of subtracting 1, so the index cannot turn negative: with
    // four panes, 0 goes to (0 + 3) % 4 = 3.
    ActivatePane(panes.at((nIndex + (bForward ? 1 : nCount - 1)) % nCount));
}

void CDynamicSplitter::ActivatePane(QWidget* pNext) {
    m_pActivePane = pNext;
    // Back to the field that had the focus in that pane, else its first field.
    QWidget* pTarget = pNext->focusWidget();
    // focusWidget can also return the pane itself, which isAncestorOf does not count, so the
    // search for a field runs then too. If no enabled child takes focus by Tab, the pane gets it.
    if (!pTarget || !pNext->isAncestorOf(pTarget)) {
        pTarget = pNext;
        for (QWidget* pChild : pNext->findChildren<QWidget*>())
            if ((pChild->focusPolicy() & Qt::TabFocus) && pChild->isEnabled()) {
                pTarget = pChild;
                break;
            }
    }
    pTarget->setFocus(Qt::TabFocusReason);
}
