/*
 * Offers a set of radio buttons for picking a window of the file and turns the checked one into a
 * CEepromWindowChoice. The button ids carry the meaning: an id from 0 up is an index into the
 * dialog's own copy of the offers, while two negative ids stand for the typed address and for the
 * image as read. Toggling a button or editing the address runs UpdateState, which asks Choice()
 * whether the present state gives a result and enables OK accordingly.
 */
#include "app/CEepromWindowDlg.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/VariableDescriptor.h"
#include "rows/ShownText.h"

namespace {

// Button ids after the offers' indices.
constexpr int kCustomId = -2;
// Both ids stay clear of -1, which QButtonGroup uses itself: addButton takes it as a request to
// assign an id, and checkedId() returns it when nothing is checked.
constexpr int kAsReadId = -3;

// Four digits are a minimum, not a limit: 0 becomes 0x0000 and 0x810000 keeps its six digits. Only
// the digits are upper-cased, since the prefix is put on afterwards.
QString AddressText(std::uint32_t nAddress) {
    return QStringLiteral("0x") +
           QString::number(nAddress, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString OfferText(const CEepromWindowOffer& offer) {
    QString strPlace;
    switch (offer.kind) {
    case EepromWindowKind::kAvr:
        strPlace = QStringLiteral("AVR-EEPROM");
        break;
    case EepromWindowKind::kPic18:
        strPlace = QStringLiteral("PIC18-EEPROM");
        break;
    case EepromWindowKind::kLowestData:
        strPlace =
            QCoreApplication::translate("CEepromWindowDlg", "Ab der niedrigsten Datenadresse");
        break;
    }
    // The end address is inclusive, hence the minus one: 4096 bytes from 0x810000 would end at
    // 0x810FFF. The three texts are filled in one pass, and the byte count then takes the
    // remaining marker.
    return QCoreApplication::translate("CEepromWindowDlg", "%1: %2 bis %3 (%4 Datenbytes)")
        .arg(strPlace, AddressText(offer.nBase), AddressText(offer.nBase + kEepromBytes - 1))
        .arg(offer.nBytes);
}

} // namespace

CEepromWindowDlg::CEepromWindowDlg(const QString& strFileName,
                                   const std::vector<CEepromWindowOffer>& offers, QWidget* pParent)
    : QDialog(pParent), m_offers(offers) {
    setObjectName(QStringLiteral("EepromWindowDlg"));
    setWindowTitle(QCoreApplication::translate("CEepromWindowDlg", "EEPROM-Fenster wählen"));
    auto* pLayout = new QVBoxLayout(this);
    auto* pIntro =
        new QLabel(QCoreApplication::translate(
                       "CEepromWindowDlg",
                       "„%1“ ist eine ganze Firmware: sie hat Daten außerhalb von 0x0000 bis "
                       "0x0FFF. Welche %2 Bytes sollen bearbeitet werden? Beim Speichern bleibt "
                       "alles außerhalb des Fensters, wie es ist.")
                       .arg(VisibleText(strFileName))
                       .arg(kEepromBytes),
                   this);
    // The text contains a file name; plain format keeps a name that looks like markup from being
    // rendered.
    pIntro->setTextFormat(Qt::PlainText);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);

    m_pChoices = new QButtonGroup(this);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        auto* pRadio = new QRadioButton(OfferText(offers[i]), this);
        pRadio->setObjectName(QStringLiteral("Offer%1").arg(i));
        // The id must equal the index in m_offers, because Choice() uses it to look the offer up.
        m_pChoices->addButton(pRadio, static_cast<int>(i));
        pLayout->addWidget(pRadio);
    }
    auto* pCustom = new QRadioButton(
        QCoreApplication::translate("CEepromWindowDlg", "Ab dieser Adresse:"), this);
    pCustom->setObjectName(QStringLiteral("CustomWindow"));
    m_pChoices->addButton(pCustom, kCustomId);
    pLayout->addWidget(pCustom);
    m_pCustomAddress = new QLineEdit(this);
    m_pCustomAddress->setObjectName(QStringLiteral("CustomAddress"));
    m_pCustomAddress->setPlaceholderText(
        QCoreApplication::translate("CEepromWindowDlg", "z. B. 0x810000"));
    pLayout->addWidget(m_pCustomAddress);
    m_pCustomHint = new QLabel(this);
    m_pCustomHint->setTextFormat(Qt::PlainText);
    pLayout->addWidget(m_pCustomHint);
    auto* pAsRead = new QRadioButton(
        QCoreApplication::translate(
            "CEepromWindowDlg",
            "Das Abbild wie bisher: 16-Bit-Adressen, erweiterte Adressen übergangen"),
        this);
    pAsRead->setObjectName(QStringLiteral("AsRead"));
    m_pChoices->addButton(pAsRead, kAsReadId);
    pLayout->addWidget(pAsRead);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("CEepromWindowDlg", "Abbrechen"));
    m_pOk = pButtons->button(QDialogButtonBox::Ok);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    (offers.empty() ? static_cast<QAbstractButton*>(pAsRead) : m_pChoices->button(0))
        ->setChecked(true);
    // Connected only after the initial button is checked, so the first state is set by the one
    // UpdateState call at the end, when all widgets exist.
    connect(m_pChoices, &QButtonGroup::idToggled, this, [this] { UpdateState(); });
    // Typing an address also selects its radio button. If that button is already checked,
    // setChecked emits nothing, so UpdateState is called here as well to test each further edit.
    connect(m_pCustomAddress, &QLineEdit::textChanged, this, [this, pCustom] {
        pCustom->setChecked(true);
        UpdateState();
    });
    UpdateState();
}

std::optional<std::uint32_t> CEepromWindowDlg::ParseWindowAddress(const QString& strText) {
    bool bOk = false;
    // Base 0 follows the C prefixes: "0x810000" is hexadecimal, a plain "810000" is decimal and
    // gives 0xC5C10. Parsing into 64 bits lets a value beyond 32 bits be rejected below instead of
    // being cut off by the cast.
    const qulonglong nValue = strText.trimmed().toULongLong(&bOk, 0);
    if (!bOk || nValue > 0xFFFFFFFFull || !IsEepromWindowBase(static_cast<std::uint32_t>(nValue)))
        return std::nullopt;
    return static_cast<std::uint32_t>(nValue);
}

// An empty result means that OK must stay disabled; a default-constructed choice means the image
// as read. The last line may index without a check because the group is exclusive and the
// constructor checks a button, so the id there is an offer's index.
std::optional<CEepromWindowChoice> CEepromWindowDlg::Choice() const {
    const int nId = m_pChoices->checkedId();
    if (nId == kAsReadId)
        return CEepromWindowChoice{};
    if (nId == kCustomId) {
        const std::optional<std::uint32_t> base = ParseWindowAddress(m_pCustomAddress->text());
        if (!base)
            return std::nullopt;
        return CEepromWindowChoice{*base};
    }
    return CEepromWindowChoice{m_offers[static_cast<std::size_t>(nId)].nBase};
}

void CEepromWindowDlg::UpdateState() {
    const bool bCustom = m_pChoices->checkedId() == kCustomId;
    const bool bValid = Choice().has_value();
    // The hint appears only while the typed address is the chosen option and is not valid; in the
    // other cases the empty string clears it.
    m_pCustomHint->setText(
        bCustom && !bValid
            ? QCoreApplication::translate("CEepromWindowDlg",
                                          "Eine Adresse wie 0x810000; die %1 Bytes ab ihr "
                                          "dürfen keine 64-KiB-Grenze überschreiten "
                                          "(die letzten vier Ziffern höchstens F000).")
                  .arg(kEepromBytes)
            : QString());
    m_pOk->setEnabled(bValid);
}
