#include "app/CNavigationDialogs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codec/Navigation.h"
#include "platform/PlatformServices.h"
#include "rows/RadioTabStop.h"

namespace {

QLabel* NewReasonLabel(QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    // The reason quotes what the user typed: plain text, so it cannot draw markup.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLabel->setStyleSheet(QStringLiteral("color: #B00000"));
    // The reason itself is the name a screen reader hears, and it is told of each new one.
    pLabel->setAccessibleDescription(QCoreApplication::translate("CNavigationDialogs", "Hinweis"));
    pLabel->hide();
    return pLabel;
}

void ShowReason(QLabel& label, const QString& strReason) {
    label.setText(strReason);
    label.setAccessibleName(strReason);
    label.setVisible(!strReason.isEmpty());
    // The dialog was sized without the reason: it grows to show all of its lines.
    if (QWidget* pDialog = label.window(); pDialog && pDialog->isVisible())
        pDialog->resize(
            pDialog->width(),
            std::max(pDialog->height(), pDialog->layout()->totalHeightForWidth(pDialog->width())));
}

} // namespace

CGoToAddressDlg::CGoToAddressDlg(QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("GoToAddressDlg"));
    setWindowTitle(QCoreApplication::translate("CNavigationDialogs", "Gehe zu Adresse"));
    m_pAddress = new QLineEdit(this);
    m_pAddress->setAccessibleName(QCoreApplication::translate("CNavigationDialogs", "Adresse"));
    m_pAddress->setPlaceholderText(
        QCoreApplication::translate("CNavigationDialogs", "z. B. 0x100"));
    m_pHexadecimal =
        new QRadioButton(QCoreApplication::translate("CNavigationDialogs", "&hexadezimal"), this);
    m_pDecimal =
        new QRadioButton(QCoreApplication::translate("CNavigationDialogs", "&dezimal"), this);
    m_pHexadecimal->setChecked(true);
    m_pReason = NewReasonLabel(this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("CNavigationDialogs", "&Gehe zu"));
    pButtons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("CNavigationDialogs", "Abbrechen"));
    connect(pButtons, &QDialogButtonBox::accepted, this, &CGoToAddressDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CGoToAddressDlg::reject);
    // A changed text or base makes an old reason stale.
    connect(m_pAddress, &QLineEdit::textEdited, m_pReason, [this] { ShowReason(*m_pReason, {}); });

    auto* pBases = new QHBoxLayout;
    pBases->addWidget(m_pHexadecimal);
    pBases->addWidget(m_pDecimal);
    pBases->addStretch();
    auto* pForm = new QFormLayout;
    auto* pCaption =
        new QLabel(QCoreApplication::translate("CNavigationDialogs", "&Adresse:"), this);
    pCaption->setBuddy(m_pAddress);
    pForm->addRow(pCaption, m_pAddress);
    pForm->addRow(QString(), pBases);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pReason);
    pLayout->addWidget(pButtons);
}

// The dialog object is reused, so a reason left from the last time is cleared first. The old text
// stays but is selected, and typing replaces it.
void CGoToAddressDlg::Start() {
    ShowReason(*m_pReason, {});
    m_pAddress->selectAll();
    m_pAddress->setFocus();
    open();
}

// Closes just for a text that yields an address. The chosen base decides what the digits mean:
// "100" is 256 as hexadecimal and 100 as decimal.
void CGoToAddressDlg::accept() {
    const AddressVerdict verdict =
        ReadAddressText(m_pAddress->text().toStdString(),
                        m_pDecimal->isChecked() ? AddressBase::Decimal : AddressBase::Hexadecimal);
    if (!verdict.nAddress) {
        ShowReason(*m_pReason, QString::fromStdString(verdict.strReason));
        PlatformServices().Beep();
        m_pAddress->setFocus();
        return;
    }
    // The dialog closes before the signal goes out, so the receiver can give the focus to a row
    // without an open modal dialog holding it.
    QDialog::accept();
    emit addressChosen(*verdict.nAddress);
}

namespace {

struct FindKindInfo {
    FindKind kind;
    const char* szRadio;
    const char* szFieldName; // what a screen reader calls the field
    const char* szHint;
};

constexpr FindKindInfo kFindKinds[] = {
    {FindKind::Name, QT_TRANSLATE_NOOP("CFindDlg", "&Name"),
     QT_TRANSLATE_NOOP("CFindDlg", "Name oder Teil davon"),
     QT_TRANSLATE_NOOP("CFindDlg", "z. B. temp")},
    {FindKind::Bytes, QT_TRANSLATE_NOOP("CFindDlg", "&Bytes (hex)"),
     QT_TRANSLATE_NOOP("CFindDlg", "Bytes in Hex-Ziffern"),
     QT_TRANSLATE_NOOP("CFindDlg", "z. B. DE AD oder dead")},
    {FindKind::Text, QT_TRANSLATE_NOOP("CFindDlg", "&Text"),
     QT_TRANSLATE_NOOP("CFindDlg", "Text in Windows-1252"),
     QT_TRANSLATE_NOOP("CFindDlg", "z. B. B-7")},
};

} // namespace

CFindDlg::CFindDlg(QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("FindDlg"));
    setWindowTitle(tr("Suchen"));
    m_pText = new QLineEdit(this);
    m_pReason = NewReasonLabel(this);
    auto* pKindBox = new QGroupBox(tr("Suchen nach"), this);
    auto* pKindRow = new QHBoxLayout(pKindBox);
    m_pKinds = new QButtonGroup(this);
    for (const FindKindInfo& info : kFindKinds) {
        auto* pRadio = new QRadioButton(tr(info.szRadio), pKindBox);
        m_pKinds->addButton(pRadio, static_cast<int>(info.kind));
        pKindRow->addWidget(pRadio);
    }
    pKindRow->addStretch();
    m_pKinds->button(static_cast<int>(FindKind::Name))->setChecked(true);
    m_pNext = new QPushButton(tr("&Weitersuchen"), this);
    m_pPrevious = new QPushButton(tr("&Rückwärts"), this);
    auto* pClose = new QPushButton(tr("Schließen"), this);
    m_pNext->setDefault(true);
    connect(m_pNext, &QPushButton::clicked, this,
            [this] { emit findRequested(m_pText->text(), Kind(), true); });
    connect(m_pPrevious, &QPushButton::clicked, this,
            [this] { emit findRequested(m_pText->text(), Kind(), false); });
    connect(pClose, &QPushButton::clicked, this, &CFindDlg::reject);
    connect(m_pText, &QLineEdit::textEdited, m_pReason, [this] { ShowReason(*m_pReason, {}); });
    connect(m_pKinds, &QButtonGroup::idToggled, this, [this](int, bool bChecked) {
        if (bChecked)
            OnKindChosen();
    });

    auto* pForm = new QFormLayout;
    auto* pCaption = new QLabel(tr("Ge&sucht:"), this);
    pCaption->setBuddy(m_pText);
    pForm->addRow(pCaption, m_pText);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pNext);
    pButtons->addWidget(m_pPrevious);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pKindBox);
    pLayout->addWidget(m_pReason);
    pLayout->addLayout(pButtons);
    OnKindChosen();
}

QRadioButton& CFindDlg::KindRadio(FindKind kind) const {
    return *static_cast<QRadioButton*>(m_pKinds->button(static_cast<int>(kind)));
}

FindKind CFindDlg::Kind() const {
    return static_cast<FindKind>(m_pKinds->checkedId());
}

void CFindDlg::OnKindChosen() {
    for (const FindKindInfo& info : kFindKinds)
        if (info.kind == Kind()) {
            m_pText->setAccessibleName(tr(info.szFieldName));
            m_pText->setPlaceholderText(tr(info.szHint));
        }
    MakeCheckedRadioTheTabStop(*m_pKinds, m_pKinds->button(static_cast<int>(FindKind::Name)));
    ShowReason(*m_pReason, {});
}

void CFindDlg::Start(const QString& strLastText) {
    ShowReason(*m_pReason, {});
    if (m_pText->text().isEmpty())
        m_pText->setText(strLastText);
    m_pText->selectAll();
    m_pText->setFocus();
    open();
}

void CFindDlg::ShowNotFound(const QString& strMessage) {
    ShowReason(*m_pReason, strMessage);
    m_pText->setFocus();
}
