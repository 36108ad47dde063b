/*
 * Puts each hostile text into a warning shown by CQtUserDialogs::ShowMessage and checks what the
 * open box displays. A timer callback reads the box from within its modal loop and closes it,
 * leaving format and text in locals for the checks that follow.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/CUserDialogs.h"
#include "codec/ValueText.h"
#include "tests/gui/HostileTexts.h"

namespace {

class PlainMessageTest : public ::testing::TestWithParam<HostileText> {};

// A message quoting the hostile text shows it in a plain-text box, its acting characters
// as escapes, its own line break kept, and opens nothing its markup names.
TEST_P(PlainMessageTest, TheBoxShowsTheQuotedTextAsItsCharacters) {
    CFifoWatch fifo;
    const QString strHostile = QString::fromStdString(fifo.WithPath(GetParam().strText));
    Qt::TextFormat format = Qt::AutoText;
    QString strShown;
    // Must be queued before ShowMessage, which holds this thread until the box closes. If no
    // message box is active when it fires, format stays AutoText and the first check fails.
    QTimer::singleShot(0, [&] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = pBox->textFormat();
            strShown = pBox->text();
            pBox->done(0);
        }
    });
    CQtUserDialogs::ShowMessage(
        QMessageBox::Warning,
        QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden.\nGrund").arg(strHostile));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(strShown.startsWith(QStringLiteral("Die Datei „")));
    EXPECT_LE(strShown.size(), 5'000);
    EXPECT_TRUE(std::none_of(strShown.begin(), strShown.end(), [](QChar c) {
        return c != u'\n' && IsActingCharacter(c.unicode());
    })) << strShown.left(200).toStdString();
    // Only texts under 1,000 characters must keep the sentence's end; longer ones just have to
    // stay within the 5,000 limit above.
    if (strHostile.size() < 1'000) {
        EXPECT_TRUE(strShown.endsWith(QStringLiteral("“ kann nicht geöffnet werden.\nGrund")));
    }
    EXPECT_FALSE(fifo.Opened());
}

INSTANTIATE_TEST_SUITE_P(Hostile, PlainMessageTest, ::testing::ValuesIn(HostileTexts()),
                         HostileTextName);

} // namespace
