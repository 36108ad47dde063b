/*
 * Checks the printed sheet in two ways: through the print and preview commands, whose PDF output
 * is turned back into text by pdftotext, and through the HTML that CPrintSheet builds directly.
 * The fixture opens one sample file and names variables in its document, and the tests look for
 * those names and the values decoded at their addresses. Dialog answers are queued before a
 * command is triggered, since the command consumes them while it runs.
 */
#include <algorithm>
#include <cstring>

#include <QFileInfo>
#include <QProcess>

#include "AppTestSupport.h"
#include "app/CDocManager.h"
#include "app/CPrintSheet.h"
#include "document/CQuarnelstoneDoc.h"
#include "view/CQuarnelstoneView.h"

namespace {

// The text of a PDF file as poppler reads it, or empty when it cannot.
QString PdfText(const QString& strPdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), strPdf, QStringLiteral("-")});
    // A tool that cannot start, runs longer than 60 seconds or exits with an error gives an empty
    // string, so callers see a failed check rather than partial text.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The descriptor comes in by value, so filling in its name leaves the caller's copy alone and one
// descriptor can serve many addresses.
void Name(CQuarnelstoneDoc& document, std::size_t nAddress, VariableDescriptor descriptor,
          const char* pszName) {
    // The names here are shorter than the field, so it stays NUL-ended.
    std::memcpy(descriptor.szName, pszName,
                std::min(std::strlen(pszName), sizeof descriptor.szName - 1));
    document.SetVariable(static_cast<std::uint32_t>(nAddress), descriptor);
}

// A document with named variables, enough of them for more than one page.
class PrintTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("kalibrierung.hex"), kSampleHex)}));
        m_pDocument = Frame().ActiveDocument();
        ASSERT_NE(m_pDocument, nullptr);
        Name(*m_pDocument, 0x04, {2, 0, 1, {}}, "BaudRate");
        Name(*m_pDocument, 0x10, {1, 1, 0, {}}, "Gain");
        // Fills 0x100 to 0x177 with names made from the hexadecimal address, Feld100 to Feld177.
        // Feld163 is thus the hundredth of them, which the print test expects to find on the
        // sheet.
        for (std::size_t nAddress = 0x100; nAddress < 0x100 + 120; ++nAddress)
            Name(*m_pDocument, nAddress, kBuiltInDescriptor,
                 QStringLiteral("Feld%1").arg(nAddress, 3, 16).toLatin1().constData());
    }

    // Set by SetUp and borrowed from the running application; the fixture never deletes it.
    CQuarnelstoneDoc* m_pDocument = nullptr;
};

} // namespace

TEST_F(PrintTest, PrintsTheSheetToAPdfFileWithNamesValuesAndPageNumbers) {
    const QString strPdf = m_dir.filePath(QStringLiteral("blatt.pdf"));
    m_dialogs.m_printAnswers.push_back(strPdf);
    ASSERT_TRUE(Action(CommandId::kFilePrint)->isEnabled());
    Trigger(CommandId::kFilePrint);

    const QString strText = PdfText(strPdf);
    ASSERT_FALSE(strText.isEmpty()) << "no text read from " << strPdf.toStdString();
    // BaudRate at 0x04 covers the bytes 04 05 06 07, which read high byte first give 0x04050607,
    // or 67438087. Gain at 0x10 covers 10 11, which read low byte first give 0x1110, or 4368. The
    // hexadecimal column drops the leading zero, hence 4050607.
    for (const char* pszExpected :
         {"kalibrierung.hex", "Startadresse", "Größe", "32 Bytes", "Bytes je Zeile",
          ":10000000000102030405060708090A0B0C0D0E0F78", "BaudRate", "67438087", "4050607",
          "Big Endian", "32 Bit", "Gain", "4368", "1110", "Little Endian", "Feld163", "Seite 1 von",
          "Seite 2 von"})
        EXPECT_TRUE(strText.contains(QString::fromUtf8(pszExpected))) << pszExpected;
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
}

TEST_F(PrintTest, PreviewPaintsTheSameSheet) {
    const QString strPdf = m_dir.filePath(QStringLiteral("vorschau.pdf"));
    m_dialogs.m_previewAnswers.push_back(strPdf);
    ASSERT_TRUE(Action(CommandId::kFilePrintPreview)->isEnabled());
    Trigger(CommandId::kFilePrintPreview);
    EXPECT_TRUE(PdfText(strPdf).contains(QStringLiteral("BaudRate")));
}

TEST_F(PrintTest, CancelPrintsNothingAndAnUnwritableFileIsReported) {
    // An empty path plays the part of a cancelled dialog, which must not be reported as an error.
    m_dialogs.m_printAnswers.push_back(QString());
    Trigger(CommandId::kFilePrint);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());

    // The test never creates the folder fehlt, so the PDF cannot be written there. The cancelled
    // run left no error behind, so the single entry checked below belongs to this attempt.
    m_dialogs.m_printAnswers.push_back(m_dir.filePath(QStringLiteral("fehlt/blatt.pdf")));
    Trigger(CommandId::kFilePrint);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("fehlt/blatt.pdf")));
}

namespace {

TEST_F(PrintTest, TheSheetNamesLayoutVariablesByTheirFullNamesKindsAndValues) {
    CLayoutEntry mode;
    mode.strName = "settings.operatingMode";
    // Same address as the fixture's Gain, so the sheet has to join the layout's name with the
    // stored one.
    mode.nAddress = 0x10;
    mode.nBytes = 2;
    mode.kind = LayoutKind::Enum;
    mode.enumerators = {{"MODE_OFF", 0}, {"MODE_AUTO", 0x1110}};
    CLayout layout;
    layout.entries.push_back(mode);
    // Passing the current format table back keeps the stored names; BaudRate, which the layout
    // does not cover, must still be listed.
    m_pDocument->SetFormatTableAndLayout(m_pDocument->FormatTable(), layout);
    const QString strHtml =
        CPrintSheet(*m_pDocument, QStringLiteral("kalibrierung.hex"), QString(), QDateTime())
            .Html();
    // Bytes 0x10 0x11 read as the enumerator MODE_AUTO; the stored name stands beside it.
    EXPECT_TRUE(strHtml.contains(QStringLiteral("settings.operatingMode<br>(Gain)")))
        << strHtml.toStdString();
    // The angle brackets pin the element's whole text, so a number printed beside the enumerator
    // would fail here.
    EXPECT_TRUE(strHtml.contains(QStringLiteral(">MODE_AUTO<"))) << strHtml.toStdString();
    EXPECT_TRUE(strHtml.contains(QStringLiteral("<td>enum</td>"))) << strHtml.toStdString();
    EXPECT_TRUE(strHtml.contains(QStringLiteral("BaudRate"))) << strHtml.toStdString();
}

TEST_F(PrintTest, TheHeaderNamesTheEepromWindowOfAWholeFirmwareFile) {
    // Builds a new sheet on each call, so the second check sees the window base set in between.
    const auto html = [&] {
        return CPrintSheet(*m_pDocument, QStringLiteral("kalibrierung.hex"), QString(), QDateTime())
            .Html();
    };
    EXPECT_FALSE(html().contains(QStringLiteral("EEPROM-Fenster"))) << "an image by itself";
    // 0x810000 is 129 * 65536 = 8454144, the decimal figure expected in the header.
    m_pDocument->SetWindowBase(0x810000);
    EXPECT_TRUE(html().contains(
        QStringLiteral("EEPROM-Fenster:</td><td>ab 8454144 (hex 810000) der Firmware-Datei")))
        << html().toStdString();
    m_pDocument->SetWindowBase(std::nullopt);
}

} // namespace
