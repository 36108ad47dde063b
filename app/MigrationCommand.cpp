/*
 * Carries the document over to the layout of another firmware, read from an ELF or a format file.
 * MigrateToFirmware computes a migration beside the document, shows it as an offer and repeats
 * both steps whenever the user picks a factory image, whose bytes then serve as defaults. The
 * document takes the result in one step at the end, so leaving the loop earlier keeps its image
 * and layout. The reading helpers show their own errors and return nothing on failure as on
 * cancel, so their caller just stops or offers again.
 */
#include "app/MigrationCommand.h"

#include <optional>
#include <variant>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "app/CDocManager.h"
#include "app/CDocumentHistory.h"
#include "app/CUserDialogs.h"
#include "app/FormatCommands.h"
#include "cli/CliElfHelper.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/EepromWindows.h"
#include "firmware/FirmwareMigration.h"
#include "platform/FileIo.h"
#include "rows/ShownText.h"

namespace {

// File functions take the path in the system's file name encoding; texts shown to the user keep
// the QString.
std::string LocalPath(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

QString FileName(const QString& strPath) {
    return QFileInfo(strPath).fileName();
}

// The new firmware's image as its factory wrote it: what a variable the old firmware
// lacked starts with.
struct CFactoryImage {
    // Cut to the image's size. The defaults of a migration are a view of these bytes, so they must
    // outlive it.
    std::vector<std::uint8_t> bytes;
    // Handed to ApplyMigration along with the migration, so that they are at hand when the
    // document changes.
    WriterSettings settings;
    QString strName;
    // Findings from reading the file that did not stop it; each offer made with this image shows
    // them again.
    QStringList notes;
};

// The content decides between the two readers, not the file's extension: IsElfFile is asked about
// the file, and whatever it declines is read as a format file.
std::optional<CTargetFirmware> ReadNewFirmware(const QString& strPath, CUserDialogs& dialogs) {
    const std::string strLocal = LocalPath(strPath);
    if (IsElfFile(strLocal)) {
        const std::optional<CFirmwareReadResult> read = ReadLayoutShowingProgress(
            strLocal,
            QCoreApplication::translate("MigrationCommand", "Auf neue Firmware übertragen"));
        // No result means that the user cancelled the progress window, which needs no message.
        if (!read)
            return std::nullopt;
        if (const auto* pError = std::get_if<CFirmwareError>(&*read)) {
            dialogs.ShowError(QString::fromStdString(pError->strMessage));
            return std::nullopt;
        }
        return TargetFirmwareFromElf(std::get<CFirmwareLayout>(*read), strLocal);
    }
    std::variant<CTargetFirmware, std::string> read = ReadTargetFirmware(strLocal);
    if (const auto* pError = std::get_if<std::string>(&read)) {
        dialogs.ShowError(QString::fromStdString(*pError));
        return std::nullopt;
    }
    // Moves the firmware out of the variant, which is not used again.
    return std::move(std::get<CTargetFirmware>(read));
}

// Read as the program opens an image; a whole firmware file asks for its EEPROM window,
// as comparing with one does. Nothing when the user cancels or the file is no image.
std::optional<CFactoryImage> ChooseFactoryImage(const CQuarnelstoneDoc& document,
                                                CUserDialogs& dialogs) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption =
        QCoreApplication::translate("MigrationCommand", "Werksabbild der neuen Firmware");
    options.filters = HexFileFilters();
    options.bMustExist = true;
    options.strFolder = DocumentFolder(document);
    const std::optional<QString> path = dialogs.GetOpenFileName(options);
    if (!path)
        return std::nullopt;
    // The read is bounded by the same limit the document class sets for HEX files, and a failure
    // comes back with its reason.
    const FileReadResult read =
        ReadRegularFile(LocalPath(*path), CQuarnelstoneDoc::kMaxHexFileBytes);
    if (!read.bOk) {
        dialogs.ShowError(QCoreApplication::translate(
                              "MigrationCommand", "Die Datei „%1“ kann nicht gelesen werden.\n%2.")
                              .arg(VisibleText(*path), QString::fromStdString(read.strReason)));
        return std::nullopt;
    }
    CFactoryImage factory;
    factory.strName = FileName(*path);
    // Asked before the bytes are parsed as Intel HEX, so that an ELF file gets a message of its
    // own, naming the command that writes a factory image from it.
    if (IsElfFile(LocalPath(*path))) {
        dialogs.ShowError(
            QCoreApplication::translate("MigrationCommand",
                                        "„%1“ ist eine ELF-Datei, keine Intel-HEX-Datei; das "
                                        "Werksabbild schreibt „quarnelstone-cli format from-elf "
                                        "--image“.")
                .arg(VisibleText(factory.strName)));
        return std::nullopt;
    }
    // A document of its own parses the file, so the user's document is not involved; it ends with
    // this function.
    CQuarnelstoneDoc image;
    HexReadReport report = image.SerializeLoad(std::string_view(read.data));
    if (report.HasNoRecord()) {
        dialogs.ShowError(
            QCoreApplication::translate("MigrationCommand", "„%1“ hält keinen Intel-HEX-Datensatz.")
                .arg(VisibleText(factory.strName)));
        return std::nullopt;
    }
    // Data outside the window suggests a whole firmware file, so the user says where the EEPROM
    // lies in it. A choice without a base keeps the first load.
    if (report.HoldsDataOutside()) {
        const std::optional<CEepromWindowChoice> window =
            dialogs.AskEepromWindow(factory.strName, EepromWindowOffers(read.data));
        if (!window)
            return std::nullopt;
        if (window->windowBase) {
            // The base has to be set before the second load, which reads the same text again
            // through the new window. Its report replaces the first, so the notes below describe
            // the bytes that are really used.
            image.SetWindowBase(window->windowBase);
            report = image.SerializeLoad(std::string_view(read.data));
        }
    }
    // Wrong line checksums do not reject the file; they become a note, and the bytes are taken as
    // they stand.
    if (report.nChecksumErrors != 0)
        factory.notes.append(QCoreApplication::translate("MigrationCommand",
                                                         "„%1“: %2 Zeile(n) mit falscher "
                                                         "Prüfsumme; ihre Bytes sind trotzdem "
                                                         "übernommen.")
                                 .arg(factory.strName)
                                 .arg(report.nChecksumErrors));
    for (const std::string& strFinding : HexReadFindingTexts(report))
        factory.notes.append(QCoreApplication::translate("MigrationCommand", "„%1“: %2")
                                 .arg(factory.strName, QString::fromStdString(strFinding)));
    // Only the bytes up to the image's size count, with a negative size taken as none. They are
    // copied because the parsing document is gone after the return.
    const auto nBytes = static_cast<std::size_t>(std::max(image.ImageSize(), 0));
    factory.bytes.assign(image.Image().begin(),
                         image.Image().begin() + static_cast<std::ptrdiff_t>(nBytes));
    factory.settings = image.GetWriterSettings();
    return factory;
}

} // namespace

void MigrateToFirmware(CQuarnelstoneDoc& document, CUserDialogs& dialogs,
                       CDocumentHistory* pHistory) {
    // Checked before anything is asked, so that the user does not answer questions for a document
    // that cannot be migrated.
    if (const std::optional<std::string> obstacle = MigrationObstacle(document)) {
        dialogs.ShowError(QString::fromStdString(*obstacle));
        return;
    }
    // The new format replaces the old one: its unsaved changes are the user's work.
    if (!SaveModifiedFormat(document, dialogs))
        return;
    CUserDialogs::FileDialogOptions options;
    options.strCaption = QCoreApplication::translate("MigrationCommand", "Neue Firmware wählen");
    options.strFolder = DocumentFolder(document);
    options.filters = {QCoreApplication::translate("MigrationCommand", "Firmware (*.elf *.%1)")
                           .arg(QString::fromLatin1(kFormatFileExtension)),
                       QCoreApplication::translate("MigrationCommand", "ELF-Dateien (*.elf)"),
                       QCoreApplication::translate("MigrationCommand", "Formatdateien (*.%1)")
                           .arg(QString::fromLatin1(kFormatFileExtension)),
                       QCoreApplication::translate("MigrationCommand", "Alle Dateien (*)")};
    options.bMustExist = true;
    const std::optional<QString> path = dialogs.GetOpenFileName(options);
    if (!path)
        return;
    // Read once, ahead of the loop: each new offer is computed from the same firmware, even if its
    // file changes while the dialog is open.
    const std::optional<CTargetFirmware> firmware = ReadNewFirmware(*path, dialogs);
    if (!firmware)
        return;

    // Empty until the user picks a factory image that fits; from then on kept across the turns of
    // the loop.
    std::optional<CFactoryImage> factory;
    for (;;) {
        // A view into factory, empty without one. A new factory image is set only just before the
        // next turn, which builds the view afresh.
        const std::span<const std::uint8_t> defaults =
            factory ? std::span<const std::uint8_t>(factory->bytes)
                    : std::span<const std::uint8_t>();
        // Computed anew each turn because the defaults may have changed. The last argument is
        // false here and true only after the user's kForce answer.
        CMigration migration = MigrateDocument(document, *firmware, defaults, false);
        // The image as a whole is of another firmware version than its layout says: no
        // line of a report would be true.
        if (!migration.strRefusal.empty()) {
            dialogs.ShowError(QCoreApplication::translate("MigrationCommand",
                                                          "%1. Das Dokument bleibt, wie es ist.")
                                  .arg(VisibleText(QString::fromStdString(migration.strRefusal))));
            return;
        }
        // Checked before the offer is made, so that a faulty migrated image is never put to the
        // user for a decision.
        if (const std::optional<std::string> fault = MigratedImageFault(migration)) {
            dialogs.ShowError(QString::fromStdString(*fault));
            return;
        }
        CUserDialogs::MigrationOffer offer;
        offer.strFirmware = FileName(*path);
        if (factory) {
            offer.strFactoryImage = factory->strName;
            offer.notes = factory->notes;
        }
        // Saved, the EEPROM window goes back into the file beside the program of the old
        // firmware: a device flashed with that whole file would read the new layout with
        // the old program.
        if (document.FirmwareText())
            offer.notes.append(QCoreApplication::translate(
                "MigrationCommand",
                "Das Dokument ist das EEPROM-Fenster einer ganzen Firmware: "
                "„Speichern“ schriebe das neue Abbild neben das Programm der "
                "bisherigen Firmware. Speichern Sie es mit „Speichern unter...“ "
                "getrennt, oder übernehmen Sie es in die Datei der neuen Firmware."));
        // Points to this turn's local migration, so the dialog may use it only while AskMigration
        // runs.
        offer.pMigration = &migration;
        switch (dialogs.AskMigration(offer)) {
        case CUserDialogs::MigrationAnswer::kCancel:
            return;
        case CUserDialogs::MigrationAnswer::kChooseFactoryImage:
            // A cancel or an unreadable file gives nothing, and the next turn shows the offer with
            // the factory image chosen before, if there was one.
            if (std::optional<CFactoryImage> chosen = ChooseFactoryImage(document, dialogs)) {
                // A factory image of another firmware version is said and left out; the
                // report comes back as it was.
                const std::string strRefusal =
                    MigrateDocument(document, *firmware, chosen->bytes, false).strRefusal;
                // The trial migration above decides whether the image is taken. On a refusal the
                // previous factory stays in place, and the loop's own refusal check, which would
                // end the command, is not reached with the unfit image.
                if (strRefusal.empty())
                    factory = std::move(chosen);
                else
                    dialogs.ShowError(QCoreApplication::translate("MigrationCommand",
                                                                  "%1. Das Werksabbild ist nicht "
                                                                  "übernommen.")
                                          .arg(VisibleText(QString::fromStdString(strRefusal))));
            }
            // Goes on with the for loop, not the switch: the migration is computed again and
            // offered again.
            continue;
        case CUserDialogs::MigrationAnswer::kCarryOver:
            // Leaves only the switch; the unforced migration goes on to the refusal check below.
            break;
        case CUserDialogs::MigrationAnswer::kForce:
            // Replaces the offered migration by a forced one over the same firmware and defaults,
            // so that the check and ApplyMigration below see the forced result.
            migration = MigrateDocument(document, *firmware, defaults, true);
            break;
        }
        // Forced, a refusal that no default can stand in for is still one.
        if (migration.IsRefused()) {
            // An unforced migration with refused values ends here as well; nothing has been
            // applied yet.
            dialogs.ShowError(QCoreApplication::translate(
                "MigrationCommand",
                "Nicht jeder Wert lässt sich übertragen; das Dokument bleibt, wie es "
                "ist."));
            return;
        }
        // Without a factory image there are no settings to hand over, and ApplyMigration gets an
        // empty optional.
        const std::optional<WriterSettings> factorySettings =
            factory ? std::optional<WriterSettings>(factory->settings) : std::nullopt;
        // Captures locals by reference, so it has to run before this function returns.
        const auto apply = [&] { ApplyMigration(document, migration, *firmware, factorySettings); };
        // With a history the change runs as one named command, "Übertragen auf" and the file's
        // name; a null pHistory is allowed and applies it directly.
        if (pHistory)
            pHistory->RunNamedCommand(
                QCoreApplication::translate("MigrationCommand", "Übertragen auf %1")
                    .arg(VisibleText(FileName(*path))),
                apply);
        else
            apply();
        // Ends the loop after the one turn that changes the document; a further turn would migrate
        // the migrated document again.
        return;
    }
}
