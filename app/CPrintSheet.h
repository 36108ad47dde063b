#pragma once

#include <QDateTime>
#include <QString>

class CQuarnelstoneDoc;
class QPagedPaintDevice;
class QTextDocument;

// The printed sheet of a document: its file and the date, the writer settings, the HEX
// text and the table of every named variable with its value, on as many pages as it
// takes, each with a header line and its page number.
class CPrintSheet {
public:
    // strTitle: the document's name as its window shows it; strPath: its file, or empty.
    CPrintSheet(const CQuarnelstoneDoc& document, QString strTitle, QString strPath,
                QDateTime printed);

    // The sheet's body as rich text, before it is cut into pages.
    QString Html() const { return m_strHtml; }

    // Paints every page on the device. False when painting cannot begin, as with a PDF
    // file that cannot be written.
    bool Print(QPagedPaintDevice& device);
    // Pages of the last print.
    int PageCount() const { return m_nPageCount; }

private:
    QString m_strTitle;
    QDateTime m_printed;
    QString m_strHtml;
    int m_nPageCount = 0;
};
