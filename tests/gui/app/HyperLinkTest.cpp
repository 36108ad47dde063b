/*
 * Puts a link, the fallback command parser and the about box through Qt's own events and dialogs
 * and checks what they show and do. The fixture shows a window with one link, whose opener records
 * the URL and returns a flag, so a click needs no browser or mail program. Beeps are counted by a
 * service object that registers itself. The link tests set a text or target first and then call
 * PreSubclassWindow, because target, size and colour are checked in the state that call leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/CAboutDlg.h"
#include "app/CHyperLink.h"
#include "platform/PlatformServices.h"

namespace {

// Constructing it is enough to receive the beeps. The destructor clears the registration and does
// not restore an earlier one, so two of these must not overlap.
class CCountingServices : public CConsoleServices {
public:
    CCountingServices() { SetPlatformServices(this); }
    ~CCountingServices() override { SetPlatformServices(nullptr); }
    void Beep() override { ++m_nBeeps; }
    int m_nBeeps = 0;
};

// A link in a shown window, with an opener the test decides about.
class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(300, 100);
        // The window is the link's Qt parent and deletes it, so the fixture holds a plain pointer.
        m_pLink = new CHyperLink(&m_window);
        m_pLink->setGeometry(20, 30, 200, 40);
        // The returned flag decides the outcome of a click: true makes the link visited, false
        // makes it beep.
        m_pLink->SetOpener([this](const QUrl& url) {
            m_opened.append(url);
            return m_bOpenWorks;
        });
        m_window.show();
    }

    // sendEvent delivers at once, so the colour can be checked on the next line, wherever the real
    // mouse pointer is.
    void Hover(bool bOver) {
        if (bOver) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(m_pLink, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(m_pLink, &leave);
        }
    }

    QColor TextColour() const { return m_pLink->palette().color(QPalette::WindowText); }

    // Declared before the window, and so destroyed after it: the services outlast the widgets.
    CCountingServices m_services;
    QWidget m_window;
    CHyperLink* m_pLink = nullptr;
    QList<QUrl> m_opened;
    bool m_bOpenWorks = true;
};

} // namespace

TEST_F(HyperLinkTest, TargetAndTextStandInForEachOther) {
    m_pLink->setText(QStringLiteral("https://example.org/"));
    m_pLink->PreSubclassWindow();
    EXPECT_EQ(m_pLink->LinkTarget(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(m_pLink->toolTip(), QStringLiteral("https://example.org/"));

    // A local child goes before its parent and takes itself off the window's list, so it is not
    // deleted twice.
    CHyperLink other(&m_window);
    other.SetLinkTarget(QStringLiteral("mailto:a@example.org"));
    other.PreSubclassWindow();
    EXPECT_EQ(other.text(), QStringLiteral("mailto:a@example.org"));
}

TEST_F(HyperLinkTest, SizesToItsUnderlinedTextKeepingTheTopLeftCorner) {
    m_pLink->setText(QStringLiteral("quarnelstone@example.org"));
    m_pLink->PreSubclassWindow();
    EXPECT_TRUE(m_pLink->font().underline());
    // Measured with the link's own font, underline included, so the expected size does not depend
    // on the fonts installed.
    const QSize text = QFontMetrics(m_pLink->font()).size(Qt::TextSingleLine, m_pLink->text());
    EXPECT_EQ(m_pLink->geometry(), QRect(QPoint(20, 30), text));
    EXPECT_EQ(m_pLink->cursor().shape(), Qt::PointingHandCursor);

    // Right-aligned keeps its right edge.
    CHyperLink right(&m_window);
    right.setAlignment(Qt::AlignRight | Qt::AlignTop);
    right.setGeometry(10, 10, 250, 30);
    right.setText(QStringLiteral("x"));
    right.PreSubclassWindow();
    // QRect::right() is left + width - 1: 10 + 250 - 1 = 259.
    EXPECT_EQ(right.geometry().right(), 259);
}

TEST_F(HyperLinkTest, ColourFollowsHoverAndASuccessfulClick) {
    m_pLink->setText(QStringLiteral("mailto:a@example.org"));
    m_pLink->PreSubclassWindow();
    EXPECT_EQ(TextColour(), QColor(0, 0, 238));
    Hover(true);
    EXPECT_EQ(TextColour(), m_pLink->m_crLinkHover);
    // The link has shrunk to its text, so the click goes close to the top left corner.
    QTest::mouseClick(m_pLink, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(m_opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:a@example.org"))}));
    EXPECT_TRUE(m_pLink->IsLinkVisited());
    EXPECT_EQ(TextColour(), m_pLink->m_crLinkHover); // still under the mouse
    Hover(false);
    EXPECT_EQ(TextColour(), QColor(85, 26, 139));
    EXPECT_EQ(m_services.m_nBeeps, 0);
}

TEST_F(HyperLinkTest, AFailedOpenOnlyBeeps) {
    m_pLink->setText(QStringLiteral("mailto:a@example.org"));
    m_pLink->PreSubclassWindow();
    m_bOpenWorks = false;
    QTest::mouseClick(m_pLink, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(m_services.m_nBeeps, 1);
    EXPECT_FALSE(m_pLink->IsLinkVisited());
    // Leaving first makes sure the resting colour is compared, not the hover colour.
    Hover(false);
    EXPECT_EQ(TextColour(), QColor(0, 0, 238));
}

// %u, %U and %f become the target, %i, %c and %k vanish, and %% becomes one percent sign. Without
// a field code the target is appended; an empty line gives an empty command. Quotes keep spaces
// and semicolons inside one argument.
TEST(FallbackCommandTest, TheTargetTakesThePlaceOfTheFieldCode) {
    const QString strTarget = QStringLiteral("mailto:a@example.org");
    struct Case {
        const char* pszExec;
        QStringList command;
    };
    const Case cases[] = {
        {"firefox %u", {"firefox", strTarget}},
        {"\"/opt/mein browser/b\" --neu %U", {"/opt/mein browser/b", "--neu", strTarget}},
        {"browser", {"browser", strTarget}},
        {"browser %i %c %k %u", {"browser", strTarget}},
        {"browser --rate=100%% %f", {"browser", "--rate=100%", strTarget}},
        {"browser \"; rm -rf ~\" %u", {"browser", "; rm -rf ~", strTarget}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FallbackCommand(QString::fromUtf8(c.pszExec), strTarget), c.command) << c.pszExec;
}

TEST(AboutBoxTest, ShowsItsLinesAndClosesWithOkOrEscape) {
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Info über Quarnelstone"));
    EXPECT_EQ(dialog.m_link.LinkTarget(), QStringLiteral("mailto:quarnelstone@example.org"));
    EXPECT_EQ(dialog.m_link.text(), QStringLiteral("quarnelstone@example.org"));
    QStringList texts;
    for (QLabel* pLabel : dialog.findChildren<QLabel*>())
        texts.append(pLabel->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Quarnelstone, Version 1.0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Die Quarnelstone-Entwickler")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dateiversion 1.0.0.1")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later)")));

    // No text runs into the button or off the box.
    dialog.show();
    for (QLabel* pLabel : dialog.findChildren<QLabel*>()) {
        // geometry() is relative to the parent, so both rectangles must belong to children of the
        // same widget.
        EXPECT_FALSE(pLabel->geometry().intersects(dialog.OkButton()->geometry()))
            << pLabel->text().toStdString();
        EXPECT_TRUE(dialog.rect().contains(pLabel->geometry())) << pLabel->text().toStdString();
    }

    // exec() blocks in an event loop of its own; the timer set beforehand fires inside that loop
    // and ends it.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.OkButton()->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}
