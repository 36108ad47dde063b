#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextDocumentFragment>

#include "ViewTestSupport.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"
#include "tests/core/ScalingCases.h"

// The table of scalings through the program's "dez" cell, typed key by key: what it
// stores, what the cell shows once left, what the status bar says, and why a text is
// refused.

namespace {

// What the view says in the main window's status bar.
class CStatusRecorder : public QObject {
public:
    QString m_strLast;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::StatusTip)
            m_strLast = static_cast<QStatusTipEvent*>(pEvent)->tip();
        return QObject::eventFilter(pObject, pEvent);
    }
};

class PhysicalCellTest : public ::testing::TestWithParam<ScalingCase> {
protected:
    PhysicalCellTest() {
        CLayout layout;
        layout.entries.push_back(GetParam().entry);
        m_document.SetFormatTableAndLayout(CFormatTable(kEepromBytes, kBuiltInDescriptor), layout);
        const std::uint8_t zeros[16] = {};
        m_document.SetBytes(0, zeros);
        m_view.OnInitialUpdate();
        m_view.installEventFilter(&m_status);
    }

    CQuarnelstoneDoc m_document;
    CQuarnelstoneView m_view{m_document};
    CStatusRecorder m_status;
};

// A bit field's row shows and takes its fields by name, as one storage unit.
QString AsRowText(const ScalingCase& scaling, const std::string& strText) {
    const bool bField = scaling.entry.kind == LayoutKind::BitField;
    return QString::fromStdString(bField ? scaling.entry.strName + "=" + strText : strText);
}

TEST_P(PhysicalCellTest, DezCellTakesAndShowsThePhysicalValue) {
    const ScalingCase& scaling = GetParam();
    QLineEdit* pCell = Cell(m_view, 0, kColDez);
    TypeInto(pCell, AsRowText(scaling, scaling.strTyped));
    const auto image = m_document.Image();
    if (scaling.stored.empty()) {
        EXPECT_TRUE(pCell->accessibleDescription().endsWith(
            QString::fromStdString(scaling.strShownOrReason)));
        EXPECT_EQ(m_status.m_strLast, pCell->accessibleDescription());
        for (std::size_t i = 0; i < scaling.entry.nBytes; ++i)
            EXPECT_EQ(image[i], 0) << i;
        return;
    }
    EXPECT_TRUE(pCell->accessibleDescription().isEmpty())
        << pCell->accessibleDescription().toStdString();
    for (std::size_t i = 0; i < scaling.stored.size(); ++i)
        EXPECT_EQ(image[i], scaling.stored[i]) << i;
    // A field of a storage unit says which one it was.
    if (scaling.strNote.empty())
        EXPECT_TRUE(m_status.m_strLast.isEmpty()) << m_status.m_strLast.toStdString();
    else
        EXPECT_TRUE(m_status.m_strLast.endsWith(QString::fromStdString(scaling.strNote)))
            << m_status.m_strLast.toStdString();
    pCell->editingFinished();
    EXPECT_EQ(pCell->text(), AsRowText(scaling, scaling.strShownOrReason));
}

INSTANTIATE_TEST_SUITE_P(Scalings, PhysicalCellTest, ::testing::ValuesIn(ScalingCases()),
                         [](const ::testing::TestParamInfo<ScalingCase>& param) {
                             return std::string(param.param.pszName);
                         });

class PhysicalTipTest : public PhysicalCellTest {};

// The tooltip adds what the cell has no room for; the status bar names unit and limits.
TEST_P(PhysicalTipTest, TooltipAndStatusBarNameRawValueUnitAndLimits) {
    TypeInto(Cell(m_view, 0, kColDez), QStringLiteral("12,5"));
    Cell(m_view, 0, kColDez)->editingFinished();
    // What the tooltip shows: a description that looks like markup stands as it is.
    const QString tip = Cell(m_view, 0, kColDez)->toolTip();
    const QString shown =
        Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    EXPECT_EQ(shown,
              QString::fromUtf8("12.5 °C\nRohwert: 125\nGrenzen: -10 bis 20 °C\n<b>Fühler</b>"));
    m_view.show();
    m_view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    Cell(m_view, 0, kColDez)->setFocus();
    QTRY_COMPARE(m_view.PositionText(),
                 QString::fromUtf8("0000 scaled · 16 Bit mit Vorzeichen, Little Endian, in °C, "
                                   "Grenzen -10 bis 20 °C"));
}

CLayoutEntry DescribedTenths() {
    CLayoutEntry entry = TenthsOfADegree();
    entry.physical.strDescription = "<b>Fühler</b>";
    return entry;
}

INSTANTIATE_TEST_SUITE_P(Described, PhysicalTipTest,
                         ::testing::Values(ScalingCase{
                             "Tenths", DescribedTenths(), "", {}, "", ""}),
                         [](const ::testing::TestParamInfo<ScalingCase>& param) {
                             return std::string(param.param.pszName);
                         });

} // namespace
