/*
 * Turns the arguments after the program's name into a CCommandLine, or into the first usage error
 * met. ParseCommandLine finds the command by its words, then walks the rest once: options are
 * looked up in one table and applied right away, plain arguments are collected. Only after that
 * walk does TakePositionals give the plain arguments their meaning, because for some commands it
 * depends on the options, and CheckCombination looks at what is still missing or does not fit
 * together. The command must be known before any option is applied, since the table limits options
 * by command and a few store a different field for a different command.
 */
#include "cli/CliCommandLine.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "cli/CliNumbers.h"
#include "cli/CliText.h"
#include "codec/VariableTypes.h"
#include "platform/Translation.h"

namespace {

using CProblem = std::optional<CCliError>;

// More images than any production batch, few enough to check them all first in memory.
constexpr int kMaxStampImages = 1000000;

// Each command is one bit of a mask, its position being the enumerator's value: Info is 2, so its
// bit is 1 << 2 = 4. With Migrate at 16 the masks fit a 32-bit unsigned; an enumerator past 31
// would not.
constexpr unsigned Bit(CliCommand command) {
    return 1u << static_cast<unsigned>(command);
}

// The commands that accept --strict and --base, the options on how an image is read.
constexpr unsigned kImageReaders = Bit(CliCommand::Info) | Bit(CliCommand::Rewrite) |
                                   Bit(CliCommand::Show) | Bit(CliCommand::Set) |
                                   Bit(CliCommand::Diff) | Bit(CliCommand::Vars) |
                                   Bit(CliCommand::ChecksumDetect) | Bit(CliCommand::Verify) |
                                   Bit(CliCommand::Stamp) | Bit(CliCommand::Migrate);
// The commands that accept --start, --size and --record-bytes. Stamp and Migrate take -o as well
// but none of these three, so they are added at --output instead of here.
constexpr unsigned kImageWriters = Bit(CliCommand::Rewrite) | Bit(CliCommand::Set);
// The commands for which --from and --count mean a range of addresses.
constexpr unsigned kListers = Bit(CliCommand::Show) | Bit(CliCommand::FormatShow);
// The commands that name variables by a format, and by the layout beside it.
constexpr unsigned kFormatReaders =
    Bit(CliCommand::Show) | Bit(CliCommand::Set) | Bit(CliCommand::Diff) | Bit(CliCommand::Vars) |
    Bit(CliCommand::Info) | Bit(CliCommand::Verify) | Bit(CliCommand::Stamp);

struct CommandWordsInfo {
    CliCommand command;
    std::string_view strWords;
};

// Read in both directions: FindCommand goes from words to command, CommandWords from command to
// words. Two-word commands are written with exactly one space, as FindCommand joins them. Tool has
// no entry because no words call it.
constexpr auto kCommandWords = std::to_array<CommandWordsInfo>({
    {CliCommand::Info, "info"},
    {CliCommand::Rewrite, "rewrite"},
    {CliCommand::Show, "show"},
    {CliCommand::Set, "set"},
    {CliCommand::Diff, "diff"},
    {CliCommand::Vars, "vars"},
    {CliCommand::Stamp, "stamp"},
    {CliCommand::Migrate, "migrate"},
    {CliCommand::Format, "format"},
    {CliCommand::FormatShow, "format show"},
    {CliCommand::FormatDefine, "format define"},
    {CliCommand::FormatFromElf, "format from-elf"},
    {CliCommand::FormatChecksum, "format checksum"},
    {CliCommand::Checksum, "checksum"},
    {CliCommand::ChecksumDetect, "checksum detect"},
    {CliCommand::Verify, "verify"},
});

// Commands of two words, and what the first one says when the second is missing.
struct CommandGroupInfo {
    // The command reported when the first word stands alone. ParseCommandLine answers it with help
    // or an error, so it never gets as far as reading options.
    CliCommand group;
    std::string_view strWord;
    // Kept untranslated in the table; whoever builds a message passes it through Tr at that
    // moment.
    const char* pszSecondWords; // for messages: the words that may follow
};

constexpr auto kCommandGroups = std::to_array<CommandGroupInfo>({
    {CliCommand::Format, "format", TrNoop("„show“, „define“, „from-elf“ oder „checksum“")},
    {CliCommand::Checksum, "checksum", TrNoop("„detect“")},
});

// Null means the command is complete as it stands; ParseCommandLine relies on this to tell
// "format" from "format show".
const CommandGroupInfo* FindGroup(CliCommand command) {
    for (const CommandGroupInfo& group : kCommandGroups)
        if (group.group == command)
            return &group;
    return nullptr;
}

// Options that exclude each other share a slot; each slot may be given once.
enum OptionSlot {
    // The slots count up from 0 and index the arrays given and givenAs directly. kOptionSlots must
    // stay last, since it is the size of both arrays.
    kSlotFormat,
    kSlotOutput,
    kSlotStart,
    kSlotSize,
    kSlotRecordBytes,
    kSlotFrom,
    kSlotCount,
    kSlotJson,
    kSlotStrict,
    kSlotBase,
    kSlotType,
    kSlotSigned,
    kSlotEndian,
    kSlotSection,
    kSlotImage,
    kSlotForce,
    kSlotRaw,
    kSlotLayout,
    kSlotAt,
    kSlotLimit,
    kSlotValuesFrom,
    kSlotAllDifferences,
    kSlotNoChecksums,
    kSlotName,
    kSlotAlgorithm,
    kSlotCovers,
    kSlotByteOrder,
    kSlotValues,
    kSlotSyncEach,
    kSlotTo,
    kSlotDefaults,
    kSlotReport,
    kOptionSlots,
};

struct OptionInfo {
    std::string_view strLong;
    // Empty when the option has no short form.
    std::string_view strShort;
    bool bTakesValue;
    // Mask of Bit() values: the commands that accept this option. For the others it is a usage
    // error, though a different one from that for an unknown name.
    unsigned nCommands;
    OptionSlot nSlot;
    // Stores the value in the command line and returns a problem or nothing. strOption is the name
    // as typed, without "=value", for use in messages; value is empty for options that take none.
    // Both views point into the arguments, so whatever is to be kept must be copied.
    CProblem (*pApply)(CCommandLine& commandLine, std::string_view strOption,
                       std::string_view value);
};

// The options that only switch something on or off, or only keep their value as given.
template <auto Member, auto Value>
CProblem SetTo(CCommandLine& c, std::string_view, std::string_view) {
    // Works for plain bool fields and for optional ones. With --signed and --unsigned the optional
    // field thus has three states: true, false, and empty when neither was given.
    c.*Member = Value;
    return std::nullopt;
}

// Member may be a std::string or an optional one. The copy is needed because v is only a view of
// the argument.
template <auto Member> CProblem TakeText(CCommandLine& c, std::string_view, std::string_view v) {
    c.*Member = std::string(v);
    return std::nullopt;
}

// On an error the target keeps its former state. The limits must lie within what Target can hold,
// because the cast after the check does not look again: 0xFFFFFFFF is fine for the unsigned 32-bit
// startAddress but would not be for an int.
template <typename Target>
CProblem StoreNumber(std::optional<Target>& target, std::string_view value,
                     std::string_view strWhat, std::int64_t nMin, std::int64_t nMax) {
    const CCliResult<std::int64_t> number = ParseCliNumberInRange(value, strWhat, nMin, nMax);
    if (!number)
        return number.Error();
    target = static_cast<Target>(*number);
    return std::nullopt;
}

// The names come from kVariableTypes, and what is stored is the code of the entry, not its
// position. The types listed in the message are written out by hand, so a new entry in that table
// needs a change here too.
CProblem ParseType(CCommandLine& commandLine, std::string_view strOption, std::string_view value) {
    for (const VariableTypeInfo& type : kVariableTypes) {
        if (type.strCliName == value) {
            commandLine.nDefineType = type.nCode;
            return std::nullopt;
        }
    }
    return UsageError(Filled(Tr("{0}: {1} ist kein Typ (8, 16, 32, float oder double)"),
                             {strOption, Quoted(value)}));
}

// A window that reaches past a 64 KiB boundary would need a second extended address
// record in the middle of the data; the usual EEPROM addresses lie far from one.
CProblem ParseWindowBase(CCommandLine& c, std::string_view strOption, std::string_view value) {
    constexpr std::int64_t kSegmentBytes = 0x10000;
    const CCliResult<std::int64_t> number = ParseCliNumberInRange(value, strOption, 0, 0xFFFFFFFF);
    if (!number)
        return number.Error();
    // The remainder is the offset within the 64 KiB segment. With a window of 4096 bytes the limit
    // is 0x10000 - 0x1000 = 0xF000: base 0x1F000 leaves 0xF000 and ends exactly at 0x1FFFF, so it
    // passes, while 0x1F001 leaves 0xF001 and is refused. The check also keeps the end of the
    // window within 32 bits.
    if (*number % kSegmentBytes > kSegmentBytes - kEepromBytes)
        return UsageError(Filled(Tr("{0}: Das Fenster von {1} Bytes ab {2} reicht über eine "
                                    "64-KiB-Grenze (die letzten vier Ziffern höchstens F000)"),
                                 {strOption, std::to_string(kEepromBytes),
                                  HexNumberText(static_cast<std::uint64_t>(*number), 4)}));
    c.windowBase = static_cast<std::uint32_t>(*number);
    return std::nullopt;
}

// One row per option: long name, short name, whether it takes a value, commands, slot, and how it
// is applied. The lambdas capture nothing, so they convert to the plain function pointer. Those
// that return either an error or std::nullopt must name CProblem as their result, as the two types
// differ.
constexpr auto kOptions = std::to_array<OptionInfo>({
    {"--format", "", true, kFormatReaders | Bit(CliCommand::ChecksumDetect), kSlotFormat,
     TakeText<&CCommandLine::formatFile>},
    {"--layout", "", true, kFormatReaders, kSlotLayout, TakeText<&CCommandLine::layoutFile>},
    {"--output", "-o", true,
     kImageWriters | Bit(CliCommand::FormatFromElf) | Bit(CliCommand::Stamp) |
         Bit(CliCommand::Migrate),
     kSlotOutput, TakeText<&CCommandLine::outputFile>},
    {"--in-place", "", false, Bit(CliCommand::Set), kSlotOutput,
     SetTo<&CCommandLine::bInPlace, true>},
    {"--force", "", false,
     Bit(CliCommand::Set) | Bit(CliCommand::Rewrite) | Bit(CliCommand::Migrate), kSlotForce,
     SetTo<&CCommandLine::bForce, true>},
    {"--raw", "", false, Bit(CliCommand::Set), kSlotRaw, SetTo<&CCommandLine::bRaw, true>},
    {"--start", "", true, kImageWriters, kSlotStart,
     [](CCommandLine& c, std::string_view o, std::string_view v) {
         return StoreNumber(c.startAddress, v, o, 0, 0xFFFFFFFF);
     }},
    {"--size", "", true, kImageWriters | Bit(CliCommand::FormatChecksum), kSlotSize,
     [](CCommandLine& c, std::string_view o, std::string_view v) {
         // A size may equal the whole EEPROM, hence kEepromBytes itself as the upper limit;
         // addresses elsewhere in this table end one below it.
         return StoreNumber(c.imageSize, v, o, 0, kEepromBytes);
     }},
    {"--record-bytes", "", true, kImageWriters, kSlotRecordBytes,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         // The field keeps the exponent that ParseRecordBytes returns, not the number of bytes as
         // typed.
         const CCliResult<std::int32_t> exponent = ParseRecordBytes(v, o);
         if (!exponent)
             return exponent.Error();
         c.recordLengthExponent = *exponent;
         return std::nullopt;
     }},
    {"--from", "", true, kListers | Bit(CliCommand::Migrate), kSlotFrom,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         // migrate names the old firmware's layout, the listers an address.
         if (c.command == CliCommand::Migrate) {
             if (v.empty())
                 return UsageError(Filled(Tr("Nach {0} fehlt das alte Layout"), {Quoted(o)}));
             c.strMigrateFrom = std::string(v);
             return std::nullopt;
         }
         // The highest address is kEepromBytes - 1, whereas --count below may go up to
         // kEepromBytes, enough to list everything from address 0.
         return StoreNumber(c.from, v, o, 0, kEepromBytes - 1);
     }},
    {"--to", "", true, Bit(CliCommand::Migrate), kSlotTo,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v.empty())
             return UsageError(Filled(Tr("Nach {0} fehlt das neue Layout"), {Quoted(o)}));
         c.strMigrateTo = std::string(v);
         return std::nullopt;
     }},
    {"--defaults", "", true, Bit(CliCommand::Migrate), kSlotDefaults,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v.empty())
             return UsageError(Filled(Tr("Nach {0} fehlt das Werksabbild"), {Quoted(o)}));
         c.defaultsFile = std::string(v);
         return std::nullopt;
     }},
    {"--report", "", true, Bit(CliCommand::Migrate), kSlotReport,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v.empty())
             return UsageError(Filled(Tr("Nach {0} fehlt die Datei des Berichts"), {Quoted(o)}));
         c.reportFile = std::string(v);
         return std::nullopt;
     }},
    {"--count", "", true, kListers | Bit(CliCommand::Stamp), kSlotCount,
     [](CCommandLine& c, std::string_view o, std::string_view v) {
         // stamp counts images, the listers addresses.
         if (c.command == CliCommand::Stamp)
             return StoreNumber(c.stampCount, v, o, 1, kMaxStampImages);
         return StoreNumber(c.count, v, o, 0, kEepromBytes);
     }},
    {"--json", "", false,
     kListers | Bit(CliCommand::Diff) | Bit(CliCommand::Vars) | Bit(CliCommand::ChecksumDetect) |
         Bit(CliCommand::Migrate),
     kSlotJson, SetTo<&CCommandLine::bJson, true>},
    // Shares --json's slot: one list, one form.
    {"--csv", "", false, Bit(CliCommand::Vars), kSlotJson, SetTo<&CCommandLine::bCsv, true>},
    {"--values", "", true, Bit(CliCommand::Set) | Bit(CliCommand::Stamp), kSlotValues,
     TakeText<&CCommandLine::valuesFile>},
    {"--sync-each", "", false, Bit(CliCommand::Stamp), kSlotSyncEach,
     SetTo<&CCommandLine::bSyncEach, true>},
    {"--strict", "", false, kImageReaders, kSlotStrict, SetTo<&CCommandLine::bStrict, true>},
    {"--base", "", true, kImageReaders, kSlotBase, ParseWindowBase},
    {"--no-checksums", "", false, Bit(CliCommand::Set), kSlotNoChecksums,
     SetTo<&CCommandLine::bNoChecksums, true>},
    {"--type", "", true, Bit(CliCommand::FormatDefine), kSlotType, ParseType},
    {"--values-from", "", true, Bit(CliCommand::Set), kSlotValuesFrom,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v.empty())
             return UsageError(Filled(Tr("Nach {0} fehlt die HEX-Datei"), {Quoted(o)}));
         c.valuesFrom = std::string(v);
         return std::nullopt;
     }},
    {"--all-differences", "", false, Bit(CliCommand::Set), kSlotAllDifferences,
     SetTo<&CCommandLine::bAllDifferences, true>},
    {"--signed", "", false, Bit(CliCommand::FormatDefine), kSlotSigned,
     SetTo<&CCommandLine::defineSigned, true>},
    {"--unsigned", "", false, Bit(CliCommand::FormatDefine), kSlotSigned,
     SetTo<&CCommandLine::defineSigned, false>},
    {"--little-endian", "", false, Bit(CliCommand::FormatDefine), kSlotEndian,
     SetTo<&CCommandLine::defineLittleEndian, true>},
    {"--big-endian", "", false, Bit(CliCommand::FormatDefine), kSlotEndian,
     SetTo<&CCommandLine::defineLittleEndian, false>},
    {"--section", "", true, Bit(CliCommand::FormatFromElf), kSlotSection,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v.empty())
             return UsageError(Filled(Tr("Nach {0} fehlt der Name des Abschnitts"), {Quoted(o)}));
         c.firmwareSection = std::string(v);
         return std::nullopt;
     }},
    // Shares -o's slot: a new file or a change of an existing one, never both.
    {"--into", "", true, Bit(CliCommand::FormatFromElf), kSlotOutput,
     TakeText<&CCommandLine::intoFile>},
    {"--name", "", true, Bit(CliCommand::FormatChecksum), kSlotName,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v.empty())
             return UsageError(Filled(Tr("Nach {0} fehlt der Name der Prüfsumme"), {Quoted(o)}));
         c.strChecksumName = std::string(v);
         return std::nullopt;
     }},
    {"--algorithm", "", true, Bit(CliCommand::FormatChecksum), kSlotAlgorithm,
     TakeText<&CCommandLine::strChecksumAlgorithm>},
    {"--covers", "", true, Bit(CliCommand::FormatChecksum), kSlotCovers,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         // Splits at the first dash: "0x0000-0x003D" has it at position 6, which gives "0x0000"
         // and "0x003D". Both parts are addresses, so each must lie between 0 and kEepromBytes -
         // 1. The pair is stored only when both have been read.
         const std::size_t nDash = v.find('-');
         if (nDash == std::string_view::npos)
             return UsageError(
                 Filled(Tr("{0}: {1} hat nicht die Form VON-BIS (0x0000-0x003D)"), {o, Quoted(v)}));
         const CCliResult<std::int64_t> from =
             ParseCliNumberInRange(v.substr(0, nDash), o, 0, kEepromBytes - 1);
         if (!from)
             return from.Error();
         const CCliResult<std::int64_t> to =
             ParseCliNumberInRange(v.substr(nDash + 1), o, 0, kEepromBytes - 1);
         if (!to)
             return to.Error();
         c.checksumCovers = std::pair{static_cast<int>(*from), static_cast<int>(*to)};
         return std::nullopt;
     }},
    {"--byte-order", "", true, Bit(CliCommand::FormatChecksum), kSlotByteOrder,
     [](CCommandLine& c, std::string_view o, std::string_view v) -> CProblem {
         if (v != "little" && v != "big")
             return UsageError(
                 Filled(Tr("{0}: {1} ist weder „little“ noch „big“"), {o, Quoted(v)}));
         // Only "little" and "big" get this far, so comparing with one of them settles it. Without
         // the option the field keeps its default, little-endian.
         c.bChecksumLittleEndian = v == "little";
         return std::nullopt;
     }},
    {"--at", "", true, Bit(CliCommand::ChecksumDetect) | Bit(CliCommand::FormatChecksum), kSlotAt,
     [](CCommandLine& c, std::string_view o, std::string_view v) {
         return StoreNumber(c.checksumAddress, v, o, 0, kEepromBytes - 1);
     }},
    {"--limit", "", true, Bit(CliCommand::ChecksumDetect), kSlotLimit,
     [](CCommandLine& c, std::string_view o, std::string_view v) {
         return StoreNumber(c.candidateLimit, v, o, 1, 1000);
     }},
    {"--image", "", true, Bit(CliCommand::FormatFromElf), kSlotImage,
     TakeText<&CCommandLine::imageFile>},
});

// Expects the bare name, with any "=value" already cut off, and compares it whole: shortened
// option names are not recognised. The test for an empty strShort keeps rows without a short form
// from matching an empty name.
const OptionInfo* FindOption(std::string_view strName) {
    for (const OptionInfo& option : kOptions)
        if (option.strLong == strName || (!option.strShort.empty() && option.strShort == strName))
            return &option;
    return nullptr;
}

bool IsHelpOption(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool LooksLikeOption(std::string_view arg) {
    // A single "-" is a plain argument or a value, not an option. "--" does count as an option
    // here, so ParseCommandLine has to deal with it before it looks up names.
    return arg.size() > 1 && arg[0] == '-';
}

std::string HelpHint(CliCommand command) {
    // Tool needs its own text because CommandWords has no words for it and would leave a gap in
    // the sentence.
    if (command == CliCommand::Tool)
        return Tr("„quarnelstone-cli --help“ zeigt, was geht");
    return Filled(Tr("„quarnelstone-cli {0} --help“ zeigt, was geht"), {CommandWords(command)});
}

// Names the first argument too many: with {"a.hex", "b.hex", "c.hex"} and one expected, the
// message quotes "b.hex" at index 1.
CProblem TooMany(std::span<const std::string> positionals, std::size_t nExpected) {
    if (positionals.size() > nExpected)
        return UsageError(
            Filled(Tr("Überzähliges Argument {0}"), {Quoted(positionals[nExpected])}));
    return std::nullopt;
}

// pszWhat is the untranslated text; callers mark it with TrNoop and it is translated here, so they
// must not pass it through Tr themselves.
CProblem Missing(const char* pszWhat, CliCommand command) {
    return UsageError(Filled(Tr("Es fehlt {0}. {1}."), {Tr(pszWhat), HelpHint(command)}));
}

// Gives the plain arguments of a command their meaning.
CProblem TakePositionals(CCommandLine& c, std::span<const std::string> positionals) {
    // Runs after all options have been applied, as the branch for set depends on --values-from,
    // --all-differences and --values. Each branch checks the number of arguments before it indexes
    // them.
    switch (c.command) {
    case CliCommand::Info:
    case CliCommand::Rewrite:
    case CliCommand::Show:
    case CliCommand::Vars:
        if (positionals.empty())
            return Missing(TrNoop("die HEX-Datei"), c.command);
        c.strFile = positionals[0];
        return TooMany(positionals, 1);
    case CliCommand::Verify:
        if (positionals.empty())
            return Missing(TrNoop("die HEX-Datei"), c.command);
        c.strFile = positionals[0];
        return TooMany(positionals, 1);
    case CliCommand::ChecksumDetect:
        if (positionals.empty())
            return Missing(TrNoop("die HEX-Datei"), c.command);
        c.strFile = positionals[0];
        // Any number of further images is allowed, so there is no TooMany here; with a single file
        // moreFiles stays empty.
        c.moreFiles.assign(positionals.begin() + 1, positionals.end());
        return std::nullopt;
    case CliCommand::FormatShow:
    case CliCommand::FormatChecksum:
        if (positionals.empty())
            return Missing(TrNoop("die Format-Datei"), c.command);
        c.strFile = positionals[0];
        return TooMany(positionals, 1);
    case CliCommand::FormatFromElf:
        if (positionals.empty())
            return Missing(TrNoop("die ELF-Datei der Firmware"), c.command);
        c.strFile = positionals[0];
        return TooMany(positionals, 1);
    case CliCommand::Diff:
        // Says which of the two files is missing: with no argument the first, with one argument
        // the second.
        if (positionals.size() < 2)
            return Missing(positionals.empty() ? TrNoop("die erste HEX-Datei")
                                               : TrNoop("die zweite HEX-Datei"),
                           c.command);
        c.strFile = positionals[0];
        c.strOtherFile = positionals[1];
        return TooMany(positionals, 2);
    case CliCommand::Stamp:
        if (positionals.empty())
            return Missing(TrNoop("die Vorlage VORLAGE.hex"), c.command);
        c.strFile = positionals[0];
        // Everything after the template must be an assignment. None at all is accepted here,
        // unlike for set. The first one that cannot be read ends the parsing with its error.
        for (const std::string& text : positionals.subspan(1)) {
            CCliResult<CAssignment> assignment = ParseAssignment(text);
            if (!assignment)
                return assignment.Error();
            c.assignments.push_back(std::move(*assignment));
        }
        return std::nullopt;
    case CliCommand::Set:
        if (positionals.empty())
            return Missing(TrNoop("die HEX-Datei"), c.command);
        // With --values-from the arguments after the file are names, not assignments, so this
        // branch must come before ParseAssignment sees them.
        if (c.valuesFrom) {
            c.strFile = positionals[0];
            c.valueNames.assign(positionals.begin() + 1, positionals.end());
            // This and the next check demand exactly one of the two: names, or --all-differences.
            // For "a.hex Foo" with --all-differences the message quotes "Foo"; with neither, it
            // asks for one of them.
            if (c.bAllDifferences && !c.valueNames.empty())
                return UsageError(Filled(Tr("--all-differences nimmt alle Unterschiede; die "
                                            "Namen {0} ... sind dann zu viel"),
                                         {Quoted(c.valueNames.front())}));
            if (!c.bAllDifferences && c.valueNames.empty())
                return Missing(TrNoop("mindestens ein Name oder --all-differences"), c.command);
            return std::nullopt;
        }
        if (c.bAllDifferences)
            return UsageError(Tr("--all-differences gilt nur zusammen mit --values-from"));
        // The file alone is enough when --values supplies the values; otherwise at least one
        // assignment must follow. The earlier test for an empty list is still needed, because with
        // --values this one lets an empty list through.
        if (positionals.size() < 2 && !c.valuesFile)
            return Missing(TrNoop("mindestens eine Zuweisung ZIEL=WERT oder --values DATEI"),
                           c.command);
        c.strFile = positionals[0];
        for (const std::string& text : positionals.subspan(1)) {
            CCliResult<CAssignment> assignment = ParseAssignment(text);
            if (!assignment)
                return assignment.Error();
            c.assignments.push_back(std::move(*assignment));
        }
        return std::nullopt;
    case CliCommand::Migrate:
        if (positionals.empty())
            return Missing(TrNoop("die alte HEX-Datei"), c.command);
        c.strFile = positionals[0];
        return TooMany(positionals, 1);
    case CliCommand::FormatDefine: {
        // Three arguments in fixed order: format file, address, name. The message names the first
        // one missing, so "f.HexFormat 0x10" asks for the name.
        if (positionals.size() < 3)
            return Missing(positionals.empty()       ? TrNoop("die Format-Datei")
                           : positionals.size() == 1 ? TrNoop("die Adresse")
                                                     : TrNoop("der Name"),
                           c.command);
        c.strFile = positionals[0];
        const CCliResult<std::int64_t> address =
            ParseCliNumberInRange(positionals[1], Tr("Adresse"), 0, kEepromBytes - 1);
        if (!address)
            return address.Error();
        c.nDefineAddress = static_cast<int>(*address);
        // The name is converted here so that one with characters outside Windows-1252 is refused
        // as a usage error before the command runs.
        const std::optional<std::string> name = NameToWindows1252(positionals[2]);
        if (!name)
            return UsageError(Filled(Tr("Der Name {0} enthält Zeichen, die es in Windows-1252 "
                                        "nicht gibt"),
                                     {Quoted(positionals[2])}));
        c.strDefineName = *name;
        return TooMany(positionals, 3);
    }
    // These do not arrive here: FindCommand never returns Tool, and ParseCommandLine ends with
    // help or an error for the two group words. They are listed so that the switch names every
    // command.
    case CliCommand::Tool:
    case CliCommand::Format:
    case CliCommand::Checksum:
        break;
    }
    return std::nullopt;
}

// Settings that only make sense together.
CProblem CheckCombination(const CCommandLine& c, const std::array<bool, kOptionSlots>& given) {
    // The slot stands for -o and --in-place alike, so one test covers both ways to name a target.
    if (c.command == CliCommand::Set && !given[kSlotOutput])
        return Missing(TrNoop("das Ziel: -o DATEI oder --in-place"), c.command);
    // stamp needs a pattern for its file names, and "-" cannot serve as one; it is therefore
    // treated like a missing -o.
    if (c.command == CliCommand::Stamp && (!c.outputFile || *c.outputFile == "-"))
        return Missing(TrNoop("das Muster der Ausgaben: -o MUSTER, etwa -o out/dev-{n:05}.hex"),
                       c.command);
    if (c.command == CliCommand::FormatFromElf && !given[kSlotOutput])
        return Missing(TrNoop("das Ziel: -o NEU.HexFormat oder --into VORHANDEN.HexFormat"),
                       c.command);
    // Exactly one of outputFile and intoFile is set by now: the shared slot rules out both, and
    // the check above rules out neither. The names are compared as typed, so two spellings of one
    // path count as different.
    if (c.command == CliCommand::FormatFromElf && c.imageFile &&
        c.imageFile == (c.outputFile ? c.outputFile : c.intoFile))
        return UsageError(Tr("Format-Datei und --image dürfen nicht dieselbe Datei sein"));
    // For set, --force concerns the file changed in place and means nothing with -o. For rewrite
    // it is the other way round: it needs -o. migrate has no such test, as it requires -o in any
    // case.
    if (c.bForce && c.command == CliCommand::Set && !c.bInPlace)
        return UsageError(Tr("--force gilt nur zusammen mit --in-place"));
    if (c.bForce && c.command == CliCommand::Rewrite && !c.outputFile)
        return UsageError(Tr("--force gilt bei rewrite nur zusammen mit -o"));
    // --size and --byte-order are not asked for here; they may be left out. The order of the tests
    // decides which missing option is reported first.
    if (c.command == CliCommand::FormatChecksum) {
        if (!given[kSlotName])
            return Missing("--name NAME", c.command);
        if (!given[kSlotAt])
            return Missing("--at ADR", c.command);
        if (!given[kSlotAlgorithm])
            return Missing(TrNoop("--algorithm ALGORITHMUS"), c.command);
        if (!given[kSlotCovers])
            return Missing(TrNoop("--covers VON-BIS"), c.command);
    }
    if (c.command == CliCommand::Migrate) {
        if (!given[kSlotFrom])
            return Missing(TrNoop("--from ALT.HexLayout (oder die ELF-Datei der alten Firmware)"),
                           c.command);
        if (!given[kSlotTo])
            return Missing(TrNoop("--to NEU.HexLayout (oder die ELF-Datei der neuen Firmware)"),
                           c.command);
        if (!given[kSlotOutput])
            return Missing(TrNoop("das Ziel: -o NEU.hex"), c.command);
    }
    // nDefineType starts at 0, so the slot is what tells whether a type was given.
    if (c.command == CliCommand::FormatDefine && !given[kSlotType])
        return Missing(TrNoop("--type (8, 16, 32, float oder double)"), c.command);
    return std::nullopt;
}

// The command's words at the front of args; how many words it took.
CCliResult<std::pair<CliCommand, std::size_t>> FindCommand(const std::vector<std::string>& args) {
    // args must not be empty; ParseCommandLine has returned by then.
    const std::string& first = args[0];
    // The group words are tried first, because "format" and "checksum" also stand in kCommandWords
    // and would match there before the second word was looked at.
    for (const CommandGroupInfo& group : kCommandGroups) {
        if (first != group.strWord)
            continue;
        // An option after the group word, as in "format --help", belongs to the group itself. Only
        // one word is taken then, so the option stays in the rest for ParseCommandLine to find.
        if (args.size() < 2 || LooksLikeOption(args[1]))
            return std::pair{group.group, std::size_t{1}};
        const std::string words = first + " " + args[1];
        for (const CommandWordsInfo& info : kCommandWords)
            if (info.strWords == words)
                return std::pair{info.command, std::size_t{2}};
        // The second word is no option and fits no entry, so the message lists the words that may
        // follow instead of pointing to the help.
        return UsageError(Filled(Tr("Unbekannter Befehl {0}; nach „{1}“ kommt {2}"),
                                 {Quoted(words), group.strWord, Tr(group.pszSecondWords)}));
    }
    for (const CommandWordsInfo& info : kCommandWords)
        if (info.strWords == first)
            return std::pair{info.command, std::size_t{1}};
    // An option in front of the command, such as "--json show", ends here: only --help, -h and
    // --version may come first, and ParseCommandLine has handled those already.
    if (LooksLikeOption(first))
        return UsageError(
            Filled(Tr("Unbekannte Option {0}. {1}."), {Quoted(first), HelpHint(CliCommand::Tool)}));
    return UsageError(
        Filled(Tr("Unbekannter Befehl {0}. {1}."), {Quoted(first), HelpHint(CliCommand::Tool)}));
}

} // namespace

std::string CommandWords(CliCommand command) {
    for (const CommandWordsInfo& info : kCommandWords)
        if (info.command == command)
            return std::string(info.strWords);
    // Reached for Tool, the one command without an entry.
    return {};
}

CCliResult<CCommandLine> ParseCommandLine(const std::vector<std::string>& args) {
    CCommandLine c;
    if (args.empty())
        return UsageError(Filled(Tr("Es fehlt ein Befehl. {0}."), {HelpHint(CliCommand::Tool)}));
    // Only the very first argument is looked at here, and c.command stays Tool, which asks for the
    // help of the tool itself.
    if (IsHelpOption(args[0])) {
        c.bHelp = true;
        return c;
    }
    if (args[0] == "--version") {
        c.bVersion = true;
        return c;
    }
    const auto found = FindCommand(args);
    if (!found)
        return found.Error();
    c.command = found->first;
    // Drops the one or two words of the command. The span, like the views taken from it below,
    // refers to args and copies nothing.
    const std::span<const std::string> rest = std::span(args).subspan(found->second);

    // --help wins over everything else after the command, so a half-typed command line
    // can still ask for help.
    const auto endOfOptions = std::find(rest.begin(), rest.end(), "--");
    const CommandGroupInfo* pGroup = FindGroup(c.command);
    // A group word alone always leaves the function in this block, either with its help or with
    // the message about the missing second word.
    if (pGroup || std::any_of(rest.begin(), endOfOptions, IsHelpOption)) {
        if (pGroup && std::none_of(rest.begin(), endOfOptions, IsHelpOption))
            return UsageError(
                Filled(Tr("Nach „{0}“ fehlt {1}. {2}."),
                       {pGroup->strWord, Tr(pGroup->pszSecondWords), HelpHint(c.command)}));
        c.bHelp = true;
        return c;
    }

    std::vector<std::string> positionals;
    std::array<bool, kOptionSlots> given{};
    // The spelling used for each slot. It tells an option given twice from two that exclude each
    // other: "--json --json" is a repetition, "--json --csv" a conflict.
    std::array<std::string_view, kOptionSlots> givenAs{};
    bool bOptionsEnded = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        // After "--" everything is a plain argument, even a second "--" or a name that begins with
        // a dash.
        if (bOptionsEnded || !LooksLikeOption(arg)) {
            positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            bOptionsEnded = true;
            continue;
        }
        std::string_view strName = arg;
        std::optional<std::string_view> inlineValue;
        // Only long options carry a value after "=", split at the first one: "--count=5" becomes
        // "--count" and "5". "--name=" gives an empty value, which is not the same as none, so the
        // next argument is not taken in its place.
        if (const std::size_t nEquals = strName.find('=');
            strName.starts_with("--") && nEquals != std::string_view::npos) {
            inlineValue = strName.substr(nEquals + 1);
            strName = strName.substr(0, nEquals);
        }
        const OptionInfo* pOption = FindOption(strName);
        if (!pOption)
            return UsageError(
                Filled(Tr("Unbekannte Option {0}. {1}."), {Quoted(strName), HelpHint(c.command)}));
        // Tested before the slot is marked and the value applied, so an option foreign to the
        // command changes nothing.
        if ((pOption->nCommands & Bit(c.command)) == 0)
            return UsageError(
                Filled(Tr("Die Option {0} gibt es bei {1} nicht. {2}."),
                       {Quoted(strName), Quoted(CommandWords(c.command)), HelpHint(c.command)}));
        if (given[pOption->nSlot]) {
            if (givenAs[pOption->nSlot] == strName)
                return UsageError(
                    Filled(Tr("Die Option {0} ist mehrfach angegeben"), {Quoted(strName)}));
            return UsageError(Filled(Tr("{0} und {1} schließen einander aus"),
                                     {Quoted(givenAs[pOption->nSlot]), Quoted(strName)}));
        }
        given[pOption->nSlot] = true;
        givenAs[pOption->nSlot] = strName;

        std::string_view value;
        if (pOption->bTakesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < rest.size()) {
                // Takes the next argument whatever it looks like, so "-o -" works and a value may
                // start with a dash. Moving i on keeps the loop from reading the value again as an
                // argument of its own.
                value = rest[++i];
            } else {
                return UsageError(Filled(Tr("Nach {0} fehlt ein Wert"), {Quoted(strName)}));
            }
        } else if (inlineValue) {
            return UsageError(Filled(Tr("Die Option {0} nimmt keinen Wert"), {Quoted(strName)}));
        }
        if (CProblem problem = pOption->pApply(c, strName, value))
            return *problem;
    }

    // CheckCombination comes last because it needs all options. A missing file is therefore
    // reported before a missing target: "set" alone asks for the HEX file, not for -o.
    if (CProblem problem = TakePositionals(c, positionals))
        return *problem;
    if (CProblem problem = CheckCombination(c, given))
        return *problem;
    return c;
}
