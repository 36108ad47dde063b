/*
 * Moves the values of a document's EEPROM image to the layout of another firmware. The target
 * comes from an ELF layout or from a format file with a layout beside it, and just one of its two
 * path fields is filled in, which later decides how the document takes the format. MigrateDocument
 * works out the result from a const document, and ApplyMigration is the step that changes it. In
 * between, the result can be checked for size and listed by fate.
 */
#include "firmware/FirmwareMigration.h"

#include <algorithm>
#include <array>

#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "document/VariableDescriptor.h"
#include "firmware/FirmwareFormat.h"
#include "platform/Translation.h"

CTargetFirmware TargetFirmwareFromElf(const CFirmwareLayout& layout,
                                      const std::string& strElfPath) {
    // Starts from built-in descriptors alone, so nothing of the open document's format gets into
    // the target. The rows and notes of the format are dropped here.
    const CFormatTable base(kEepromBytes, kBuiltInDescriptor);
    CFirmwareFormat format = MakeFirmwareFormat(layout, base);
    CTargetFirmware firmware;
    firmware.table = std::move(format.table);
    firmware.layout = std::move(format.layout);
    firmware.strFirmwarePath = strElfPath;
    return firmware;
}

// Returns either the target or a message for the user. A format table alone is not enough, because
// values are matched by the full names that only the layout holds; a missing, unreadable,
// mismatched or empty layout therefore ends in a message.
std::variant<CTargetFirmware, std::string> ReadTargetFirmware(const std::string& strFormatPath) {
    CFormatPairRead pair = ReadFormatPair(strFormatPath);
    if (!pair.bOk)
        return FormatLoadFailedMessage(strFormatPath, pair.strReason);
    switch (pair.layout.state) {
    case CompanionLayoutState::Read:
        break;
    case CompanionLayoutState::None:
        return Filled(Tr("Neben „{0}“ liegt kein Layout („{1}“): ohne die vollen Namen der "
                         "neuen Firmware lässt sich kein Wert übertragen."),
                      {strFormatPath, pair.layout.strPath});
    case CompanionLayoutState::Unreadable:
    case CompanionLayoutState::Mismatched:
        return LayoutLoadFailedMessage(pair.layout.strPath, pair.layout.strReason);
    }
    if (pair.layout.layout.IsEmpty())
        return Filled(Tr("Das Layout neben „{0}“ nennt keine Variable: es gibt nichts, "
                         "wohin ein Wert übertragen werden könnte."),
                      {strFormatPath});
    CTargetFirmware firmware;
    firmware.table = std::move(pair.table);
    firmware.layout = std::move(pair.layout.layout);
    firmware.strFormatPath = strFormatPath;
    return firmware;
}

// An empty result means that the migration can go ahead.
std::optional<std::string> MigrationObstacle(const CQuarnelstoneDoc& document) {
    if (document.Layout().IsEmpty())
        return std::string(Tr("Das Dokument hat kein Layout mit den vollen Namen seiner "
                              "Variablen; nach ihnen werden die Werte übertragen. Laden Sie "
                              "zuerst das Format der bisherigen Firmware mit seinem Layout "
                              "(Load Format oder Format aus ELF laden...)."));
    return std::nullopt;
}

CMigration MigrateDocument(const CQuarnelstoneDoc& document, const CTargetFirmware& firmware,
                           std::span<const std::uint8_t> factory, bool bForce) {
    // A negative size would turn into a huge unsigned number and ask first() for more bytes than
    // the image has.
    const auto nOldBytes = static_cast<std::size_t>(std::max(document.ImageSize(), 0));
    CMigrationInput input;
    // The input holds pointers and spans into the document, the firmware and the factory bytes, so
    // these must stay unchanged until MigrateImage returns.
    input.pOld = &document.Layout();
    input.oldImage = std::span<const std::uint8_t>(document.Image()).first(nOldBytes);
    input.pNew = &firmware.layout;
    input.defaults = factory;
    input.nNewSize = static_cast<std::uint32_t>(nOldBytes);
    input.bForce = bForce;
    return MigrateImage(input);
}

// An empty result means that the image fits; exactly kEepromBytes is still allowed.
std::optional<std::string> MigratedImageFault(const CMigration& migration) {
    if (migration.image.size() <= static_cast<std::size_t>(kEepromBytes))
        return std::nullopt;
    return Filled(Tr("Das neue Layout reicht über {0} Bytes hinaus; so viel hält kein "
                     "Abbild."),
                  {std::to_string(kEepromBytes)});
}

// Goes through the lines once per fate, which keeps their original order within each group. The
// pointers lead into migration.lines, so the migration must outlive the list and its lines must
// not change. A fate absent from kOrder would not be listed.
std::vector<const CMigrationLine*> LinesInReportOrder(const CMigration& migration) {
    constexpr std::array kOrder = {MigrationFate::Refused, MigrationFate::Carried,
                                   MigrationFate::Converted, MigrationFate::Defaulted,
                                   MigrationFate::Dropped};
    std::vector<const CMigrationLine*> lines;
    lines.reserve(migration.lines.size());
    for (const MigrationFate fate : kOrder)
        for (const CMigrationLine& line : migration.lines)
            if (line.fate == fate)
                lines.push_back(&line);
    return lines;
}

// Returns without a message when the migration is refused or too large, so a caller that wants to
// tell the user has to ask IsRefused and MigratedImageFault itself.
void ApplyMigration(CQuarnelstoneDoc& document, const CMigration& migration,
                    const CTargetFirmware& firmware,
                    const std::optional<WriterSettings>& factorySettings) {
    // Half of an image too large for the document would be a lie.
    if (migration.IsRefused() || MigratedImageFault(migration))
        return;
    if (!firmware.strFirmwarePath.empty())
        document.SetFormatFromFirmware(firmware.table, firmware.layout, firmware.strFirmwarePath);
    else
        document.SetFormatFromFile(firmware.table, firmware.layout, firmware.strFormatPath);
    WriterSettings settings = factorySettings.value_or(document.GetWriterSettings());
    // The size only grows: settings of 512 with an image of 600 bytes become 600, while settings
    // of 1024 stay as they are.
    settings.nImageSize =
        std::max(settings.nImageSize, static_cast<std::int32_t>(migration.image.size()));
    document.SetWriterSettings(settings);
    // The whole EEPROM, so that no byte of the old firmware lingers past the new image;
    // the checksums are the migration's, computed over the new bytes.
    CEepromImage image;
    image.fill(CQuarnelstoneDoc::kFillValue);
    // The size check at the top guarantees that the migrated bytes fit into the full-size image.
    std::copy(migration.image.begin(), migration.image.end(), image.begin());
    document.SetBytes(0, image, {}, CQuarnelstoneDoc::Checksums::Leave);
}
