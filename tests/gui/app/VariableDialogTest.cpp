/*
 * Describes a variable through its modal dialog and checks the layout, the stored name and the
 * displayed value, then checks that one undo reverts them. The other test reaches the same dialog
 * by a double click. While a modal dialog is open the call that opened it does not return, so each
 * test queues its dialog steps on a timer first and passes what it saw out through a local
 * variable.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDynamicSplitter.h"
#include "app/CVariableDlg.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

class VariableDialogTest : public AppTest {
protected:
    CQuarnelstoneView& View() {
        return *qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
    }
    QString DezText(int nRow) {
        return qobject_cast<QLineEdit*>(View().FindControl(RowCellId(nRow, kColDez)))->text();
    }
};

// Selecting everything first makes the typed text replace the old one, and real key events take
// the same way through the field as a user's typing.
void Retype(QLineEdit& field, const QString& text) {
    field.selectAll();
    QTest::keyClicks(&field, text);
}

// A plain byte of the format gets a layout entry once it has a unit, a scale and a
// limit; a field that is no number, and a limit the byte cannot hold, are refused in
// the dialog; the change is one format change that undo takes back whole.
TEST_F(VariableDialogTest, GivesAVariableUnitScaleAndLimitAsOneUndoableFormatChange) {
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("abgleich.hex"), kSampleHex)}));
    CQuarnelstoneDoc& document = *Frame().ActiveDocument();
    // The command works on the focused row, so this picks the byte at address 2.
    View().FocusAddress(2, kColDez);
    ProcessEvents();
    // Guards against a dialog that never opens: an ASSERT inside the lambda leaves only the
    // lambda, so the test body has to check for itself that it got past it.
    bool bSeen = false;
    QTimer::singleShot(0, &Frame(), [&] {
        auto* pDialog = qobject_cast<CVariableDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr);
        bSeen = true;
        // Every field has a label that leads to it and a name a screen reader speaks.
        const QList<QWidget*> fields = {
            &pDialog->FullNameField(),    &pDialog->StoredNameField(), &pDialog->KindField(),
            &pDialog->SizeField(),        &pDialog->ByteOrderField(),  &pDialog->SignedField(),
            &pDialog->UnitField(),        &pDialog->FactorField(),     &pDialog->OffsetField(),
            &pDialog->MinField(),         &pDialog->MaxField(),        &pDialog->DigitsField(),
            &pDialog->DescriptionField(), &pDialog->EnumeratorsField()};
        // Collects the names of the fields that labels lead to, so a field passes only if it has a
        // name and a label's buddy carries that name.
        QStringList buddied;
        for (QLabel* pLabel : pDialog->findChildren<QLabel*>())
            if (pLabel->buddy())
                buddied.append(pLabel->buddy()->accessibleName());
        for (QWidget* pField : fields) {
            EXPECT_FALSE(pField->accessibleName().isEmpty());
            EXPECT_TRUE(buddied.contains(pField->accessibleName()))
                << pField->accessibleName().toStdString();
        }
        // The state before any typing: an undescribed byte is offered as a signed integer of one
        // byte.
        EXPECT_EQ(pDialog->KindField().currentText(), QStringLiteral("int"));
        EXPECT_EQ(pDialog->SizeField().value(), 1);
        EXPECT_TRUE(pDialog->SignedField().isChecked());
        Retype(pDialog->FullNameField(), QStringLiteral("sensor.tempOffset"));
        Retype(pDialog->StoredNameField(), QStringLiteral("tOff"));
        Retype(pDialog->UnitField(), QStringLiteral("°C"));
        // Typed with a decimal comma; the layout entry is expected to hold 0.5.
        Retype(pDialog->FactorField(), QStringLiteral("0,5"));
        Retype(pDialog->MinField(), QStringLiteral("-20"));
        Retype(pDialog->MaxField(), QStringLiteral("zwanzig"));
        Retype(pDialog->DescriptionField(), QStringLiteral("Abgleich"));
        pDialog->accept();
        EXPECT_TRUE(pDialog->isVisible());
        EXPECT_EQ(pDialog->ReasonLabel().text(),
                  QStringLiteral("Maximum: „zwanzig“ ist keine Zahl"));
        // After a refusal the cursor stands in the field at fault, ready for the correction.
        EXPECT_EQ(pDialog->focusWidget(), &pDialog->MaxField());
        // A number this time, but out of range: a signed byte holds -128 to 127, which times 0.5
        // is -64 to 63.5.
        Retype(pDialog->MaxField(), QStringLiteral("200"));
        pDialog->accept();
        EXPECT_TRUE(pDialog->isVisible());
        EXPECT_TRUE(pDialog->ReasonLabel().text().contains(
            QStringLiteral("„max“ (200) liegt außerhalb dessen, was der gespeicherte Wert "
                           "fassen kann (-64 bis 63.5)")))
            << pDialog->ReasonLabel().text().toStdString();
        EXPECT_TRUE(document.Layout().IsEmpty()) << "a refused description changes nothing";
        // With the factor 0.5 a maximum of 20 is stored as 40 and the minimum of -20 as -40, and
        // both fit the byte.
        Retype(pDialog->MaxField(), QStringLiteral("20"));
        pDialog->accept();
        EXPECT_FALSE(pDialog->isVisible());
    });
    Trigger(CommandId::kEditVariable);
    ASSERT_TRUE(bSeen);

    const CLayoutEntry* pEntry = document.Layout().FindByName("sensor.tempOffset");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->physical.strUnit, "°C");
    EXPECT_EQ(pEntry->physical.factor, 0.5);
    EXPECT_EQ(pEntry->physical.max, 20.0);
    EXPECT_EQ(pEntry->physical.strDescription, "Abgleich");
    // The two names live in different places: the full name finds the layout entry, while the
    // short one is kept in the format's own variable.
    EXPECT_STREQ(document.Variable(2).szName, "tOff");
    EXPECT_TRUE(document.IsFormatModified());
    EXPECT_EQ(DezText(2), QStringLiteral("1 °C")); // the byte 0x02 in half degrees

    Trigger(CommandId::kEditUndo);
    // The layout entry, the stored name and the scaled display came from one accept, so one undo
    // must remove all three.
    EXPECT_TRUE(document.Layout().IsEmpty());
    EXPECT_STREQ(document.Variable(2).szName, "");
    EXPECT_EQ(DezText(2), QStringLiteral("2"));
}

// A double click on a row's address opens the same dialog for that row's variable.
TEST_F(VariableDialogTest, ADoubleClickOnTheAddressDescribesThatRow) {
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("abgleich.hex"), kSampleHex)}));
    // Starts on another row, so the final check on address 5 shows that the double click moved the
    // focus.
    View().FocusAddress(0, kColDez);
    ProcessEvents();
    // An unset optional compares unequal to an empty string, so a dialog that never appeared is
    // told apart from one with an empty name.
    std::optional<QString> seenFor;
    QTimer::singleShot(0, &Frame(), [&] {
        if (auto* pDialog = qobject_cast<CVariableDlg*>(QApplication::activeModalWidget())) {
            seenFor = pDialog->FullNameField().text();
            // Closes the dialog without changes and ends its event loop, so that the double click
            // below can return.
            pDialog->reject();
        }
    });
    QTest::mouseDClick(View().FindControl(RowCellId(5, kColAddress)), Qt::LeftButton);
    ProcessEvents();
    // The format's bytes have no names; the dialog offers the address's own (empty) one.
    EXPECT_EQ(seenFor, QString());
    EXPECT_EQ(View().FocusedAddress(), 5u);
}

} // namespace
