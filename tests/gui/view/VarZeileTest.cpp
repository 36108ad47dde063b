#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "rows/CVarZeile.h"

namespace {

// Records what the cells of a row report.
class CRecordingSink : public CRowCellSink {
public:
    void OnRowCellClicked(int nId) override { m_clicked.push_back(nId); }
    void OnRowCellChanged(int nId) override { m_changed.push_back(nId); }
    void OnRowCellLeft(int nId) override { m_left.push_back(nId); }
    void OnRowUnionChosen(int, const std::string&, std::uint32_t) override {}

    std::vector<int> m_clicked;
    std::vector<int> m_changed;
    std::vector<int> m_left;
};

class VarZeileTest : public ::testing::Test {
protected:
    QLineEdit* Edit(int nColumn) const { return qobject_cast<QLineEdit*>(m_row.Cell(nColumn)); }
    // The text of any cell, editable or not.
    QString Text(int nColumn) const { return m_row.Cell(nColumn)->property("text").toString(); }
    QAbstractButton* Button(int nColumn) const {
        return qobject_cast<QAbstractButton*>(m_row.Cell(nColumn));
    }
    void BindToFirstByte() { m_row.Bind(m_image, &m_descriptor, 0x0123); }
    // What the form does with a row's edit: the bytes and descriptor take it, and the
    // row shows it, the cell typed in keeping its text.
    bool Apply(int nColumn) {
        const CRowEdit edit = m_row.OnCellChanged(nColumn);
        if (!edit.ChangesDocument())
            return false;
        std::copy(edit.Bytes().begin(), edit.Bytes().end(), m_image.begin());
        m_descriptor = edit.descriptor;
        m_row.Show(nColumn);
        return true;
    }

    QWidget m_parent;
    CRecordingSink m_sink;
    std::array<std::uint8_t, 8> m_image{0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0};
    VariableDescriptor m_descriptor{1, 0, 0, "Drehzahl"};
    CVarZeile m_row; // after the parent: the row deletes its cells first
};

TEST_F(VarZeileTest, CellsCarryTheirIdsAndPositions) {
    m_row.Create(&m_parent, m_sink, 2005, 30, 40);
    for (const RowColumnInfo& column : kRowColumnTable) {
        const QWidget* pCell = m_row.Cell(column.nColumn);
        ASSERT_NE(pCell, nullptr);
        EXPECT_EQ(pCell->objectName(), QString::number(2005 + 32 * column.nColumn));
        EXPECT_EQ(QRect(pCell->mapTo(&m_parent, QPoint(0, 0)), pCell->size()),
                  QRect(30 + column.nLeft, 40, column.nWidth, kRowHeight))
            << column.nColumn;
    }
    EXPECT_EQ(m_row.Cell(kColDez)->objectName(), QStringLiteral("2421")); // row 5, column 13
}

TEST_F(VarZeileTest, UnboundRowStaysEmptyAndABoundOneFillsEveryCell) {
    m_row.Create(&m_parent, m_sink, 2000, 0, 0);
    m_row.Show(kNoSourceColumn);
    for (const int nColumn : {kColName, kColAddress, kColChar, kColDez, kColLong})
        EXPECT_TRUE(Text(nColumn).isEmpty()) << nColumn;

    BindToFirstByte();
    m_row.Show(kNoSourceColumn);
    EXPECT_EQ(Text(kColName), QStringLiteral("Drehzahl"));
    EXPECT_EQ(Text(kColAddress), QStringLiteral("0123"));
    EXPECT_EQ(Text(kColDez), QStringLiteral("4660"));
    EXPECT_EQ(Text(kColHex), QStringLiteral("1234"));
    EXPECT_EQ(Text(kColDword), QStringLiteral("305419896"));
    EXPECT_TRUE(Button(kColType16)->isChecked());
    EXPECT_FALSE(Button(kColType8)->isChecked());
    EXPECT_EQ(m_row.Cell(kColFloat)->toolTip(), QStringLiteral("5.6904566e-28"));
    EXPECT_EQ(m_row.Cell(kColDouble)->toolTip(), QStringLiteral("5.626346723377255e-221"));
    EXPECT_FALSE(Text(kColFloat).isEmpty());
    EXPECT_FALSE(Text(kColDouble).isEmpty());
    EXPECT_EQ(m_row.Values().u16, 0x1234);
}

// The cells keep their widths: a value too long for its cell is shown with fewer digits,
// and its tooltip holds the whole text.
TEST_F(VarZeileTest, FloatTextsFitTheirCellsAndTheTooltipHoldsTheFullValue) {
    m_image = {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}; // pi as a double
    m_descriptor = VariableDescriptor{4, 0, 0, "Pi"};
    m_row.Create(&m_parent, m_sink, 2000, 0, 0);
    BindToFirstByte();
    m_row.Show(-1);
    for (const int nColumn : {kColDouble, kColDez, kColFloat}) {
        SCOPED_TRACE(nColumn);
        const QWidget* pCell = m_row.Cell(nColumn);
        const QString shown = Text(nColumn);
        EXPECT_LE(pCell->fontMetrics().horizontalAdvance(shown), pCell->width() - 6)
            << shown.toStdString();
        bool bOk = false;
        const double value = shown.toDouble(&bOk);
        ASSERT_TRUE(bOk) << shown.toStdString();
        EXPECT_NEAR(value, nColumn == kColFloat ? 2.1426990032196045 : 3.141592653589793, 0.01);
    }
    EXPECT_EQ(m_row.Cell(kColDouble)->toolTip(), QStringLiteral("3.141592653589793"));
    EXPECT_EQ(m_row.Cell(kColDez)->toolTip(), QStringLiteral("3.141592653589793"));
    EXPECT_EQ(Text(kColHex), QStringLiteral("400921FB54442D18"));
    EXPECT_EQ(m_row.Cell(kColHex)->toolTip(), QStringLiteral("400921FB54442D18"));
    EXPECT_EQ(Edit(kColHex)->cursorPosition(), 0) << "the bits show from the first digit";
}

TEST_F(VarZeileTest, AFloatTextThatIsNoNumberStoresNothingAndGoesOnceTheCellIsLeft) {
    m_image = {0x40, 0x49, 0x0F, 0xDB, 0, 0, 0, 0};
    m_descriptor = VariableDescriptor{3, 0, 0, "Pi"};
    m_row.Create(&m_parent, m_sink, 2000, 0, 0);
    BindToFirstByte();
    m_row.Show(-1);
    EXPECT_EQ(Text(kColDez), QStringLiteral("3.1415927"));

    Edit(kColDez)->clear();
    QTest::keyClicks(Edit(kColDez), "2,5e");
    EXPECT_FALSE(Apply(kColDez)) << "a half-typed exponent is no number";
    EXPECT_EQ(m_image[0], 0x40);
    QTest::keyClick(Edit(kColDez), Qt::Key_Backspace);
    EXPECT_TRUE(Apply(kColDez));
    EXPECT_EQ((std::array<std::uint8_t, 4>{m_image[0], m_image[1], m_image[2], m_image[3]}),
              (std::array<std::uint8_t, 4>{0x40, 0x20, 0, 0}));
    EXPECT_EQ(Text(kColDez), QStringLiteral("2,5")) << "the cell typed in keeps its text";
    EXPECT_EQ(Text(kColHex), QStringLiteral("40200000"));

    QTest::keyClicks(Edit(kColDez), "x");
    EXPECT_FALSE(Apply(kColDez));
    QTest::keyClick(Edit(kColDez), Qt::Key_Return);
    EXPECT_EQ(Text(kColDez), QStringLiteral("2.5"));
}

// Read-only cells are painted, not line edits; their values can still be copied.
TEST_F(VarZeileTest, ReadOnlyValuesCanBeCopied) {
    m_row.Create(&m_parent, m_sink, 2000, 0, 0);
    BindToFirstByte();
    m_row.Show(kNoSourceColumn);
    m_parent.show();
    QWidget* pDword = m_row.Cell(kColDword);
    QTest::mouseClick(pDword, Qt::LeftButton);
    QTest::keyClick(pDword, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("305419896"));
    // Painting numbers from the glyph table and other text the general way both work.
    EXPECT_FALSE(pDword->grab().isNull());
}

TEST_F(VarZeileTest, OnlyTheUsersInputReachesTheSink) {
    m_row.Create(&m_parent, m_sink, 2003, 0, 0);
    BindToFirstByte();
    m_row.Show(kNoSourceColumn);
    m_descriptor.nType = 7; // no radio for this code: all five unchecked
    m_row.Show(kNoSourceColumn);
    EXPECT_TRUE(m_sink.m_changed.empty());
    EXPECT_TRUE(m_sink.m_clicked.empty());
    for (int nColumn = kColType8; nColumn <= kColTypeDouble; ++nColumn)
        EXPECT_FALSE(Button(nColumn)->isChecked()) << nColumn;

    QTest::keyClicks(Edit(kColDez), "5");
    QTest::keyClicks(m_row.Cell(kColAddress), "5"); // read-only: no edit
    QTest::mouseClick(Button(kColLittleEndian), Qt::LeftButton);
    QTest::mouseClick(Button(kColPlus), Qt::LeftButton);
    EXPECT_EQ(m_sink.m_changed, std::vector<int>{2003 + 32 * kColDez});
    QTest::keyClick(Edit(kColDez), Qt::Key_Return);
    EXPECT_EQ(m_sink.m_left, std::vector<int>{2003 + 32 * kColDez});
    EXPECT_EQ(m_sink.m_clicked,
              (std::vector<int>{2003 + 32 * kColLittleEndian, 2003 + 32 * kColPlus}));
}

TEST_F(VarZeileTest, HeaderLabelsStandOverTheirColumns) {
    std::vector<std::unique_ptr<QLabel>> labels;
    CreateRowHeaderLabels(labels, &m_parent, 30, 20);
    ASSERT_EQ(labels.size(), kRowColumnTable.size());
    for (const RowColumnInfo& column : kRowColumnTable) {
        const QLabel& label = *labels[static_cast<std::size_t>(column.nColumn)];
        EXPECT_EQ(label.text(), QString::fromLatin1(RowColumnHeader(column.nColumn)));
        EXPECT_EQ(label.geometry(), QRect(30 + column.nLeft, 20, column.nWidth, kRowHeight));
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), column.nWidth)
            << "caption cut off: " << RowColumnHeader(column.nColumn);
    }
}

TEST_F(VarZeileTest, PointingAtAShortCaptionShowsTheColumnsFullName) {
    std::vector<std::unique_ptr<QLabel>> labels;
    CreateRowHeaderLabels(labels, &m_parent, 30, 20);
    m_parent.show();
    // The two "c": the character and the byte in hex.
    const struct {
        int nColumn;
        const char* pszTip;
    } cases[] = {{kColChar, "Zeichen"}, {kColHexByte, "Byte hex"}, {kColType8, "8 Bit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTip);
        const QPoint centre = labels[static_cast<std::size_t>(c.nColumn)]->geometry().center();
        QHelpEvent help(QEvent::ToolTip, centre, m_parent.mapToGlobal(centre));
        QApplication::sendEvent(&m_parent, &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.pszTip));
    }
}

} // namespace
