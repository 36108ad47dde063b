/*
 * Drives the row menu that picks which alternative of a union is shown, and checks what the choice
 * does to the cells, the status bar, the image and the undo stack. The fixture lays one four-byte
 * union over address 0x10, described in three ways, and opens a second window on the same
 * document, so a choice made in one window can be read back in the other. Menu handling is queued
 * on a timer before the menu opens, because the menu takes over the input until it closes.
 */
#include <array>
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDocumentHistory.h"
#include "app/CDynamicSplitter.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

constexpr std::uint32_t kFlagsAddress = 0x10;

// The entries share the union name "flags", and nAlternative says which reading an entry belongs
// to. Entries with the same number are shown together, so the four bit fields carry 1 and the two
// bytes carry 2. The bit arguments matter only for bit fields and stay 0 otherwise.
CLayoutEntry FlagEntry(const char* pszName, std::uint32_t nAddress, std::uint32_t nBytes,
                       LayoutKind kind, std::uint32_t nAlternative, std::uint32_t nBitOffset = 0,
                       std::uint32_t nBitWidth = 0) {
    CLayoutEntry entry;
    entry.strName = pszName;
    entry.nAddress = nAddress;
    entry.nBytes = nBytes;
    entry.kind = kind;
    entry.nBitOffset = nBitOffset;
    entry.nBitWidth = nBitWidth;
    entry.unions = {{"flags", nAlternative}};
    return entry;
}

// union { uint32_t value; struct { uint32_t x:1, y:1, z:3, rest:27; } bits;
//         struct { uint8_t lo, hi; } bytes; } flags, at 0x10, holding 0xDEADBEEF.
class UnionViewTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp());
        m_pDocument = Frame().ActiveDocument();
        ASSERT_NE(m_pDocument, nullptr);
        CLayout layout;
        layout.entries = {
            FlagEntry("flags.value", kFlagsAddress, 4, LayoutKind::Uint, 0),
            FlagEntry("flags.bits.x", kFlagsAddress, 4, LayoutKind::BitField, 1, 0, 1),
            FlagEntry("flags.bits.y", kFlagsAddress, 4, LayoutKind::BitField, 1, 1, 1),
            FlagEntry("flags.bits.z", kFlagsAddress, 4, LayoutKind::BitField, 1, 2, 3),
            FlagEntry("flags.bits.rest", kFlagsAddress, 4, LayoutKind::BitField, 1, 5, 27),
            FlagEntry("flags.bytes.lo", kFlagsAddress, 1, LayoutKind::Uint, 2),
            FlagEntry("flags.bytes.hi", kFlagsAddress + 1, 1, LayoutKind::Uint, 2),
        };
        m_pDocument->SetLayout(layout);
        // Lowest byte first: EF BE AD DE reads as 0xDEADBEEF, which is 3735928559 in the value
        // alternative.
        m_pDocument->SetBytes(kFlagsAddress, std::array<std::uint8_t, 4>{0xEF, 0xBE, 0xAD, 0xDE});
        // Cleared after the layout is set, so that a later modified flag can only come from what
        // the test itself does.
        m_pDocument->SetFormatModifiedFlag(false);
        Trigger(CommandId::kWindowNew);
        ASSERT_EQ(Frame().DocManager().FramesOf(*m_pDocument).size(), 2);
        // The tests send keys and check the focus widget, which needs a shown and active window.
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        // The baseline for the undo check: steps already on the stack after the setup are not
        // counted against the test.
        m_nStepsBefore = History().Stack().count();
    }

    CDocumentHistory& History() { return *Frame().DocManager().HistoryOf(*m_pDocument); }
    // One view per frame, taken from the top left pane, in the order in which FramesOf lists the
    // frames.
    std::vector<CQuarnelstoneView*> Views() {
        std::vector<CQuarnelstoneView*> views;
        for (CChildFrame* pFrame : Frame().DocManager().FramesOf(*m_pDocument))
            views.push_back(qobject_cast<CQuarnelstoneView*>(pFrame->Splitter().Pane(0, 0)));
        return views;
    }
    CQuarnelstoneView& ActiveView() {
        return *qobject_cast<CQuarnelstoneView*>(
            Frame().ActiveChildFrame()->Splitter().Panes().constFirst());
    }
    // The row number is the address itself, so 0x10 is row 16.
    static QWidget* Cell(CQuarnelstoneView& view, std::uint32_t nAddress, int nColumn) {
        return view.FindControl(RowCellId(static_cast<int>(nAddress), nColumn));
    }
    // The dez cell of nAddress in every window of the document.
    QStringList DezTexts(std::uint32_t nAddress) {
        QStringList texts;
        for (CQuarnelstoneView* pView : Views())
            texts.append(qobject_cast<QLineEdit*>(Cell(*pView, nAddress, kColDez))->text());
        return texts;
    }
    // A missing label gives an empty string, so the startsWith checks fail with a message instead
    // of dereferencing null.
    QString StatusField(const char* pszName) {
        auto* pLabel = Frame().statusBar()->findChild<QLabel*>(QString::fromLatin1(pszName));
        return pLabel ? pLabel->text() : QString();
    }

    // Opens the row's menu on pCell, as the user's event asks, and takes strItem from the
    // submenu strSubmenu with the keys: the submenu's item texts, the checked one marked
    // "*", as they were before the choice.
    QStringList ChooseFromMenu(QWidget* pCell, const std::function<void()>& open,
                               const QString& strSubmenu, const QString& strItem) {
        // Filled by the timer's lambda through a reference, as are the arguments it reads. The
        // lambda therefore has to run before this method returns, either inside open() or in
        // ProcessEvents().
        QStringList seen;
        // Queued before open() is called: if the menu runs its own event loop, open() comes back
        // only once something in that loop has closed the menu.
        QTimer::singleShot(0, [&] {
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (pMenu == nullptr) {
                ADD_FAILURE() << "no menu";
                return;
            }
            for (QAction* pAction : pMenu->actions())
                if (pAction->text() == strSubmenu)
                    pMenu->setActiveAction(pAction);
            // Reached without a match when no entry has exactly the text strSubmenu, including its
            // "&". The menu is closed here so that it cannot keep waiting for input.
            if (pMenu->activeAction() == nullptr || pMenu->activeAction()->menu() == nullptr) {
                ADD_FAILURE() << "no submenu " << strSubmenu.toStdString();
                pMenu->close();
                return;
            }
            QMenu* pSubmenu = pMenu->activeAction()->menu();
            // The right arrow opens the submenu of the active entry, which is why that entry was
            // made active first.
            QTest::keyClick(pMenu, Qt::Key_Right);
            for (QAction* pAction : pSubmenu->actions()) {
                // Read before Return is pressed, so the mark shows the old choice, for example
                // "*value" while "bits" is being chosen.
                seen.append((pAction->isChecked() ? "*" : "") + pAction->text());
                if (pAction->text() == strItem)
                    pSubmenu->setActiveAction(pAction);
            }
            QTest::keyClick(pSubmenu, Qt::Key_Return);
        });
        // The focus is set first, so that the cell is what the focus should return to after the
        // menu has gone.
        pCell->setFocus();
        open();
        ProcessEvents();
        return seen;
    }
    // Shift+F10 is the usual key for a context menu, so this path needs no mouse.
    QStringList ChooseByKeys(QWidget* pCell, const QString& strSubmenu, const QString& strItem) {
        return ChooseFromMenu(
            pCell, [pCell] { QTest::keyClick(pCell, Qt::Key_F10, Qt::ShiftModifier); }, strSubmenu,
            strItem);
    }

    CQuarnelstoneDoc* m_pDocument = nullptr;
    int m_nStepsBefore = 0;
};

// Compared with the action's raw text, so the "&" that marks the access key belongs to it.
const QString kFlagsMenu = QStringLiteral("Ansic&ht der Union „flags“");

TEST_F(UnionViewTest, TheChosenAlternativeIsShownInEveryWindowAndTheStatusBar) {
    // QStringList(2, text) is a list of two equal texts, one for each window.
    EXPECT_EQ(DezTexts(kFlagsAddress), QStringList(2, QStringLiteral("3735928559")));
    QWidget* pDez = Cell(ActiveView(), kFlagsAddress, kColDez);
    EXPECT_EQ(ChooseByKeys(pDez, kFlagsMenu, QStringLiteral("bits")),
              (QStringList{"*value", "bits", "bytes"}));
    // The low byte 0xEF is 1110 1111 in binary: bit 0 gives x=1, bit 1 gives y=1, bits 2 to 4 are
    // 011 and give z=3. The remaining 27 bits are 0xDEADBEEF shifted right by 5, which is
    // 116747767.
    const QString bits = QStringLiteral("x=1 y=1 z=3 rest=116747767");
    EXPECT_EQ(DezTexts(kFlagsAddress), QStringList(2, bits));
    EXPECT_TRUE(StatusField("PositionPane").startsWith(QStringLiteral("0010 flags.bits.x")))
        << StatusField("PositionPane").toStdString();
    // Said in the status bar, which a screen reader hears by its name.
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("Ansicht der Union „flags“: bits"));
    EXPECT_EQ(Frame().statusBar()->accessibleName(), Frame().statusBar()->currentMessage());
    // The focus stays where the menu was opened (the window takes it back once the menu
    // is gone).
    EXPECT_EQ(Frame().focusWidget(), pDez);
    // Looking is no change: nothing to save, nothing to undo.
    EXPECT_FALSE(m_pDocument->IsFormatModified());
    EXPECT_EQ(History().Stack().count(), m_nStepsBefore);

    // The other window shows the bytes alternative: a row each, and both windows follow.
    CQuarnelstoneView* pOther = Views()[0] == &ActiveView() ? Views()[1] : Views()[0];
    // Opened from a different column and by a mouse event this time. The "*bits" expected below
    // shows that this window already knows the choice made in the first one.
    QWidget* pByteCell = Cell(*pOther, kFlagsAddress, kColHexByte);
    EXPECT_EQ(ChooseFromMenu(
                  pByteCell,
                  [pByteCell] {
                      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                              pByteCell->mapToGlobal(QPoint(2, 2)));
                      QApplication::sendEvent(pByteCell, &event);
                  },
                  kFlagsMenu, QStringLiteral("bytes")),
              (QStringList{"value", "*bits", "bytes"}));
    // The low byte alone: 0xEF is 239. Its neighbour 0xBE at 0x11 is 190.
    EXPECT_EQ(DezTexts(kFlagsAddress), QStringList(2, QStringLiteral("239")));
    EXPECT_EQ(DezTexts(kFlagsAddress + 1), QStringList(2, QStringLiteral("190")));
    for (CQuarnelstoneView* pView : Views()) {
        EXPECT_TRUE(Cell(*pView, kFlagsAddress + 1, kColDez)->isEnabled());
        // The bytes alternative describes only 0x10 and 0x11, so the cell at 0x12 is disabled
        // although the union still covers that address.
        EXPECT_FALSE(Cell(*pView, kFlagsAddress + 2, kColDez)->isEnabled());
    }
    EXPECT_TRUE(StatusField("PositionPane").startsWith(QStringLiteral("0010 flags.bytes.lo")))
        << StatusField("PositionPane").toStdString();
}

TEST_F(UnionViewTest, TypingIntoTheBitsChangesOnlyTheirBits) {
    QWidget* pDez = Cell(ActiveView(), kFlagsAddress, kColDez);
    ChooseByKeys(pDez, kFlagsMenu, QStringLiteral("bits"));
    auto* pEdit = qobject_cast<QLineEdit*>(pDez);
    pEdit->setFocus();
    pEdit->selectAll();
    // The typed text replaces the whole cell text and names only z. The fields left out must keep
    // their bits rather than become 0.
    QTest::keyClicks(pEdit, QStringLiteral("z=5"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    ProcessEvents();
    // z is bits 2 to 4 of the low byte: 0xEF becomes 0xF7, and no other bit moves.
    const auto& image = m_pDocument->Image();
    // The inner parentheses keep the commas of the braces from being read as further macro
    // arguments.
    EXPECT_EQ((std::array{image[0x10], image[0x11], image[0x12], image[0x13]}),
              (std::array<std::uint8_t, 4>{0xF7, 0xBE, 0xAD, 0xDE}));
    EXPECT_EQ(DezTexts(kFlagsAddress),
              QStringList(2, QStringLiteral("x=1 y=1 z=5 rest=116747767")));
    // The first alternative reads the new bytes.
    ChooseByKeys(pDez, kFlagsMenu, QStringLiteral("value"));
    // Raising z from 3 to 5 adds 2 at bit 2, which is 8: 3735928559 becomes 3735928567.
    EXPECT_EQ(DezTexts(kFlagsAddress), QStringList(2, QStringLiteral("3735928567")));
}

// A name from the firmware is the menu's text as it stands: no access key from its "&".
TEST_F(UnionViewTest, UnionNamesAreShownAsTheyStand) {
    // Works on a copy of the layout, which takes effect only when it is handed back through
    // SetLayout.
    CLayout layout = m_pDocument->Layout();
    for (CLayoutEntry& entry : layout.entries) {
        entry.unions.front().strUnion = "a&b";
        // The five characters of "flags" are swapped for the new name and the rest stays, so
        // "flags.bits.x" becomes "a&b.bits.x" and still matches its union.
        entry.strName.replace(0, 5, "a&b");
    }
    m_pDocument->SetLayout(layout);
    ProcessEvents();
    QWidget* pDez = Cell(ActiveView(), kFlagsAddress, kColDez);
    // In a menu text "&&" stands for one visible "&", while a single one would turn the b into an
    // access key. The status bar message below has no such rule and carries the plain name.
    EXPECT_EQ(
        ChooseByKeys(pDez, QStringLiteral("Ansic&ht der Union „a&&b“"), QStringLiteral("bits")),
        (QStringList{"*value", "bits", "bytes"}));
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("Ansicht der Union „a&b“: bits"));
}

} // namespace
