/*
 * Checks a splitter that divides its area into up to two rows and two columns by moving a row bar
 * and a column bar. The first group of tests drives it directly with plain widgets in a window of
 * 400 by 300 pixels, which the expected positions depend on. The last test uses it inside the
 * application, where each pane is a view registered with the document, so that opening and closing
 * panes changes the document's list of views.
 */
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDynamicSplitter.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "view/CQuarnelstoneView.h"

namespace {

// A splitter of plain widgets in a shown window of a fixed size.
class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The splitter calls this function whenever it needs a new pane. Counting the calls shows
        // whether existing panes are kept or built anew.
        m_pSplitter = std::make_unique<CDynamicSplitter>([this](QWidget* pParent) {
            auto* pPane = new QWidget(pParent);
            // Lets the pane take the keyboard focus by click and by key.
            pPane->setFocusPolicy(Qt::StrongFocus);
            ++m_nCreated;
            return pPane;
        });
        m_pSplitter->resize(400, 300);
        m_pSplitter->show();
    }

    std::unique_ptr<CDynamicSplitter> m_pSplitter;
    int m_nCreated = 0;
};

} // namespace

TEST_F(SplitterTest, SplitsIntoAtMostTwoByTwoAlignedPanes) {
    EXPECT_EQ(m_pSplitter->Panes().size(), 1);
    m_pSplitter->MoveRowBar(120);
    m_pSplitter->MoveColumnBar(200);
    ASSERT_EQ(m_pSplitter->RowCount(), 2);
    ASSERT_EQ(m_pSplitter->ColumnCount(), 2);
    // One pane from the start, one for the second row and two for the second column: no pane was
    // replaced on the way.
    EXPECT_EQ(m_nCreated, 4);
    const QRect topLeft = m_pSplitter->Pane(0, 0)->geometry();
    const QRect bottomRight = m_pSplitter->Pane(1, 1)->geometry();
    // A bar at 120 leaves rows 0 to 119 to the upper pane, as QRect::bottom names the last row
    // inside. The lower pane begins right after the bar's thickness.
    EXPECT_EQ(topLeft.bottom(), 119);
    EXPECT_EQ(topLeft.right(), 199);
    EXPECT_EQ(bottomRight.top(), 120 + CDynamicSplitter::kBarSize);
    EXPECT_EQ(bottomRight.left(), 200 + CDynamicSplitter::kBarSize);
    EXPECT_EQ(m_pSplitter->Pane(1, 0)->geometry().width(), topLeft.width()); // columns line up

    // A third split only moves the bars.
    m_pSplitter->MoveRowBar(150);
    EXPECT_EQ(m_pSplitter->Panes().size(), 4);
    EXPECT_EQ(m_nCreated, 4);
}

TEST_F(SplitterTest, APaneDraggedBelowTheMinimumCloses) {
    m_pSplitter->MoveRowBar(120);
    m_pSplitter->MoveColumnBar(200);
    // Remembered to show that the remaining panes move up and keep their widgets when the top row
    // closes.
    QWidget* pKeptBottomRight = m_pSplitter->Pane(1, 1);

    // Upwards past the minimum closes the top row; right past it the right column.
    m_pSplitter->MoveRowBar(CDynamicSplitter::kMinPaneSize - 1);
    EXPECT_EQ(m_pSplitter->RowCount(), 1);
    EXPECT_EQ(m_pSplitter->Pane(0, 1), pKeptBottomRight);
    // Leaves the right column 400 - position - kBarSize = kMinPaneSize - 1 pixels, just one too
    // few.
    m_pSplitter->MoveColumnBar(400 - CDynamicSplitter::kBarSize - CDynamicSplitter::kMinPaneSize +
                               1);
    EXPECT_EQ(m_pSplitter->ColumnCount(), 1);
    EXPECT_EQ(m_pSplitter->Panes().size(), 1);

    // Dragging the edge bar only a little does not split.
    m_pSplitter->MoveRowBar(5);
    EXPECT_EQ(m_pSplitter->RowCount(), 1);
}

TEST_F(SplitterTest, SplitCommandPlacesBothBarsWhereTheUserClicks) {
    m_pSplitter->StartTracking();
    EXPECT_TRUE(m_pSplitter->IsTracking());
    // A single click ends the tracking and sets the column bar at 150 and the row bar at 100,
    // which turns one pane into four.
    QTest::mouseClick(m_pSplitter.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_FALSE(m_pSplitter->IsTracking());
    EXPECT_EQ(m_pSplitter->Panes().size(), 4);

    m_pSplitter->StartTracking();
    // Escape ends the tracking without touching the bars set before.
    QTest::keyClick(m_pSplitter.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_pSplitter->IsTracking());
    EXPECT_EQ(m_pSplitter->Panes().size(), 4);
}

TEST_F(SplitterTest, NextPaneWalksRowByRowAndWraps) {
    m_pSplitter->MoveRowBar(120);
    m_pSplitter->MoveColumnBar(200);
    const QList<QWidget*> panes = m_pSplitter->Panes();
    QList<QWidget*> visited;
    // Five steps through four panes: the fourth returns to the first pane, the fifth shows that
    // the walk goes on from there.
    for (int i = 0; i < 5; ++i) {
        m_pSplitter->ActivateNextPane(true);
        visited.append(m_pSplitter->ActivePane());
    }
    EXPECT_EQ(visited, (QList<QWidget*>{panes[1], panes[2], panes[3], panes[0], panes[1]}));
    m_pSplitter->ActivateNextPane(false);
    EXPECT_EQ(m_pSplitter->ActivePane(), panes[0]);
}

using SplitWindowTest = AppTest;

TEST_F(SplitWindowTest, EachPaneIsAnIndependentViewOfTheSameDocument) {
    ASSERT_TRUE(StartApp());
    CChildFrame* pFrame = Frame().ActiveChildFrame();
    CDynamicSplitter& splitter = pFrame->Splitter();
    // Large enough that half the height and half the width both exceed the minimum size of a pane.
    pFrame->resize(900, 700);
    ProcessEvents();
    splitter.MoveRowBar(splitter.height() / 2);
    splitter.MoveColumnBar(splitter.width() / 2);
    ASSERT_EQ(splitter.Panes().size(), 4);

    CQuarnelstoneDoc& document = pFrame->GetDocument();
    EXPECT_EQ(document.GetViews().size(), 4u);
    auto* pFirst = qobject_cast<CQuarnelstoneView*>(splitter.Pane(0, 0));
    auto* pLast = qobject_cast<CQuarnelstoneView*>(splitter.Pane(1, 1));
    ASSERT_TRUE(pFirst && pLast);
    EXPECT_EQ(&pLast->GetDocument(), &document);
    // Moves the page of one view; the position belongs to the view, not to the document they
    // share.
    pLast->MovePage(64);
    EXPECT_EQ(pLast->TopAddress(), 64u);
    EXPECT_EQ(pFirst->TopAddress(), 0u);

    // F6 goes to the next pane.
    Frame().activateWindow();
    QWidget* pBefore = splitter.ActivePane();
    Trigger(CommandId::kNextPane);
    EXPECT_NE(splitter.ActivePane(), pBefore);

    // Closing panes takes their views off the document.
    splitter.MoveRowBar(1);
    EXPECT_EQ(document.GetViews().size(), 2u);
}
