#include "app/CMigrationDlg.h"

#include <array>

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "firmware/FirmwareMigration.h"
#include "platform/Translation.h"
#include "rows/ShownText.h"

namespace {

// A cell holds a name or a value; one of megabytes is cut before the table lays it out.
constexpr qsizetype kLongestCell = 500;

QString Shown(const std::string& strText) {
    return VisibleText(ShortenedText(QString::fromStdString(strText), kLongestCell));
}

QString FateText(const CMigrationLine& line) {
    const QString strFate = QString::fromUtf8(Tr(MigrationFateText(line.fate)));
    return line.bForced ? CMigrationDlg::tr("%1 (erzwungen)").arg(strFate) : strFate;
}

QLabel* PlainLabel(const QString& strText, QWidget* pParent) {
    auto* pLabel = new QLabel(strText, pParent);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setWordWrap(true);
    pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return pLabel;
}

// "übernommen: 12, umgewandelt: 1, ...", in the report's order.
QString CountsText(const CMigration& migration) {
    constexpr std::array kOrder = {MigrationFate::Refused, MigrationFate::Carried,
                                   MigrationFate::Converted, MigrationFate::Defaulted,
                                   MigrationFate::Dropped};
    QStringList counts;
    for (const MigrationFate fate : kOrder) {
        qsizetype nCount = 0;
        for (const CMigrationLine& line : migration.lines)
            nCount += line.fate == fate ? 1 : 0;
        if (nCount != 0)
            counts.append(CMigrationDlg::tr("%1: %2")
                              .arg(QString::fromUtf8(Tr(MigrationFateText(fate))))
                              .arg(nCount));
    }
    return counts.isEmpty() ? CMigrationDlg::tr("Keine Variablen.") : counts.join(u", ");
}

} // namespace

QStringList CMigrationDlg::ColumnHeaders() {
    return {tr("Ergebnis"), tr("Name"),     tr("Alter Name"),
            tr("Wert alt"), tr("Wert neu"), tr("Hinweis")};
}

CMigrationDlg::CMigrationDlg(const CUserDialogs::MigrationOffer& offer, QWidget* pParent)
    : QDialog(pParent) {
    setObjectName(QStringLiteral("MigrationDlg"));
    setWindowTitle(tr("Auf neue Firmware übertragen"));
    const CMigration& migration = *offer.pMigration;
    const bool bRefused = migration.IsRefused();
    auto* pLayout = new QVBoxLayout(this);

    auto* pFirmware = PlainLabel(tr("Neue Firmware: %1").arg(VisibleText(offer.strFirmware)), this);
    pFirmware->setObjectName(QStringLiteral("MigrationFirmware"));
    pLayout->addWidget(pFirmware);
    auto* pFactory =
        PlainLabel(offer.strFactoryImage.isEmpty()
                       ? tr("Werksabbild: keins; was die bisherige Firmware nicht hatte, bleibt "
                            "ungeschrieben (0xFF).")
                       : tr("Werksabbild: %1").arg(VisibleText(offer.strFactoryImage)),
                   this);
    pFactory->setObjectName(QStringLiteral("MigrationFactoryImage"));
    pLayout->addWidget(pFactory);
    for (const QString& strNote : offer.notes)
        pLayout->addWidget(PlainLabel(VisibleText(strNote), this));

    auto* pVerdict = PlainLabel(
        bRefused ? tr("Nicht jeder Wert lässt sich übertragen (siehe „abgelehnt“): so wird "
                      "nichts übertragen, das Dokument bleibt, wie es ist. „Trotzdem "
                      "übertragen“ gibt den abgelehnten Variablen die Vorgabe der neuen "
                      "Firmware.")
                 : tr("Noch ist nichts geändert. „Übertragen“ macht das Dokument zum Abbild "
                      "der neuen Firmware, mit ihrem Format und Layout; Rückgängig nimmt alles "
                      "in einem Schritt zurück."),
        this);
    pVerdict->setObjectName(QStringLiteral("MigrationVerdict"));
    if (bRefused) {
        QFont bold = pVerdict->font();
        bold.setBold(true);
        pVerdict->setFont(bold);
    }
    pLayout->addWidget(pVerdict);
    auto* pCounts = PlainLabel(CountsText(migration), this);
    pCounts->setObjectName(QStringLiteral("MigrationCounts"));
    pLayout->addWidget(pCounts);

    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("MigrationReport"));
    m_pTable->setAccessibleName(tr("Bericht: jede Variable mit altem und neuem Wert"));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setWordWrap(false);
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    FillTable(migration);
    pLayout->addWidget(m_pTable, 1);

    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pFactoryButton =
        pButtons->addButton(tr("&Werksabbild wählen..."), QDialogButtonBox::ActionRole);
    pFactoryButton->setObjectName(QStringLiteral("ChooseFactoryImage"));
    connect(pFactoryButton, &QPushButton::clicked, this,
            [this] { Finish(CUserDialogs::MigrationAnswer::kChooseFactoryImage); });
    if (bRefused) {
        QPushButton* pForce =
            pButtons->addButton(tr("&Trotzdem übertragen"), QDialogButtonBox::ActionRole);
        pForce->setObjectName(QStringLiteral("ForceMigration"));
        pForce->setAutoDefault(false);
        connect(pForce, &QPushButton::clicked, this,
                [this] { Finish(CUserDialogs::MigrationAnswer::kForce); });
        QPushButton* pClose = pButtons->addButton(QDialogButtonBox::Close);
        pClose->setText(tr("Schließen"));
        pClose->setObjectName(QStringLiteral("CloseMigration"));
        pClose->setDefault(true);
    } else {
        QPushButton* pCarry = pButtons->addButton(tr("Ü&bertragen"), QDialogButtonBox::AcceptRole);
        pCarry->setObjectName(QStringLiteral("CarryOver"));
        pCarry->setDefault(true);
        connect(pCarry, &QPushButton::clicked, this,
                [this] { Finish(CUserDialogs::MigrationAnswer::kCarryOver); });
        QPushButton* pCancel = pButtons->addButton(QDialogButtonBox::Cancel);
        pCancel->setText(tr("Abbrechen"));
        pCancel->setObjectName(QStringLiteral("CancelMigration"));
    }
    // A button's text is its name for a screen reader; the factory image button is
    // not the default, so that Return never leaves the report for a file dialog.
    pFactoryButton->setAutoDefault(false);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    m_pTable->setFocus();
    resize(900, 520);
}

void CMigrationDlg::FillTable(const CMigration& migration) {
    const std::vector<const CMigrationLine*> lines = LinesInReportOrder(migration);
    const QStringList headers = ColumnHeaders();
    m_pTable->setColumnCount(static_cast<int>(headers.size()));
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CMigrationLine& line = *lines[i];
        const std::array cells = {FateText(line),          Shown(line.strNewName),
                                  Shown(line.strOldName),  Shown(line.strOldValue),
                                  Shown(line.strNewValue), Shown(line.strNote)};
        for (std::size_t nColumn = 0; nColumn < cells.size(); ++nColumn) {
            // A table item shows its text as it is: never rich text.
            auto* pItem = new QTableWidgetItem(cells[nColumn]);
            pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_pTable->setItem(static_cast<int>(i), static_cast<int>(nColumn), pItem);
        }
    }
    m_pTable->resizeColumnsToContents();
    if (!lines.empty())
        m_pTable->setCurrentCell(0, 0);
}

void CMigrationDlg::Finish(CUserDialogs::MigrationAnswer answer) {
    m_answer = answer;
    accept();
}
