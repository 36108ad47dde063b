// The batch tool's command line and its TARGET=VALUE assignments: whatever is typed,
// the parser either refuses it with a message or hands on values the core can take,
// and an accepted assignment stores exactly its value and nothing else.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliCommandLine.h"
#include "codec/RowColumn.h"
#include "codec/ValueText.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Words the parser knows, so that random input gets past the first checks often.
constexpr auto kWords = std::to_array<std::string_view>({
    "info",          "rewrite",
    "show",          "set",
    "diff",          "format",
    "define",        "--format",
    "--output",      "-o",
    "--in-place",    "--start",
    "--size",        "--record-bytes",
    "--from",        "--count",
    "--json",        "--strict",
    "--type",        "--signed",
    "--unsigned",    "--little-endian",
    "--big-endian",  "--help",
    "--version",     "a.hex",
    "0x0FFE=0xFFFF", "from-elf",
    "--section",     "--into",
    "--image",       "vars",
    "--layout",      "checksum",
    "detect",        "--at",
    "--limit",       "--base",
    "verify",        "--no-checksums",
    "--name",        "--algorithm",
    "--covers",      "--byte-order",
    "CRC-16/MODBUS", "0x00-0x3D",
});

std::vector<std::string> Arguments(FuzzedDataProvider& in) {
    std::vector<std::string> args;
    const int nArgs = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < nArgs; ++i)
        args.push_back(in.ConsumeBool() ? std::string(in.PickValueInArray(kWords))
                                        : in.ConsumeRandomLengthString(24));
    return args;
}

void CheckCommandLine(const std::vector<std::string>& args) {
    const CCliResult<CCommandLine> parsed = ParseCommandLine(args);
    if (!parsed) {
        // The parser looks at no file, so all it can report is a usage error.
        FUZZ_CHECK(parsed.Error().nExitCode == kExitUsageError);
        FUZZ_CHECK(!parsed.Error().strMessage.empty());
        return;
    }
    const CCommandLine& c = *parsed;
    FUZZ_CHECK(!c.imageSize || (*c.imageSize >= 0 && *c.imageSize <= kEepromBytes));
    FUZZ_CHECK(!c.recordLengthExponent ||
               (*c.recordLengthExponent >= 0 &&
                *c.recordLengthExponent <= CQuarnelstoneDoc::kMaxRecordLengthExponent));
    FUZZ_CHECK(!c.from || (*c.from >= 0 && *c.from < kEepromBytes));
    FUZZ_CHECK(!c.count || (*c.count >= 0 && *c.count <= kEepromBytes));
    FUZZ_CHECK(c.nDefineAddress >= 0 && c.nDefineAddress < kEepromBytes);
    FUZZ_CHECK(FindVariableType(c.nDefineType) != nullptr);
    // from-elf writes exactly one format file, never the image over it.
    if (c.command == CliCommand::FormatFromElf && !c.bHelp)
        FUZZ_CHECK(c.outputFile.has_value() != c.intoFile.has_value() &&
                   c.imageFile != (c.outputFile ? c.outputFile : c.intoFile));
    FUZZ_CHECK(!c.checksumCovers ||
               (c.checksumCovers->first >= 0 && c.checksumCovers->second < kEepromBytes));
    if (c.command == CliCommand::FormatChecksum && !c.bHelp)
        FUZZ_CHECK(c.checksumAddress && c.checksumCovers && !c.strChecksumName.empty());
    for (const CAssignment& assignment : c.assignments)
        FUZZ_CHECK(!assignment.address ||
                   (*assignment.address >= 0 && *assignment.address < kEepromBytes));
}

// A table with a few variables the assignments can name, put back after each input.
class CScratchTable {
public:
    explicit CScratchTable(FuzzedDataProvider& in) {
        const int nVariables = in.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < nVariables; ++i) {
            const int nAddress = in.ConsumeBool()
                                     ? in.ConsumeIntegralInRange(kEepromBytes - 4, kEepromBytes - 1)
                                     : in.ConsumeIntegralInRange(0, kEepromBytes - 1);
            VariableDescriptor& descriptor = Table()[static_cast<std::size_t>(nAddress)];
            descriptor.nType = in.ConsumeIntegralInRange(-1, 5);
            descriptor.bLittleEndian = in.ConsumeIntegral<std::int32_t>();
            descriptor.bSigned = in.ConsumeBool();
            const std::string strName = in.ConsumeRandomLengthString(12);
            std::copy_n(strName.begin(), std::min<std::size_t>(strName.size(), 12),
                        descriptor.szName);
            m_touched.push_back(nAddress);
        }
    }
    ~CScratchTable() {
        for (const int nAddress : m_touched)
            Table()[static_cast<std::size_t>(nAddress)] = kBuiltInDescriptor;
    }
    static CFormatTable& Table() {
        static CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        return table;
    }

private:
    std::vector<int> m_touched;
};

// The value the variable holds, as an unsigned number of its width.
std::uint64_t StoredBits(const VariableDescriptor& descriptor, std::uint8_t* pBytes, int nBytes) {
    const VariableValues values =
        DecodeVariable(descriptor, VariableBytes(pBytes, static_cast<std::size_t>(nBytes)));
    return nBytes == 1   ? values.u8
           : nBytes == 2 ? values.u16
           : nBytes == 4 ? values.u32
                         : values.u64;
}

void CheckAssignment(std::string_view text, FuzzedDataProvider& in) {
    const CCliResult<CAssignment> parsed = ParseAssignment(text);
    if (!parsed) {
        FUZZ_CHECK(parsed.Error().nExitCode == kExitUsageError &&
                   !parsed.Error().strMessage.empty());
        return;
    }
    // The value is what follows the last '='.
    FUZZ_CHECK(parsed->strValue.find('=') == std::string::npos);
    FUZZ_CHECK(text.size() > parsed->strValue.size() &&
               text.substr(text.size() - parsed->strValue.size() - 1) == "=" + parsed->strValue);
    FUZZ_CHECK(!parsed->address || (*parsed->address >= 0 && *parsed->address < kEepromBytes));

    const CScratchTable scratch(in);
    const CFormatTable& table = CScratchTable::Table();
    const CCliResult<CCellEdit> edit = ResolveAssignment(table, *parsed);
    if (!edit) {
        FUZZ_CHECK(!edit.Error().strMessage.empty());
        return;
    }
    FUZZ_CHECK(!parsed->address || edit->nAddress == *parsed->address);
    FUZZ_CHECK(edit->nColumn == kColDez || edit->nColumn == kColHex);
    FUZZ_CHECK(edit->nAddress >= 0 && edit->nAddress < kEepromBytes);
    const VariableDescriptor& descriptor = table[static_cast<std::size_t>(edit->nAddress)];
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    FUZZ_CHECK(pType != nullptr);
    const int nBytes = pType->nBytes;
    // An accepted variable lies wholly inside the image.
    FUZZ_CHECK(edit->nAddress + nBytes <= kEepromBytes);

    std::array<std::uint8_t, kEepromBytes> image;
    image.fill(in.ConsumeIntegral<std::uint8_t>());
    const auto before = image;
    ApplyAssignmentEdit(table, *edit, image);
    const auto nBegin = static_cast<std::size_t>(edit->nAddress);
    const auto nEnd = nBegin + static_cast<std::size_t>(nBytes);
    for (std::size_t a = 0; a < image.size(); ++a)
        FUZZ_CHECK((a >= nBegin && a < nEnd) || image[a] == before[a]);
    // Exactly the bits the cells' rule reads from the text, in the variable's width and
    // byte order ("nan" in "dez" may keep the NaN held, so it is left out).
    const CValueVerdict verdict = ReadValueText(descriptor, edit->nColumn, edit->strText);
    FUZZ_CHECK(verdict.Accepted());
    if (pType->kind == ValueKind::Integer || edit->nColumn == kColHex)
        FUZZ_CHECK(StoredBits(descriptor, &image[nBegin], nBytes) == verdict.nBits);

    // Accepted for writing exactly when the writer emits every byte of the variable.
    const auto nStart = in.ConsumeBool()
                            ? in.ConsumeIntegralInRange<std::uint32_t>(0, kEepromBytes + 4)
                            : in.ConsumeIntegral<std::uint32_t>();
    const auto nSize = in.ConsumeIntegralInRange<std::int32_t>(-1, kEepromBytes);
    const std::uint64_t nWrittenEnd = std::min<std::uint64_t>(
        kEepromBytes, std::uint64_t{nStart} + static_cast<std::uint64_t>(std::max(nSize, 0)));
    const bool bInside = nBegin >= nStart && nEnd <= nWrittenEnd;
    FUZZ_CHECK(!CheckEditIsWritten(*edit, nStart, nSize).has_value() == bInside);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    FuzzedDataProvider in(pData, nSize);
    CheckCommandLine(Arguments(in));
    const std::string assignment = in.ConsumeRandomLengthString(40);
    CheckAssignment(assignment, in);
    return 0;
}
