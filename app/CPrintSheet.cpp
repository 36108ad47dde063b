#include "app/CPrintSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include "codec/VariableListing.h"
#include "document/CQuarnelstoneDoc.h"
#include "rows/ShownText.h"

namespace {

constexpr int kBodyPointSize = 9;
constexpr int kHeaderPointSize = 8;
// Room between the header line and the body, and between the body and the page number,
// in the header font's line heights.
constexpr double kHeaderGapLines = 1.0;

// Dates as the sheet prints them, whatever the locale.
QString DateText(const QDateTime& time) {
    return time.toString(QCoreApplication::translate("CPrintSheet", "dd.MM.yyyy HH:mm"));
}

// Outside text as the sheet's markup carries it: every character visible, none a tag.
QString Escaped(const QString& strText) {
    return VisibleText(strText).toHtmlEscaped();
}

QString Escaped(const std::string& strUtf8) {
    return Escaped(QString::fromStdString(strUtf8));
}

QString SettingsTable(const CQuarnelstoneDoc& document, const QString& strPath) {
    QString strFile = QCoreApplication::translate("CPrintSheet", "(noch nicht gespeichert)");
    QString strFileTime;
    if (!strPath.isEmpty()) {
        strFile = Escaped(strPath);
        const QFileInfo info(strPath);
        if (info.exists())
            strFileTime = DateText(info.lastModified());
    }
    const auto row = [](const QString& strLabel, const QString& strValue) {
        return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(strLabel, strValue);
    };
    const auto hex = [](std::uint32_t nValue) {
        return QString::number(nValue, 16).rightJustified(4, u'0').toUpper();
    };
    const std::uint32_t nStart = document.StartAddress();
    const auto nSize = static_cast<std::uint32_t>(document.ImageSize());
    QString strRows = row(QCoreApplication::translate("CPrintSheet", "Datei:"), strFile);
    if (!strFileTime.isEmpty())
        strRows += row(QCoreApplication::translate("CPrintSheet", "Stand der Datei:"), strFileTime);
    // An image taken from a whole firmware file is its EEPROM window, which lies at an
    // address of its own there.
    if (const std::optional<std::uint32_t> base = document.WindowBase())
        strRows +=
            row(QCoreApplication::translate("CPrintSheet", "EEPROM-Fenster:"),
                QCoreApplication::translate("CPrintSheet", "ab %1 (hex %2) der Firmware-Datei")
                    .arg(*base)
                    .arg(hex(*base)));
    strRows +=
        row(QCoreApplication::translate("CPrintSheet", "Startadresse:"),
            QCoreApplication::translate("CPrintSheet", "%1 (hex %2)").arg(nStart).arg(hex(nStart)));
    strRows += row(
        QCoreApplication::translate("CPrintSheet", "Größe:"),
        QCoreApplication::translate("CPrintSheet", "%1 Bytes (hex %2)").arg(nSize).arg(hex(nSize)));
    const int nExponent = document.RecordLengthExponent();
    strRows += row(QCoreApplication::translate("CPrintSheet", "Bytes je Zeile:"),
                   nExponent >= 0 && nExponent < 31 ? QString::number(1 << nExponent)
                                                    : QString::number(nExponent));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">%1</table>").arg(strRows);
}

QString VariableTable(const CQuarnelstoneDoc& document) {
    const std::vector<ListedVariable> variables = ListNamedVariables(
        document.Variables(), document.FormatTable(), ConstVariableBytes(document.Image()));
    if (variables.empty())
        return QCoreApplication::translate("CPrintSheet", "<p>Keine benannten Variablen.</p>");
    QString strHtml = QCoreApplication::translate(
        "CPrintSheet", "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
                       "<thead><tr><th>Adresse</th><th>Name</th><th>Typ</th><th>Vorzeichen</th>"
                       "<th>Byte-Reihenfolge</th><th>Wert dez</th><th>Wert hex</th></tr></thead>");
    for (const ListedVariable& variable : variables) {
        // A variable the firmware describes is printed as the rows show it: its full
        // name, with the stored one beside it, its kind and its value as the layout
        // reads it.
        QString strName = Escaped(variable.strName);
        if (!variable.strStoredName.empty())
            strName = QStringLiteral("%1<br>(%2)").arg(strName, Escaped(variable.strStoredName));
        strHtml += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td>"
                                  "<td align=\"right\">%6</td><td align=\"right\">%7</td></tr>")
                       .arg(Escaped(variable.strAddress), strName, Escaped(variable.strType),
                            Escaped(variable.strSigned), Escaped(variable.strByteOrder),
                            Escaped(variable.strDecimal), Escaped(variable.strHex));
    }
    return strHtml + QStringLiteral("</table>");
}

} // namespace

CPrintSheet::CPrintSheet(const CQuarnelstoneDoc& document, QString strTitle, QString strPath,
                         QDateTime printed)
    : m_strTitle(std::move(strTitle)), m_printed(std::move(printed)) {
    // The HEX lines have no blanks; pre-wrap breaks a long record at the page edge.
    m_strHtml =
        QCoreApplication::translate("CPrintSheet", "<h2>%1</h2>%2<h3>HEX-Text</h3>"
                                                   "<pre style=\"white-space: pre-wrap\">%3</pre>"
                                                   "<h3>Variablen</h3>%4")
            .arg(Escaped(m_strTitle), SettingsTable(document, strPath),
                 QString::fromStdString(document.HexText()).remove(u'\r').trimmed().toHtmlEscaped(),
                 VariableTable(document));
}

bool CPrintSheet::Print(QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX()).toRectF();
    const QRectF pageArea(0, 0, page.width(), page.height());

    QFont headerFont(QStringLiteral("DejaVu Sans"), kHeaderPointSize);
    const QFontMetricsF headerMetrics(headerFont, &device);
    const double headerHeight = headerMetrics.height() * (1 + kHeaderGapLines);

    QTextDocument sheet;
    sheet.documentLayout()->setPaintDevice(&device);
    QFont bodyFont(QStringLiteral("DejaVu Sans"), kBodyPointSize);
    sheet.setDefaultFont(bodyFont);
    sheet.setDefaultStyleSheet(
        QStringLiteral("pre { font-family: 'DejaVu Sans Mono', monospace; }"));
    sheet.setHtml(m_strHtml);
    const QSizeF body(page.width(), page.height() - 2 * headerHeight);
    sheet.setPageSize(body);
    m_nPageCount = sheet.pageCount();

    const QString strHeaderRight =
        QCoreApplication::translate("CPrintSheet", "Gedruckt am %1").arg(DateText(m_printed));
    for (int nPage = 0; nPage < m_nPageCount; ++nPage) {
        if (nPage > 0)
            device.newPage();
        painter.save();
        painter.setFont(headerFont);
        painter.drawText(pageArea, Qt::AlignLeft | Qt::AlignTop, VisibleText(m_strTitle));
        painter.drawText(pageArea, Qt::AlignRight | Qt::AlignTop, strHeaderRight);
        const double lineY = headerMetrics.height() * 1.25;
        painter.drawLine(QPointF(0, lineY), QPointF(page.width(), lineY));
        painter.drawText(pageArea, Qt::AlignHCenter | Qt::AlignBottom,
                         QCoreApplication::translate("CPrintSheet", "Seite %1 von %2")
                             .arg(nPage + 1)
                             .arg(m_nPageCount));
        painter.restore();

        painter.save();
        painter.translate(0, headerHeight - nPage * body.height());
        sheet.drawContents(&painter, QRectF(0, nPage * body.height(), body.width(), body.height()));
        painter.restore();
    }
    return painter.end();
}
