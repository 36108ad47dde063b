#include "app/CChecksumDeclareDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/VariableDescriptor.h"
#include "rows/ShownText.h"

namespace {

QString HexText(std::uint32_t nValue) {
    return QStringLiteral("%1").arg(nValue, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<std::uint32_t> ReadHex(const QLineEdit& edit) {
    QString text = edit.text().trimmed();
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool bOk = false;
    const uint nValue = text.toUInt(&bOk, 16);
    if (!bOk || text.isEmpty() || nValue >= static_cast<uint>(kEepromBytes))
        return std::nullopt;
    return nValue;
}

} // namespace

CChecksumDeclareDlg::CChecksumDeclareDlg(const CLayoutEntry& proposal, int nImageBytes,
                                         QWidget* pParent)
    : QDialog(pParent), m_nImageBytes(nImageBytes) {
    setWindowTitle(tr("Prüfsumme festlegen"));
    auto* pForm = new QFormLayout;
    m_pName = new QLineEdit(QString::fromStdString(proposal.strName), this);
    pForm->addRow(tr("&Name:"), m_pName);
    m_pAlgorithm = new QComboBox(this);
    for (const CChecksumCatalogueName& name : ChecksumCatalogue())
        m_pAlgorithm->addItem(
            QString::fromLatin1(name.strName.data(), static_cast<qsizetype>(name.strName.size())));
    if (proposal.checksum)
        m_pAlgorithm->setCurrentText(QString::fromStdString(proposal.checksum->algorithm.Name()));
    pForm->addRow(tr("&Algorithmus:"), m_pAlgorithm);
    m_pAddress = new QLineEdit(HexText(proposal.nAddress), this);
    pForm->addRow(tr("A&dresse (hex):"), m_pAddress);
    m_pFrom = new QLineEdit(HexText(proposal.checksum ? proposal.checksum->nFrom : 0), this);
    pForm->addRow(tr("Bereich &von (hex):"), m_pFrom);
    m_pTo = new QLineEdit(HexText(proposal.checksum ? proposal.checksum->nTo : 0), this);
    pForm->addRow(tr("Bereich &bis (hex):"), m_pTo);
    m_pSize = new QComboBox(this);
    for (const int nSize : {1, 2, 4})
        m_pSize->addItem(QString::number(nSize), nSize);
    m_pSize->setCurrentText(QString::number(proposal.nBytes));
    pForm->addRow(tr("&Größe (Bytes):"), m_pSize);
    m_pOrder = new QComboBox(this);
    m_pOrder->addItems({tr("Little Endian"), tr("Big Endian")});
    m_pOrder->setCurrentIndex(proposal.bLittleEndian ? 0 : 1);
    pForm->addRow(tr("Byte&reihenfolge:"), m_pOrder);
    // A new algorithm brings the size its value needs.
    connect(m_pAlgorithm, &QComboBox::currentTextChanged, this, [this](const QString& strName) {
        if (const auto algorithm = CChecksumAlgorithm::FromName(strName.toStdString()))
            m_pSize->setCurrentText(QString::number(algorithm->ValueBytes()));
    });
    m_pProblem = new QLabel(this);
    m_pProblem->setTextFormat(Qt::PlainText);
    m_pProblem->setWordWrap(true);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(pButtons, &QDialogButtonBox::accepted, this, &CChecksumDeclareDlg::Accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pProblem);
    pLayout->addWidget(pButtons);
}

void CChecksumDeclareDlg::Accept() {
    const auto algorithm = CChecksumAlgorithm::FromName(m_pAlgorithm->currentText().toStdString());
    const auto address = ReadHex(*m_pAddress);
    const auto from = ReadHex(*m_pFrom);
    const auto to = ReadHex(*m_pTo);
    QString strProblem;
    if (m_pName->text().trimmed().isEmpty())
        strProblem = tr("Die Prüfsumme braucht einen Namen.");
    else if (!address || !from || !to)
        strProblem = tr("Adresse und Bereich sind hexadezimale Adressen von 0000 bis "
                        "0FFF.");
    CLayoutEntry entry;
    if (strProblem.isEmpty() && algorithm) {
        entry.strName = m_pName->text().trimmed().toStdString();
        entry.nAddress = *address;
        entry.nBytes = m_pSize->currentData().toUInt();
        entry.bLittleEndian = m_pOrder->currentIndex() == 0;
        entry.kind = LayoutKind::Checksum;
        entry.checksum = CLayoutChecksum{*algorithm, algorithm->Name(), *from, *to};
        if (const auto problem = ChecksumDeclarationProblem(*algorithm, ChecksumPlaceOf(entry),
                                                            ChecksumRangeOf(entry), m_nImageBytes))
            strProblem = QString::fromStdString(*problem);
    }
    if (!strProblem.isEmpty()) {
        // Said where the user looks and where a screen reader hears it.
        m_pProblem->setText(VisibleText(strProblem));
        m_pProblem->setAccessibleName(VisibleText(strProblem));
        return;
    }
    m_declared = entry;
    accept();
}
