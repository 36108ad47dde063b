#include "app/CNavigationDialogs.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codec/Navigation.h"
#include "platform/PlatformServices.h"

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

void CGoToAddressDlg::Start() {
    ShowReason(*m_pReason, {});
    m_pAddress->selectAll();
    m_pAddress->setFocus();
    open();
}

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
    QDialog::accept();
    emit addressChosen(*verdict.nAddress);
}

CFindVariableDlg::CFindVariableDlg(QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("FindVariableDlg"));
    setWindowTitle(QCoreApplication::translate("CNavigationDialogs", "Variable suchen"));
    m_pName = new QLineEdit(this);
    m_pName->setAccessibleName(
        QCoreApplication::translate("CNavigationDialogs", "Name oder Teil davon"));
    m_pReason = NewReasonLabel(this);
    m_pNext =
        new QPushButton(QCoreApplication::translate("CNavigationDialogs", "&Weitersuchen"), this);
    m_pPrevious =
        new QPushButton(QCoreApplication::translate("CNavigationDialogs", "&Rückwärts"), this);
    auto* pClose =
        new QPushButton(QCoreApplication::translate("CNavigationDialogs", "Schließen"), this);
    m_pNext->setDefault(true);
    connect(m_pNext, &QPushButton::clicked, this,
            [this] { emit findRequested(m_pName->text(), true); });
    connect(m_pPrevious, &QPushButton::clicked, this,
            [this] { emit findRequested(m_pName->text(), false); });
    connect(pClose, &QPushButton::clicked, this, &CFindVariableDlg::reject);
    connect(m_pName, &QLineEdit::textEdited, m_pReason, [this] { ShowReason(*m_pReason, {}); });

    auto* pForm = new QFormLayout;
    auto* pCaption = new QLabel(QCoreApplication::translate("CNavigationDialogs", "&Name:"), this);
    pCaption->setBuddy(m_pName);
    pForm->addRow(pCaption, m_pName);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pNext);
    pButtons->addWidget(m_pPrevious);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pReason);
    pLayout->addLayout(pButtons);
}

void CFindVariableDlg::Start(const QString& strLastText) {
    ShowReason(*m_pReason, {});
    if (m_pName->text().isEmpty())
        m_pName->setText(strLastText);
    m_pName->selectAll();
    m_pName->setFocus();
    open();
}

void CFindVariableDlg::ShowNotFound(const QString& strMessage) {
    ShowReason(*m_pReason, strMessage);
    m_pName->setFocus();
}
