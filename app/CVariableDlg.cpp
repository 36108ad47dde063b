/*
 * Builds a form from one variable, reads it back into a layout entry when OK is pressed, and
 * closes only once the judge has taken the result. The constructor copies the variable's entry and
 * fills the widgets from it. accept() has ReadFields parse the widgets into a fresh entry, passes
 * that with the stored name to the judge, and shows whichever reason comes back first. An empty
 * reason string means success all the way through, from ReadFields and the judge alike.
 */
#include "app/CVariableDlg.h"

#include <charconv>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "codec/VariableCodec.h"
#include "platform/Windows1252.h"
#include "rows/Windows1252Text.h"

namespace {

// The order here is the order of the kind box: the constructor adds the items from this array and
// ReadFields turns the box's index back into a kind with it.
constexpr LayoutKind kKinds[] = {LayoutKind::Int,      LayoutKind::Uint, LayoutKind::Float,
                                 LayoutKind::Double,   LayoutKind::Bool, LayoutKind::Enum,
                                 LayoutKind::BitField, LayoutKind::Text};

// A missing value becomes an empty field, which ReadNumber turns back into a missing value, so an
// untouched empty field adds no key.
QString NumberField(const std::optional<double>& value) {
    return value ? QString::fromStdString(FloatText(*value)) : QString();
}

// An empty field is a key left out; anything else must be a number (point or comma).
bool ReadNumber(const QLineEdit& field, std::optional<double>& value) {
    const std::string strText = field.text().trimmed().toStdString();
    // Reset before parsing, so that both an empty field and a refused text leave no older value
    // behind.
    value.reset();
    if (strText.empty())
        return true;
    const FloatTextBits parsed = ParseFloatText(strText, 8);
    if (parsed.status != FloatTextStatus::Ok)
        return false;
    // The parser was asked for 8 bytes and hands back the bit pattern of a double, hence the cast
    // of the bits and not a numeric conversion.
    value = std::bit_cast<double>(parsed.nBits);
    return true;
}

} // namespace

// The variable is only read during construction; the copied entry is what ReadFields later starts
// from. The judge must hold a callable, as accept() calls it without a check.
CVariableDlg::CVariableDlg(QWidget* pParent, const CVariable& variable, Judge judge)
    : QDialog(pParent), m_original(variable.entry), m_judge(std::move(judge)) {
    setObjectName(QStringLiteral("VariableDlg"));
    setWindowTitle(tr("Variable"));
    const CLayoutEntry& entry = variable.entry;
    auto* pForm = new QFormLayout;
    // Each field gets its label as buddy (Alt and the underlined letter go to it) and
    // the label's words as the name a screen reader speaks.
    const auto add = [&](const QString& strLabel, QWidget* pField) {
        auto* pLabel = new QLabel(strLabel, this);
        pLabel->setBuddy(pField);
        QString strName = strLabel;
        // The copy is stripped, so "M&inimum:" is spoken as "Minimum". ReadFields also quotes this
        // name in its message about a bad number.
        pField->setAccessibleName(strName.remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        pForm->addRow(pLabel, pField);
    };
    m_pFullName = new QLineEdit(QString::fromStdString(entry.strName), this);
    add(tr("&Voller Name:"), m_pFullName);
    m_pStoredName = new QLineEdit(Windows1252ToQString(variable.strStoredName), this);
    m_pStoredName->setMaxLength(11);
    add(tr("&Gespeicherter Name:"), m_pStoredName);
    m_pKind = new QComboBox(this);
    for (const LayoutKind kind : kKinds) {
        // The first item added becomes the current one, so a kind that is not in kKinds would show
        // as the first entry.
        m_pKind->addItem(QString::fromLatin1(LayoutKindName(kind)));
        if (kind == entry.kind)
            m_pKind->setCurrentIndex(m_pKind->count() - 1);
    }
    add(tr("&Art:"), m_pKind);
    m_pSize = new QSpinBox(this);
    // The range has to come before the value: a spin box starts with 0 to 99 and would cut a size
    // of 200 down to 99.
    m_pSize->setRange(1, kEepromBytes);
    m_pSize->setValue(static_cast<int>(entry.nBytes));
    add(tr("G&röße in Bytes:"), m_pSize);
    m_pByteOrder = new QComboBox(this);
    m_pByteOrder->addItems({tr("Little Endian"), tr("Big Endian")});
    m_pByteOrder->setCurrentIndex(entry.bLittleEndian ? 0 : 1);
    add(tr("&Byte-Reihenfolge:"), m_pByteOrder);
    m_pSigned = new QCheckBox(this);
    m_pSigned->setChecked(entry.IsSigned());
    add(tr("&Mit Vorzeichen:"), m_pSigned);
    const CLayoutPhysical& physical = entry.physical;
    m_pUnit = new QLineEdit(QString::fromStdString(physical.strUnit), this);
    add(tr("&Einheit:"), m_pUnit);
    m_pFactor = new QLineEdit(NumberField(physical.factor), this);
    // A placeholder is not part of the text: a field left empty still reads as a missing factor,
    // not as 1.
    m_pFactor->setPlaceholderText(QStringLiteral("1"));
    add(tr("&Faktor:"), m_pFactor);
    m_pOffset = new QLineEdit(NumberField(physical.offset), this);
    m_pOffset->setPlaceholderText(QStringLiteral("0"));
    add(tr("&Offset:"), m_pOffset);
    m_pMin = new QLineEdit(NumberField(physical.min), this);
    add(tr("M&inimum:"), m_pMin);
    m_pMax = new QLineEdit(NumberField(physical.max), this);
    add(tr("Ma&ximum:"), m_pMax);
    m_pDigits =
        new QLineEdit(physical.digits ? QString::number(*physical.digits) : QString(), this);
    add(tr("&Nachkommastellen:"), m_pDigits);
    m_pDescription = new QLineEdit(QString::fromStdString(physical.strDescription), this);
    add(tr("Besc&hreibung:"), m_pDescription);
    // One enumerator a line, NAME=WERT: added, renamed, removed or changed by editing
    // the lines, all by keyboard.
    m_pEnumerators = new QPlainTextEdit(this);
    // Without this, Tab would insert a tab character and keyboard users could not leave the field
    // with it.
    m_pEnumerators->setTabChangesFocus(true);
    QString strEnumerators;
    for (const CLayoutEnumerator& enumerator : entry.enumerators)
        strEnumerators += QString::fromStdString(enumerator.strName) + QLatin1Char('=') +
                          QString::number(enumerator.nValue) + QLatin1Char('\n');
    m_pEnumerators->setPlainText(strEnumerators);
    add(tr("A&ufzählungswerte (NAME=WERT je Zeile):"), m_pEnumerators);

    m_pReason = new QLabel(this);
    // The reason quotes what the user typed: plain text, so it cannot draw markup.
    m_pReason->setTextFormat(Qt::PlainText);
    m_pReason->setWordWrap(true);
    m_pReason->setStyleSheet(QStringLiteral("color: #B00000"));
    m_pReason->setAccessibleDescription(tr("Hinweis"));
    m_pReason->hide();
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(pButtons, &QDialogButtonBox::accepted, this, &CVariableDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CVariableDlg::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pReason);
    pLayout->addWidget(pButtons);
}

// Returns an empty string on success. On the first bad field it returns the reason and points
// pWrong at that field; the entry is then only partly filled and must not be used. pWrong is not
// touched on success, so the caller sets it to null beforehand.
std::string CVariableDlg::ReadFields(CLayoutEntry& entry, QWidget*& pWrong) const {
    // Starting from the original keeps whatever the entry holds that has no field in the dialog.
    entry = m_original;
    entry.strName = m_pFullName->text().trimmed().toStdString();
    entry.kind = kKinds[std::max(0, m_pKind->currentIndex())];
    entry.nBytes = static_cast<std::uint32_t>(m_pSize->value());
    entry.bLittleEndian = m_pByteOrder->currentIndex() == 0;
    // Int and Uint say it by their kind.
    if (entry.kind == LayoutKind::Int || entry.kind == LayoutKind::Uint)
        entry.kind = m_pSigned->isChecked() ? LayoutKind::Int : LayoutKind::Uint;
    // The flag is set for Enum and BitField alone; a tick left over on another kind, such as
    // Float, is dropped here.
    entry.bSigned = m_pSigned->isChecked() &&
                    (entry.kind == LayoutKind::Enum || entry.kind == LayoutKind::BitField);
    CLayoutPhysical& physical = entry.physical;
    physical.strUnit = m_pUnit->text().trimmed().toStdString();
    physical.strDescription = m_pDescription->text().trimmed().toStdString();
    const std::pair<QLineEdit*, std::optional<double>*> numbers[] = {{m_pFactor, &physical.factor},
                                                                     {m_pOffset, &physical.offset},
                                                                     {m_pMin, &physical.min},
                                                                     {m_pMax, &physical.max}};
    for (const auto& [pField, pValue] : numbers)
        if (!ReadNumber(*pField, *pValue)) {
            pWrong = pField;
            return tr("%1: „%2“ ist keine Zahl")
                .arg(pField->accessibleName(), pField->text())
                .toStdString();
        }
    physical.digits.reset();
    if (const QString strDigits = m_pDigits->text().trimmed(); !strDigits.isEmpty()) {
        bool bOk = false;
        // toUInt refuses texts such as "-1" or "1.5", so only the upper limit needs a check of its
        // own.
        const uint nDigits = strDigits.toUInt(&bOk);
        if (!bOk || nDigits > kMaxPhysicalDigits) {
            pWrong = m_pDigits;
            return tr("Nachkommastellen: „%1“ ist keine ganze Zahl von 0 bis %2")
                .arg(strDigits)
                .arg(kMaxPhysicalDigits)
                .toStdString();
        }
        physical.digits = nDigits;
    }
    entry.enumerators.clear();
    const QStringList lines = m_pEnumerators->toPlainText().split(QLatin1Char('\n'));
    for (const QString& strLine : lines) {
        // The constructor ends each line with a line break, so the split yields an empty last
        // piece; blank lines are skipped for that reason too.
        if (strLine.trimmed().isEmpty())
            continue;
        // Splitting at the last equals sign lets a name contain one: "A=B=3" gives the name "A=B"
        // and the value 3. The position is -1 without a sign and 0 when the line starts with it;
        // both are refused.
        const qsizetype nEquals = strLine.lastIndexOf(QLatin1Char('='));
        bool bOk = nEquals > 0;
        const qlonglong nValue = bOk ? strLine.mid(nEquals + 1).trimmed().toLongLong(&bOk) : 0;
        if (!bOk) {
            pWrong = m_pEnumerators;
            return tr("Aufzählungswerte: „%1“ hat nicht die Form NAME=WERT")
                .arg(strLine.trimmed())
                .toStdString();
        }
        entry.enumerators.push_back({strLine.left(nEquals).trimmed().toStdString(), nValue});
    }
    if (entry.strName.empty()) {
        pWrong = m_pFullName;
        return tr("Eine Variable im Layout braucht einen vollen Namen").toStdString();
    }
    return {};
}

void CVariableDlg::ShowReason(const QString& strReason) {
    m_pReason->setText(strReason);
    m_pReason->setAccessibleName(strReason);
    m_pReason->setVisible(!strReason.isEmpty());
}

// The judge is asked only when every field could be read. Its refusal leaves pWrong null, so the
// focus stays where it was, while a field that could not be read gets the focus.
void CVariableDlg::accept() {
    CLayoutEntry entry;
    QWidget* pWrong = nullptr;
    std::string strReason = ReadFields(entry, pWrong);
    if (strReason.empty())
        strReason = m_judge(entry, QStringToWindows1252(m_pStoredName->text()));
    if (!strReason.empty()) {
        ShowReason(QString::fromStdString(strReason));
        if (pWrong)
            pWrong->setFocus();
        return;
    }
    // Reached only after the judge has returned an empty reason, so an accepted result means the
    // description was already taken.
    QDialog::accept();
}
