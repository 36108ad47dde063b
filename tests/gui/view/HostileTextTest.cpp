/*
 * Puts hostile texts where a layout or the image can bring them in, and checks that tooltips,
 * descriptions and the position text show them as plain characters. The first tests call the text
 * helpers directly. The row tests build a document whose variable name, enumerator and text bytes
 * carry such texts, show a view of it and send the tooltip events a resting pointer would cause.
 * HasActingCharacter is the common measure, and a watched FIFO tells at the end of each row test
 * whether showing the texts opened it. The last test checks the size and place of the completion
 * list when an enumerator's name is very long.
 */
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include "ViewTestSupport.h"
#include "codec/ValueText.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"
#include "rows/ShownText.h"
#include "tests/gui/HostileTexts.h"

namespace {

// With LineEnds::Kept a line feed is let through, because a tooltip may run over several lines;
// with Shown it is judged like the other characters.
bool HasActingCharacter(const QString& text, LineEnds lineEnds = LineEnds::Shown) {
    return std::any_of(text.begin(), text.end(), [&](QChar c) {
        return IsActingCharacter(c.unicode()) && (lineEnds == LineEnds::Shown || c != u'\n');
    });
}

class ShownTextTest : public ::testing::TestWithParam<HostileText> {};

TEST_P(ShownTextTest, TooltipsAndNamesShowEveryCharacterAndRenderNothing) {
    const QString text = QString::fromStdString(GetParam().strText);
    const QString visible = VisibleText(text);
    EXPECT_FALSE(HasActingCharacter(visible));
    const QString tooltip = PlainToolTip(text);
    const QString rendered = RenderedText(tooltip);
    EXPECT_FALSE(HasActingCharacter(rendered, LineEnds::Kept));
    const QString expected = VisibleText(text, LineEnds::Kept);
    // Up to 10,000 characters the tooltip must render the whole text. Beyond that it is cut:
    // without its last character, the ellipsis, the rendered text must be the beginning of the
    // expected one.
    if (expected.size() <= 10'000) {
        EXPECT_EQ(rendered, expected);
    } else {
        EXPECT_TRUE(expected.startsWith(rendered.chopped(1)));
        EXPECT_TRUE(rendered.endsWith(QChar(0x2026)));
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, ShownTextTest, ::testing::ValuesIn(HostileTexts()),
                         HostileTextName);

TEST(ShownTextTest, HarmlessTextsAndEscapesStayAsTheyAre) {
    for (const QString& text : {QStringLiteral("settings.displayUnits"),
                                QStringLiteral("Zähler € 3 < 4"), QStringLiteral("\\x1B")})
        EXPECT_EQ(VisibleText(text), text);
    // The literal is split because a hex escape takes in the hex digits that follow it: written in
    // one piece, the b would become part of the escape.
    EXPECT_EQ(VisibleText(QStringLiteral("a\x1B"
                                         "b\u202E\n")),
              QStringLiteral("a\\x1Bb\\u202E\\x0A"));
    EXPECT_EQ(VisibleText(QStringLiteral("a\x1B\n"), LineEnds::Kept), QStringLiteral("a\\x1B\n"));
    // A character beyond the basic plane is one character, kept whole or cut whole.
    const QString emoji = QStringLiteral("ab\U0001F600cd");
    // The emoji takes two UTF-16 units, so the text has six. A limit of 4 leaves three beside the
    // ellipsis, which would split the pair, so the result stops after ab.
    EXPECT_EQ(ShortenedText(emoji, 4), QStringLiteral("ab\u2026"));
    EXPECT_EQ(ShortenedText(emoji, 6), emoji);
}

// Rows whose names, enumerators and bytes are the hostile text, hovered as the user would.
class HostileRowsTest : public ::testing::TestWithParam<HostileText> {
protected:
    // The rows double as addresses, since the view stays at top address 0. The text of 48 bytes
    // starts at address 2 and runs to 49.
    static constexpr int kNamedRow = 0;
    static constexpr int kEnumRow = 1;
    static constexpr int kTextRow = 2;

    void SetUp() override {
        const std::string strHostile = m_fifo.WithPath(GetParam().strText);
        m_hostile = QString::fromStdString(strHostile);
        CLayout layout;
        CLayoutEntry named = Entry(strHostile, kNamedRow, 1, LayoutKind::Uint);
        CLayoutEntry enumeration = Entry("mode", kEnumRow, 1, LayoutKind::Enum);
        enumeration.enumerators = {{strHostile, 0}, {"MODE_ON", 1}};
        // An honest layout: only the image's bytes are hostile.
        layout.entries = {named, enumeration, Entry("label", kTextRow, 48, LayoutKind::Text)};
        layout.Sort();
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        for (const int nRow : {kNamedRow, kEnumRow, kTextRow})
            table[static_cast<std::size_t>(nRow)] =
                VariableDescriptor{.nType = kType8, .bLittleEndian = 1, .bSigned = 0, .szName = {}};
        m_document.SetFormatTableAndLayout(table, layout);
        const std::string strImage = m_fifo.WithPath("<img src=\"FIFO\">");
        ASSERT_LT(strImage.size(), 48u);
        std::vector<std::uint8_t> bytes(strImage.begin(), strImage.end());
        m_document.SetBytes(kTextRow, bytes);
        // Byte 0 selects the hostile enumerator, so the decimal cell of this row stands for that
        // name.
        const std::uint8_t hostileEnumerator[] = {0};
        m_document.SetBytes(kEnumRow, hostileEnumerator);
        m_pView = std::make_unique<CQuarnelstoneView>(m_document);
        m_pView->OnInitialUpdate();
        m_pView->resize(1200, 900);
        m_pView->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        // The tooltip is closed first, since QToolTip is shared by the whole application and would
        // carry over into the next test.
        QToolTip::hideText();
        EXPECT_FALSE(m_fifo.Opened()) << "a tooltip opened the file its markup names";
    }

    static CLayoutEntry Entry(const std::string& strName, std::uint32_t nAddress,
                              std::uint32_t nBytes, LayoutKind kind) {
        CLayoutEntry entry;
        entry.strName = strName;
        entry.nAddress = nAddress;
        entry.nBytes = nBytes;
        entry.kind = kind;
        return entry;
    }

    // What the tooltip of a cell shows once the pointer rests on it.
    QString Hover(int nRow, int nColumn) {
        QWidget* pCell = m_pView->FindControl(RowCellId(nRow, nColumn));
        // The event is sent directly, so the test need not wait for the hover delay. Processing
        // events afterwards lets the tooltip be built and drawn before its text is read.
        QHelpEvent event(QEvent::ToolTip, QPoint(3, 3), pCell->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(pCell, &event);
        QApplication::processEvents();
        return QToolTip::text();
    }

    // The tooltip shows the hostile text as its characters, and none of them acts.
    void ExpectShownLiterally(const QString& tooltip) {
        ASSERT_FALSE(tooltip.isEmpty());
        const QString rendered = RenderedText(tooltip);
        EXPECT_FALSE(HasActingCharacter(rendered, LineEnds::Kept));
        // Compares the first 200 characters, as a long text may be shortened in the tooltip.
        EXPECT_TRUE(rendered.contains(VisibleText(m_hostile).left(200)))
            << rendered.left(300).toStdString();
    }

    CFifoWatch m_fifo;
    QString m_hostile;
    CQuarnelstoneDoc m_document;
    std::unique_ptr<CQuarnelstoneView> m_pView;
};

TEST_P(HostileRowsTest, HoveredCellsShowTheTextAsItIsAndOpenNothing) {
    ExpectShownLiterally(Hover(kNamedRow, kColName));
    ExpectShownLiterally(Hover(kEnumRow, kColDez));
    const QString textTip = RenderedText(Hover(kTextRow, kColDez));
    EXPECT_TRUE(textTip.startsWith(QStringLiteral("<img src="))) << textTip.toStdString();

    // A refused text's reason lists the enumerators.
    TypeInto(Cell(*m_pView, kEnumRow, kColDez), QStringLiteral("zz"));
    ExpectShownLiterally(Hover(kEnumRow, kColDez));
    // A line feed counts here as well, since the default is LineEnds::Shown: the description has
    // to stay on one line.
    EXPECT_FALSE(HasActingCharacter(Cell(*m_pView, kEnumRow, kColDez)->accessibleDescription()));

    // The status bar's place names the variable in one line of visible characters.
    Cell(*m_pView, kNamedRow, kColDez)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(HasActingCharacter(m_pView->PositionText()));
}

// The list of enumerators is as wide as its longest name, not as the cell ("UNITS_ME…"),
// and stays on the screen however long a name is.
TEST(CompletionListTest, IsAsWideAsItsLongestNameWithinTheScreen) {
    for (const std::size_t nLength : {std::size_t{60}, std::size_t{8'000'000}}) {
        SCOPED_TRACE(nLength);
        CLayoutEntry enumeration;
        enumeration.strName = "mode";
        enumeration.nBytes = 1;
        enumeration.kind = LayoutKind::Enum;
        const std::string strLong = "UNITS_" + std::string(nLength, 'W');
        enumeration.enumerators = {{"UNITS_A", 0}, {strLong, 1}};
        CLayout layout;
        layout.entries = {enumeration};
        CQuarnelstoneDoc document;
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        table[0] =
            VariableDescriptor{.nType = kType8, .bLittleEndian = 1, .bSigned = 0, .szName = {}};
        document.SetFormatTableAndLayout(table, layout);
        CQuarnelstoneView view(document);
        view.OnInitialUpdate();
        view.resize(1000, 700);
        view.show();
        QApplication::processEvents();

        QLineEdit* pCell = Cell(view, 0, kColDez);
        pCell->setFocus();
        // Both enumerators begin with this prefix, so the list opens with the long name in it.
        TypeInto(pCell, QStringLiteral("UNITS_"));
        QApplication::processEvents();
        QAbstractItemView* pList = pCell->completer()->popup();
        ASSERT_TRUE(pList->isVisible());
        const QRect screen = pList->screen()->availableGeometry();
        // Measures at most 2000 characters, which is enough to pass the width of a usual screen
        // and spares measuring millions. The list must then be at least as wide as the screen
        // allows.
        const int nLongest =
            pList->fontMetrics().horizontalAdvance(QString::fromStdString(strLong).left(2000));
        EXPECT_GE(pList->width(), std::min(nLongest, screen.width()));
        EXPECT_TRUE(screen.contains(pList->geometry())) << pList->geometry().x();
        pList->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileRowsTest, ::testing::ValuesIn(HostileTexts()),
                         HostileTextName);

} // namespace
