/*
 * Runs the firmware migration command through the application and checks its report dialog on its
 * own. In the command tests a fixture copies the example files to a temporary directory and opens
 * the calibration image. A test then writes or picks a new format, queues answers for the file and
 * report dialogs, and triggers the command. The queues must be filled before the trigger, because
 * the command takes its answers from them while it runs. Afterwards the tests read the recorded
 * errors and reports and compare the document with a snapshot taken beforehand. The dialog tests
 * build a small migration by hand and click the real buttons.
 */
#include <filesystem>

#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include "AppTestSupport.h"
#include "app/CMigrationDlg.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/DocumentChecksums.h"
#include "firmware/FirmwareMigration.h"
#include "res/CommandIds.h"

namespace {

// A name from a layout that would draw and load a file if it were taken for markup.
constexpr char kHostileName[] = "<b>fett</b><img src=\"/dev/zero\">";

// Assembles the value from the highest address down, so that the byte at nAddress ends up in the
// lowest eight bits. With 42 at 0x48 and 0 at 0x49, two bytes give (0 << 8) | 42 = 42. Eight bytes
// is the most the result can hold; with more, the upper ones are shifted out.
std::uint64_t LittleEndian(const CEepromImage& image, std::uint32_t nAddress, int nBytes) {
    std::uint64_t nValue = 0;
    // The index has to be signed: an unsigned one would never fall below zero and the loop would
    // not end.
    for (int i = nBytes - 1; i >= 0; --i)
        nValue = (nValue << 8) | image[nAddress + static_cast<std::uint32_t>(i)];
    return nValue;
}

// What the document holds, for before and after: undo must give back all of it.
struct CDocumentContent {
    CEepromImage image;
    CFormatTable table;
    CLayout layout;
    WriterSettings settings;
    // Compares member by member, so a field added here joins every before-and-after check by
    // itself, provided its type has an operator==. Modified flags and the format's path are not
    // part of the content; tests that care about them ask the document.
    bool operator==(const CDocumentContent&) const = default;
};

// The braces fill the struct by position, so the order here must follow the order of its members.
// Take the snapshot before the command is triggered, or there is nothing to compare against.
CDocumentContent ContentOf(const CQuarnelstoneDoc& document) {
    return {document.Image(), document.FormatTable(), document.Layout(),
            document.GetWriterSettings()};
}

// The example calibration block open with its format and layout, and the next firmware
// version's format beside it: made from the example's layout in the test, as a firmware
// update changes it.
class MigrationCommandTest : public AppTest {
protected:
    // Each test works on copies, since it writes further files beside them. copy_file throws when
    // a source is missing or the target already exists, which fails the test at once. A failed
    // ASSERT here also keeps the test body from running, so the tests can rely on an active
    // document.
    void SetUp() override {
        for (const char* pszName :
             {"calibration.hex", "calibration.HexFormat", "calibration.HexLayout",
              "sensor-firmware.elf", "calibration-v2.HexFormat", "calibration-v2.HexLayout",
              "factory-v2.hex", "factory.hex"})
            std::filesystem::copy_file(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/" + pszName,
                                       m_dir.filePath(QString::fromLatin1(pszName)).toStdString());
        ASSERT_TRUE(StartApp({m_dir.filePath(QStringLiteral("calibration.hex"))}));
        ASSERT_NE(Frame().ActiveDocument(), nullptr);
    }

    // Asks the frame anew on each call, so it follows the active document when that changes. It
    // must not be called once the last document is closed, as it dereferences the pointer
    // unchecked.
    CQuarnelstoneDoc& Document() { return *Frame().ActiveDocument(); }

    // v2: the serial number renamed (with "formerly"), the run counter moved and widened
    // to 64 bits, calFlags dropped, a boot counter added; change may change more.
    QString WriteNextFirmware(const QString& strName,
                              const std::function<void(QJsonArray&)>& change = {}) {
        QFile file(m_dir.filePath(QStringLiteral("calibration.HexLayout")));
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        QJsonArray variables;
        for (const QJsonValue value : root.value(QStringLiteral("variables")).toArray()) {
            QJsonObject variable = value.toObject();
            const QString strVariable = variable.value(QStringLiteral("name")).toString();
            // Leaving the entry out of the new array is all it takes to drop a variable; its value
            // then has no place to go and the report lists it as Dropped.
            if (strVariable == QStringLiteral("calFlags"))
                continue;
            if (strVariable == QStringLiteral("calibration.serialNo")) {
                variable[QStringLiteral("name")] = QStringLiteral("calibration.serialNumber");
                // The former names are a list. Without this entry nothing in the new layout would
                // tie the value to its old name, and the test expects the report to show both
                // names on one line.
                variable[QStringLiteral("formerly")] =
                    QJsonArray{QStringLiteral("calibration.serialNo")};
            }
            if (strVariable == QStringLiteral("runCounter")) {
                // The counter leaves its four bytes at 0x0010 and takes 0x0040 to 0x0047. The boot
                // counter added below starts right after it at 0x0048 and ends at 0x0049, which
                // makes 0x4A the size of an image that ends with the last variable.
                variable[QStringLiteral("address")] = QStringLiteral("0x0040");
                variable[QStringLiteral("size")] = 8;
            }
            variables.append(variable);
        }
        variables.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("bootCount")},
                                     {QStringLiteral("address"), QStringLiteral("0x0048")},
                                     {QStringLiteral("size"), 2},
                                     {QStringLiteral("byteOrder"), QStringLiteral("little")},
                                     {QStringLiteral("kind"), QStringLiteral("uint")}});
        // An empty std::function must not be called, hence the test. The callback comes after the
        // standard changes, so it sees the new names and the added variable and can alter those
        // too.
        if (change)
            change(variables);
        root[QStringLiteral("variables")] = variables;
        WriteFile(strName + QStringLiteral(".HexLayout"), QJsonDocument(root).toJson());
        // The same format file: the layout's digest names it.
        const QString strFormat = m_dir.filePath(strName + QStringLiteral(".HexFormat"));
        // QFile::copy does not overwrite, it returns false if the target exists. The result of
        // remove is ignored because usually there is no such file yet.
        QFile::remove(strFormat);
        EXPECT_TRUE(
            QFile::copy(m_dir.filePath(QStringLiteral("calibration.HexFormat")), strFormat));
        // The path of the format is returned, not that of the layout: it is what the tests give as
        // the answer to the open dialog, and the layout is found beside it under the same base
        // name.
        return strFormat;
    }

    // v2 with the baud rate narrowed to 16 bits, which 115200 does not fit.
    QString WriteRefusingFirmware() {
        // The base name matters beyond this helper: the refusal test opens narrow.HexFormat a
        // second time by name.
        return WriteNextFirmware(QStringLiteral("narrow"), [](QJsonArray& variables) {
            // The loop variable is a reference into the array, but toObject gives a separate
            // object. The changed object has to be assigned back, or the array keeps the old
            // entry.
            for (QJsonValueRef value : variables) {
                QJsonObject variable = value.toObject();
                if (variable.value(QStringLiteral("name")).toString() ==
                    QStringLiteral("calibration.baudRate")) {
                    // Two unsigned bytes end at 65535, so 115200 has to be refused and not cut to
                    // its lower 16 bits, which would read 49664.
                    variable[QStringLiteral("size")] = 2;
                    variable.remove(QStringLiteral("max"));
                    value = variable;
                }
            }
        });
    }

    // Looks a line up by its new name, and by its old name only if it has no new one, as with a
    // dropped variable. A renamed variable is therefore found as calibration.serialNumber but not
    // as calibration.serialNo. The result points into the migration's own lines, so it is good
    // only as long as they are; it is null if no line matches.
    const CMigrationLine* LineOf(const CMigration& migration, const std::string& strName) {
        for (const CMigrationLine& line : migration.lines)
            if (line.strNewName == strName ||
                (line.strNewName.empty() && line.strOldName == strName))
                return &line;
        return nullptr;
    }
};

// Follows one migration from the file dialog through the report to the document, then back and
// forth through undo and redo. The values are read at fixed addresses, so the test depends on the
// addresses and sizes that WriteNextFirmware sets.
TEST_F(MigrationCommandTest, CarriesOverAndOneUndoGivesBackImageFormatAndLayout) {
    const CDocumentContent before = ContentOf(Document());
    const QString strNext = WriteNextFirmware(QStringLiteral("v2"));
    QAction* pAction = Action(CommandId::kMigrateToFirmware);
    EXPECT_FALSE(pAction->statusTip().isEmpty());
    EXPECT_FALSE(pAction->whatsThis().isEmpty());
    m_dialogs.m_openAnswers = {strNext};
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kCarryOver};
    Trigger(CommandId::kMigrateToFirmware);

    // The count is an ASSERT because the next line indexes the list; with an EXPECT, a missing
    // request would lead to a read past the end.
    ASSERT_EQ(m_dialogs.m_openRequests.size(), 1u);
    const QString strFilters = m_dialogs.m_openRequests[0].filters.join(u' ');
    EXPECT_TRUE(strFilters.contains(QStringLiteral("*.elf")) &&
                strFilters.contains(QStringLiteral("*.HexFormat")))
        << strFilters.toStdString();
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join(u'\n').toStdString();
    ASSERT_EQ(m_dialogs.m_migrations.size(), 1u);
    const CMigration& shown = m_dialogs.m_migrations[0].migration;
    EXPECT_EQ(m_dialogs.m_migrations[0].offer.strFirmware, QStringLiteral("v2.HexFormat"));
    EXPECT_FALSE(shown.IsRefused());
    // Found by its old name, since a dropped variable has no new one. The report still gives the
    // value that gets lost, here 1.
    ASSERT_NE(LineOf(shown, "calFlags"), nullptr);
    EXPECT_EQ(LineOf(shown, "calFlags")->fate, MigrationFate::Dropped);
    EXPECT_EQ(LineOf(shown, "calFlags")->strOldValue, "1");
    // The boot counter has no counterpart in the old layout, so it can only take a default.
    EXPECT_EQ(LineOf(shown, "bootCount")->fate, MigrationFate::Defaulted);
    EXPECT_EQ(LineOf(shown, "calibration.serialNumber")->strOldName, "calibration.serialNo");
    // The counter's number stays the same, but it goes from four bytes to eight, which the report
    // calls Converted and not Carried.
    EXPECT_EQ(LineOf(shown, "runCounter")->fate, MigrationFate::Converted);

    // Image, format and layout are the new firmware's, and the checksum is computed
    // over the new bytes.
    const CQuarnelstoneDoc& document = Document();
    EXPECT_NE(document.Layout().FindByName("calibration.serialNumber"), nullptr);
    EXPECT_EQ(document.Layout().FindByName("calFlags"), nullptr);
    EXPECT_EQ(LittleEndian(document.Image(), 0x0000, 4), 2406117u);
    // All eight bytes are read, so the upper four must have been written as zero. Had they stayed
    // 0xFF, the value would be far larger than 1234567.
    EXPECT_EQ(LittleEndian(document.Image(), 0x0040, 8), 1234567u);
    EXPECT_EQ(LittleEndian(document.Image(), 0x0010, 4), 0xFFFFFFFFu); // no longer used
    // No factory image was chosen, so there is no default to write for the boot counter and its
    // two bytes read as unwritten.
    EXPECT_EQ(LittleEndian(document.Image(), 0x0048, 2), 0xFFFFu);
    // The last variable starts at 0x48 and has two bytes: 0x48 + 2 = 0x4A.
    EXPECT_EQ(document.ImageSize(), 0x4A);
    EXPECT_EQ(CountWrongChecksums(document.ChecksumChecks()), 0u);
    EXPECT_NE(before.image, document.Image());
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.IsFormatModified());
    EXPECT_EQ(document.FormatPathName(), strNext.toStdString());

    // A single undo has to bring back image, format, layout and writer settings together. If the
    // command recorded them as separate steps, the comparison below would fail.
    Trigger(CommandId::kEditUndo);
    EXPECT_TRUE(ContentOf(Document()) == before);
    // The content alone does not show this: undo must also lead back to the unmodified state the
    // document had when it was opened.
    EXPECT_FALSE(Document().IsModified());
    Trigger(CommandId::kEditRedo);
    EXPECT_EQ(LittleEndian(Document().Image(), 0x0040, 8), 1234567u);
    EXPECT_NE(Document().Layout().FindByName("bootCount"), nullptr);
}

// Runs the same refused migration twice, first cancelled and then forced. The second run only
// means something because the first is shown to have left the document as it was.
TEST_F(MigrationCommandTest, ARefusalListsItFirstAndChangesNothingUnlessForced) {
    const CDocumentContent before = ContentOf(Document());
    m_dialogs.m_openAnswers = {WriteRefusingFirmware()};
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kCancel};
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_migrations.size(), 1u);
    const CMigration& shown = m_dialogs.m_migrations[0].migration;
    EXPECT_TRUE(shown.IsRefused());
    // The list holds pointers to the lines of the recorded migration, in the order the user sees.
    // Comparing the sizes further down makes sure that sorting the refusals to the front loses no
    // line.
    const std::vector<const CMigrationLine*> listed = LinesInReportOrder(shown);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front()->fate, MigrationFate::Refused);
    EXPECT_EQ(listed.front()->strNewName, "calibration.baudRate");
    EXPECT_EQ(listed.size(), shown.lines.size());
    EXPECT_TRUE(ContentOf(Document()) == before);
    EXPECT_FALSE(Document().IsModified());
    // A cancelled migration must not leave an empty step behind either, or the next undo would
    // seem to do nothing.
    EXPECT_FALSE(Action(CommandId::kEditUndo)->isEnabled());

    // Carried over all the same: the refused value takes the new default, unwritten.
    m_dialogs.m_openAnswers = {m_dir.filePath(QStringLiteral("narrow.HexFormat"))};
    // The answers are set anew for the second run; kForce is the one that accepts a report with
    // refusals.
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kForce};
    Trigger(CommandId::kMigrateToFirmware);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join(u'\n').toStdString();
    // The baud rate's two bytes. Forcing gives up only the refused value: the run counter below is
    // carried over and converted as usual.
    EXPECT_EQ(LittleEndian(Document().Image(), 0x0004, 2), 0xFFFFu);
    EXPECT_EQ(LittleEndian(Document().Image(), 0x0040, 8), 1234567u);
    Trigger(CommandId::kEditUndo);
    EXPECT_TRUE(ContentOf(Document()) == before);
}

// The report can send the user to choose a factory image and then comes back with the defaults
// filled in. The three answers to it therefore make three recorded reports: without a factory
// image, after the rejected ELF file, and with the accepted image.
TEST_F(MigrationCommandTest, AFactoryImageChosenFromTheReportGivesTheNewDefaults) {
    CQuarnelstoneDoc factory;
    // 42 in little-endian order, placed where the new layout has the boot counter. No other byte
    // of the factory image is set here.
    const std::uint8_t bootCount[] = {42, 0};
    factory.SetBytes(0x48, bootCount);
    // The size 0x50 is larger than the 0x4A the variables need, so the check at the end can tell
    // whose size the new image took.
    factory.SetWriterSettings({0x50, 0});
    const QString strFactory =
        WriteFile(QStringLiteral("v2-factory.hex"), QByteArray::fromStdString(factory.HexText()));
    // An ELF file is no factory image: said, and the report comes back as it was.
    m_dialogs.m_openAnswers = {WriteNextFirmware(QStringLiteral("v2")),
                               m_dir.filePath(QStringLiteral("sensor-firmware.elf")), strFactory};
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kChooseFactoryImage,
                                    CUserDialogs::MigrationAnswer::kChooseFactoryImage,
                                    CUserDialogs::MigrationAnswer::kCarryOver};
    Trigger(CommandId::kMigrateToFirmware);
    // Exactly one of the two chosen files may give an error. The rejected one must not end the
    // command, or the third open answer would never be used.
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("ELF-Datei")))
        << m_dialogs.m_errors[0].toStdString();
    ASSERT_EQ(m_dialogs.m_migrations.size(), 3u);
    EXPECT_TRUE(m_dialogs.m_migrations[1].offer.strFactoryImage.isEmpty());
    EXPECT_EQ(m_dialogs.m_migrations[2].offer.strFactoryImage, QStringLiteral("v2-factory.hex"));
    EXPECT_TRUE(m_dialogs.m_migrations[2].offer.notes.isEmpty());
    // The report already shows the default from the factory image, before the user agrees to carry
    // over.
    EXPECT_EQ(LineOf(m_dialogs.m_migrations[2].migration, "bootCount")->strNewValue, "42");
    EXPECT_EQ(LittleEndian(Document().Image(), 0x0048, 2), 42u);
    EXPECT_EQ(Document().ImageSize(), 0x50);
    // The serial number still comes from the old image; the factory image has no byte set there.
    EXPECT_EQ(LittleEndian(Document().Image(), 0x0000, 4), 2406117u);
}

// The examples' next firmware version with its factory image: the program makes the
// image the batch tool's migrate makes from the same files.
TEST_F(MigrationCommandTest, TheExamplesNextVersionComesOutAsMigrateWritesIt) {
    const QString strFormat = m_dir.filePath(QStringLiteral("calibration-v2.HexFormat"));
    const QString strFactory = m_dir.filePath(QStringLiteral("factory-v2.hex"));
    const QString strExpected = m_dir.filePath(QStringLiteral("expected.hex"));
    QProcess migrate;
    // The command line names the old layout, the new format and the factory image outright, while
    // the program gets the same files through the open document and the dialogs. Both ways must
    // lead to the same bytes.
    migrate.start(QStringLiteral(QUARNELSTONE_CLI_EXECUTABLE),
                  {QStringLiteral("migrate"), m_dir.filePath(QStringLiteral("calibration.hex")),
                   QStringLiteral("--from"),
                   m_dir.filePath(QStringLiteral("calibration.HexLayout")), QStringLiteral("--to"),
                   strFormat, QStringLiteral("--defaults"), strFactory, QStringLiteral("-o"),
                   strExpected});
    // False if the tool cannot be started or is still running after 30 seconds. The exit code is
    // checked next, because a tool that ended may still have failed, and its error output then
    // goes into the test's message.
    ASSERT_TRUE(migrate.waitForFinished(30000));
    ASSERT_EQ(migrate.exitCode(), 0) << migrate.readAllStandardError().toStdString();
    CQuarnelstoneDoc expected;
    QFile expectedFile(strExpected);
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly));
    // The expected file is loaded into a document of its own, so that images are compared and not
    // hex text, where the same bytes can be split into records in different ways.
    expected.SerializeLoad(expectedFile.readAll().toStdString());

    m_dialogs.m_openAnswers = {strFormat, strFactory};
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kChooseFactoryImage,
                                    CUserDialogs::MigrationAnswer::kCarryOver};
    Trigger(CommandId::kMigrateToFirmware);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join(u'\n').toStdString();
    // Choosing the factory image brings the report up a second time. Only that second one has the
    // factory defaults, so it is the one examined.
    ASSERT_EQ(m_dialogs.m_migrations.size(), 2u);
    const CMigration& shown = m_dialogs.m_migrations[1].migration;
    EXPECT_EQ(LineOf(shown, "tempTrim")->strOldName, "tempOffset");
    EXPECT_EQ(LineOf(shown, "filterDepth")->strNewValue, "4");
    EXPECT_EQ(LineOf(shown, "displayUnits")->fate, MigrationFate::Converted);
    // The size is compared apart from the image because it is a value of its own in the document.
    EXPECT_EQ(Document().ImageSize(), expected.ImageSize());
    EXPECT_EQ(Document().Image(), expected.Image());
    EXPECT_EQ(CountWrongChecksums(Document().ChecksumChecks()), 0u);
}

TEST_F(MigrationCommandTest, AFactoryImageOfAnotherLayoutVersionIsLeftOut) {
    // factory.hex is the first version's: its byte where v2 keeps the version says 229.
    const CDocumentContent before = ContentOf(Document());
    // Both files are queued at once: the first answers the question for the new firmware, the
    // second the one for the factory image.
    m_dialogs.m_openAnswers = {m_dir.filePath(QStringLiteral("calibration-v2.HexFormat")),
                               m_dir.filePath(QStringLiteral("factory.hex"))};
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kChooseFactoryImage,
                                    CUserDialogs::MigrationAnswer::kCancel};
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("Layout-Version")))
        << m_dialogs.m_errors[0].toStdString();
    // The report returns after the error, now without a factory image, and so needs a second
    // answer. Cancelling it keeps the document comparable with the snapshot.
    ASSERT_EQ(m_dialogs.m_migrations.size(), 2u);
    EXPECT_TRUE(m_dialogs.m_migrations[1].offer.strFactoryImage.isEmpty());
    EXPECT_TRUE(ContentOf(Document()) == before);
}

// Here the open document itself does not fit together, so the command has to stop before it
// compares anything. The mismatch is made by loading the second version's format over the first
// version's image.
TEST_F(MigrationCommandTest, AnImageOfAnotherVersionThanItsLayoutIsRefusedWhole) {
    // The first version's image read through the second version's layout.
    const QString strV2 = m_dir.filePath(QStringLiteral("calibration-v2.HexFormat"));
    ASSERT_TRUE(Document().LoadFormat(strV2.toStdString()).bOk);
    Document().SetFormatModifiedFlag(false);
    // Taken after the format was exchanged, since the mismatched state is the one that must
    // survive the refusal.
    const CDocumentContent before = ContentOf(Document());
    m_dialogs.m_openAnswers = {strV2};
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("bleibt, wie es ist")))
        << m_dialogs.m_errors[0].toStdString();
    // No report may appear, which is also why no answer for one was queued.
    EXPECT_TRUE(m_dialogs.m_migrations.empty());
    EXPECT_TRUE(ContentOf(Document()) == before);
}

TEST_F(MigrationCommandTest, TheReportWarnsWhenTheImageIsTheWindowOfAWholeFirmware) {
    // Saving would put the new image beside the old firmware's program.
    Document().SetFirmwareText(std::string(":020000040081790000000001FF\n"));
    // The firmware text set above is what calls for the note. The factory image test migrates to
    // the same kind of layout without such a text and expects the notes to be empty.
    m_dialogs.m_openAnswers = {WriteNextFirmware(QStringLiteral("v2"))};
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kCancel};
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_migrations.size(), 1u);
    // The warning goes into the notes of the offer and not into the errors, so the user can still
    // choose to carry over.
    ASSERT_EQ(m_dialogs.m_migrations[0].offer.notes.size(), 1);
    EXPECT_TRUE(
        m_dialogs.m_migrations[0].offer.notes[0].contains(QStringLiteral("ganzen Firmware")));
}

TEST_F(MigrationCommandTest, AnElfStandsForTheNewFirmwareAndNamesTheFormat) {
    // The example firmware's own ELF lacks the units and scales added to its layout by
    // hand: those two values cannot be said without them and are refused.
    m_dialogs.m_openAnswers = {m_dir.filePath(QStringLiteral("sensor-firmware.elf"))};
    // With refusals in the report, the migration goes on only if it is forced.
    m_dialogs.m_migrationAnswers = {CUserDialogs::MigrationAnswer::kForce};
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_migrations.size(), 1u);
    const std::vector<const CMigrationLine*> listed =
        LinesInReportOrder(m_dialogs.m_migrations[0].migration);
    // At least two lines are needed before the first two are read. Refusals come first in report
    // order, so indexes 0 and 1 are where they must be.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0]->fate, MigrationFate::Refused);
    EXPECT_EQ(listed[1]->fate, MigrationFate::Refused);
    EXPECT_EQ(Frame().FormatPane().text(), QStringLiteral("Format: aus sensor-firmware.elf *"));
    // The ELF keeps the run counter at the old address with four bytes, unlike the layout made by
    // WriteNextFirmware, which has it at 0x0040.
    EXPECT_EQ(LittleEndian(Document().Image(), 0x0010, 4), 1234567u);
}

// Goes through what the command needs, one lack at a time: a layout with the new format, a layout
// in the open document, and a document at all. The first two give an error, the last disables the
// action.
TEST_F(MigrationCommandTest, NeedsADocumentWithALayoutAndANewLayout) {
    // A format without a layout beside it names nothing to carry a value to.
    const QString strBare = m_dir.filePath(QStringLiteral("bare.HexFormat"));
    // Only the format is copied to the new base name, so no bare.HexLayout lies beside it.
    ASSERT_TRUE(QFile::copy(m_dir.filePath(QStringLiteral("calibration.HexFormat")), strBare));
    const CDocumentContent before = ContentOf(Document());
    m_dialogs.m_openAnswers = {strBare};
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("kein Layout")))
        << m_dialogs.m_errors[0].toStdString();
    EXPECT_TRUE(m_dialogs.m_migrations.empty());
    EXPECT_TRUE(ContentOf(Document()) == before);

    // A new document has no layout: nothing is asked.
    Trigger(CommandId::kFileNew);
    // The first part left an error and a request in the records. Both are cleared so that the
    // counts below speak for the new document alone.
    m_dialogs.m_errors.clear();
    m_dialogs.m_openRequests.clear();
    Trigger(CommandId::kMigrateToFirmware);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_openRequests.empty());

    // Without a document there is nothing to migrate.
    Trigger(CommandId::kFileClose);
    // Two documents are open by now, the example and the new one, so it takes two closings to be
    // left with none.
    Trigger(CommandId::kFileClose);
    ProcessEvents();
    ASSERT_EQ(Frame().ActiveDocument(), nullptr);
    EXPECT_FALSE(Action(CommandId::kMigrateToFirmware)->isEnabled());
}

// The report itself: the real dialog, offscreen.
class MigrationDialogTest : public ::testing::Test {
protected:
    // The refused line is added last on purpose: a dialog that showed the lines in the order they
    // come would put it at the bottom, and the test for the order would fail. The fields not set
    // here, such as a dropped line's new name, stay empty.
    static CMigration Migration(bool bRefused) {
        CMigration migration;
        CMigrationLine carried;
        carried.fate = MigrationFate::Carried;
        carried.strNewName = carried.strOldName = kHostileName;
        carried.strOldValue = carried.strNewValue = "7";
        migration.lines.push_back(carried);
        CMigrationLine dropped;
        dropped.fate = MigrationFate::Dropped;
        dropped.strOldName = "calFlags";
        dropped.strOldValue = "1";
        migration.lines.push_back(dropped);
        if (bRefused) {
            CMigrationLine refused;
            refused.fate = MigrationFate::Refused;
            refused.strNewName = refused.strOldName = "calibration.baudRate";
            refused.strOldValue = "115200 Bd";
            refused.strNote = "Wert 115200 passt nicht in 16 Bit ohne Vorzeichen";
            migration.lines.push_back(refused);
        }
        return migration;
    }

    // Collects a column's texts from top to bottom as the table holds them. Every row must have an
    // item in that column, because QTableWidget::item returns null for a cell that was never
    // filled.
    static QStringList Column(const QTableWidget& table, int nColumn) {
        QStringList cells;
        for (int nRow = 0; nRow < table.rowCount(); ++nRow)
            cells.append(table.item(nRow, nColumn)->text());
        return cells;
    }
};

TEST_F(MigrationDialogTest, ARefusalIsListedFirstAndLeavesOnlyClosingOrForcing) {
    const CMigration migration = Migration(true);
    // The offer holds only a pointer to the migration, which therefore has to outlive both the
    // offer and the dialog.
    CUserDialogs::MigrationOffer offer{QStringLiteral("v2.elf"), {}, {}, &migration};
    CMigrationDlg dialog(offer);
    const auto* pTable = dialog.findChild<QTableWidget*>(QStringLiteral("MigrationReport"));
    ASSERT_NE(pTable, nullptr);
    EXPECT_FALSE(pTable->accessibleName().isEmpty());
    // The migration has the lines as carried, dropped, refused; the table must show refused,
    // carried, dropped. Row 1 is thus the carried line, the one with the markup in its name.
    EXPECT_EQ(Column(*pTable, 0), (QStringList{"abgelehnt", "übernommen", "entfallen"}));
    EXPECT_EQ(pTable->item(0, 1)->text(), QStringLiteral("calibration.baudRate"));
    // A name that looks like markup shows as the characters it has.
    EXPECT_EQ(pTable->item(1, 1)->text(), QString::fromStdString(kHostileName));
    // A QLabel left at its default guesses from the text whether it is rich text. Each label must
    // be set to plain text, so that no name or note can be drawn as markup.
    for (const QLabel* pLabel : dialog.findChildren<QLabel*>())
        EXPECT_EQ(pLabel->textFormat(), Qt::PlainText);
    // The button must be absent, not just disabled. The tests find buttons by object name, so
    // these names have to stay even if the captions change.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("CarryOver")), nullptr);
    auto* pClose = dialog.findChild<QPushButton*>(QStringLiteral("CloseMigration"));
    auto* pForce = dialog.findChild<QPushButton*>(QStringLiteral("ForceMigration"));
    ASSERT_TRUE(pClose && pForce);
    // The default button is the one Enter presses, so a hasty Enter closes the report and does not
    // force a migration with refused values.
    EXPECT_TRUE(pClose->isDefault());
    EXPECT_FALSE(pForce->isDefault());
    // click works on a dialog that was never shown, so no event loop is needed to read the answer.
    pForce->click();
    EXPECT_EQ(dialog.Answer(), CUserDialogs::MigrationAnswer::kForce);
}

// The counterpart without a refused line: carrying over is now the default and forcing is not
// offered. The offer has a factory image and a note as well, and the image's name must appear in
// the report.
TEST_F(MigrationDialogTest, WithoutRefusalTheDefaultCarriesOver) {
    const CMigration migration = Migration(false);
    CUserDialogs::MigrationOffer offer{QStringLiteral("v2.HexFormat"),
                                       QStringLiteral("v2-factory.hex"),
                                       {QStringLiteral("eine Anmerkung")},
                                       &migration};
    CMigrationDlg dialog(offer);
    auto* pCarry = dialog.findChild<QPushButton*>(QStringLiteral("CarryOver"));
    ASSERT_NE(pCarry, nullptr);
    EXPECT_TRUE(pCarry->isDefault());
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("ForceMigration")), nullptr);
    const auto* pFactory = dialog.findChild<QLabel*>(QStringLiteral("MigrationFactoryImage"));
    ASSERT_NE(pFactory, nullptr);
    EXPECT_TRUE(pFactory->text().contains(QStringLiteral("v2-factory.hex")));
    dialog.findChild<QPushButton*>(QStringLiteral("CancelMigration"))->click();
    EXPECT_EQ(dialog.Answer(), CUserDialogs::MigrationAnswer::kCancel);
    // Each answer gets a dialog of its own, so that none can be left over from an earlier click.
    CMigrationDlg again(offer);
    again.findChild<QPushButton*>(QStringLiteral("ChooseFactoryImage"))->click();
    EXPECT_EQ(again.Answer(), CUserDialogs::MigrationAnswer::kChooseFactoryImage);
    CMigrationDlg carry(offer);
    carry.findChild<QPushButton*>(QStringLiteral("CarryOver"))->click();
    EXPECT_EQ(carry.Answer(), CUserDialogs::MigrationAnswer::kCarryOver);
}

} // namespace
