#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "codec/ImageMigration.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/Layout.h"
#include "document/WriterSettings.h"
#include "firmware/FirmwareLayout.h"

// An open document moved onto the next firmware version: the program's side of the
// batch tool's migrate. The document's own layout is the old firmware's; the new one
// comes from its ELF file or from a format file with its layout beside it, and the
// document then holds the migrated image with the new format and layout together.

// The firmware an image moves to: the format table and layout the document takes, and
// the file they came from (an ELF file or a format file; the other stays empty).
struct CTargetFirmware {
    CFormatTable table;
    CLayout layout;
    std::string strFirmwarePath;
    std::string strFormatPath;
};

// Made from an ELF file's variables over the built-in format, as migrate reads an ELF
// file: the old firmware's names at other addresses would say nothing true of the new.
CTargetFirmware TargetFirmwareFromElf(const CFirmwareLayout& layout, const std::string& strElfPath);

// A format file and the layout beside it, or why not (German, naming the file): a
// format without a readable layout of its own names no variable to carry a value to.
std::variant<CTargetFirmware, std::string> ReadTargetFirmware(const std::string& strFormatPath);

// The document's image carried over by name from its layout to the firmware's; factory:
// the new firmware's factory image (empty: bytes not carried read 0xFF).
CMigration MigrateDocument(const CQuarnelstoneDoc& document, const CTargetFirmware& firmware,
                           std::span<const std::uint8_t> factory, bool bForce);

// Why the document cannot be migrated at all (German), or nothing: without a layout
// the document knows no full names, which are what a value is carried by.
std::optional<std::string> MigrationObstacle(const CQuarnelstoneDoc& document);

// Why the migrated image cannot be taken (German), or nothing: a new layout that reaches
// past the EEPROM's bytes makes an image no document holds.
std::optional<std::string> MigratedImageFault(const CMigration& migration);

// The migration's lines as the report lists them: the refused ones first, as they are
// what a reader must act on, then carried, converted, defaulted and dropped, each in
// the migration's order.
std::vector<const CMigrationLine*> LinesInReportOrder(const CMigration& migration);

// The document becomes the migrated image (every byte past it unwritten, 0xFF), with
// the firmware's format and layout and writer settings from the factory image where
// there is one; the image size grows to what the new layout spans. Several changes: the
// caller makes them one undo step. A refused migration changes nothing.
void ApplyMigration(CQuarnelstoneDoc& document, const CMigration& migration,
                    const CTargetFirmware& firmware,
                    const std::optional<WriterSettings>& factorySettings);
