// The core's hot paths: reading and writing the HEX text, formatting a page of rows and
// applying one cell edit. Each is set against a plain loop of the same kind of work
// (bench/PlainLoops.h) run in the same benchmark; a cell edit, which has no budget,
// against a memcpy of as many text bytes.

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

#include "bench/BenchInputs.h"
#include "bench/PlainLoops.h"
#include "bench/Yardstick.h"
#include "codec/CellEdit.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

ConstVariableBytes BytesAt(const CQuarnelstoneDoc& doc, int nAddress) {
    return ConstVariableBytes(doc.Image()).subspan(static_cast<std::size_t>(nAddress));
}

struct ParseCase {
    const char* pszName;
    std::string (*makeText)();
};

const ParseCase kParseCases[] = {
    {"full16", [] { return FullImageHexText(16); }},
    {"full32", [] { return FullImageHexText(32); }},
    {"full64", [] { return FullImageHexText(64); }},
    {"full16_lower", [] { return LowerCaseHexText(FullImageHexText(16)); }},
    {"large", [] { return LargeHexText(); }},
};

void ParseHexText(benchmark::State& state, const ParseCase& parseCase) {
    CQuarnelstoneDoc doc;
    const std::string strText = parseCase.makeText();
    const HexReadReport report = doc.SerializeLoad(strText);
    if (doc.ImageSize() != kEepromBytes || report.nChecksumErrors != 0) {
        state.SkipWithError("Der Eingabetext füllt das Abbild nicht fehlerfrei");
        return;
    }
    // The yardstick decodes the same text with every check and nothing else.
    auto decode = [&strText, image = std::array<std::uint8_t, kEepromBytes>{}]() mutable {
        benchmark::DoNotOptimize(DecodeChecked(strText, image));
    };
    RunAgainst(state, parseCase.pszName, strText.size(), "x_decode", decode,
               [&] { benchmark::DoNotOptimize(doc.SerializeLoad(strText)); });
}

void RebuildHexText(benchmark::State& state, int nRecordLengthExponent) {
    // The writer itself, as the document calls it once after each change.
    const CEepromImage image = SampleImage();
    const HexWriterSettings settings{kEepromBytes, 0, nRecordLengthExponent, std::nullopt};
    std::string strText = WriteHexText(image, settings);
    // The yardstick writes the digits of every byte and no record around them.
    auto digits = [&image, digitText = std::string()]() mutable {
        HexDigitsOfImage(image, digitText);
        benchmark::DoNotOptimize(digitText.data());
    };
    RunAgainst(state, "rebuild" + std::to_string(nRecordLengthExponent), strText.size(),
               "x_hex_loop", digits, [&] {
                   strText = WriteHexText(image, settings);
                   benchmark::DoNotOptimize(strText.data());
               });
}

// A page as people keep it: named variables of every integer size in both byte orders,
// with plain bytes between them.
void DescribePage(CFormatTable& table, int nFirst) {
    static constexpr auto kPattern = std::to_array<VariableDescriptor>({
        {1, 1, 1, "Spannung"},
        {2, 0, 0, "Seriennr"},
        {0, 1, 0, "Flags"},
        {1, 0, 1, "Offset"},
    });
    for (int nRow = 0; nRow < kRowsPerPage; ++nRow)
        table[static_cast<std::size_t>(nFirst + nRow)] = kPattern[nRow % kPattern.size()];
}

void FormatRowCellsPage(benchmark::State& state) {
    constexpr int kFirst = 0x400;
    CQuarnelstoneDoc doc;
    doc.SetBytes(0, SampleImage());
    CFormatTable table = doc.FormatTable();
    DescribePage(table, kFirst);
    doc.SetFormatTable(table);

    const auto formatPage = [&] {
        std::size_t nTextBytes = 0;
        for (int nRow = 0; nRow < kRowsPerPage; ++nRow) {
            const int nAddress = kFirst + nRow;
            const RowCellTexts texts =
                FormatRowCells(doc.Variable(static_cast<std::uint32_t>(nAddress)),
                               static_cast<std::uint16_t>(nAddress), BytesAt(doc, nAddress));
            nTextBytes += texts.strName.size() + texts.strAddress.size();
            for (const std::string& value : texts.values)
                nTextBytes += value.size();
        }
        return nTextBytes;
    };
    const std::size_t nPageBytes = formatPage();
    // The yardstick makes as many number texts, plainly.
    auto numbers = [nSeed = 0u]() mutable {
        benchmark::DoNotOptimize(FormatNumberTexts(kRowsPerPage, ++nSeed));
    };
    RunAgainst(state, "page", nPageBytes, "x_to_chars", numbers,
               [&] { benchmark::DoNotOptimize(formatPage()); });
}

struct EditCase {
    const char* pszName;
    int nColumn;
    std::int32_t nType;
    // Typed in turn, so that every edit changes the bytes.
    std::array<std::string_view, 2> texts;
};

const EditCase kEditCases[] = {
    {"dez8", kColDez, 0, {"-100", "27"}},
    {"dez16", kColDez, 1, {"-12345", "4660"}},
    {"dez32", kColDez, 2, {"-123456789", "305419896"}},
    {"hex8", kColHex, 0, {"9C", "1B"}},
    {"hex16", kColHex, 1, {"CFC7", "1234"}},
    {"hex32", kColHex, 2, {"F8A432EB", "12345678"}},
};

void ApplyCellEditCase(benchmark::State& state, const EditCase& editCase) {
    // The codec's part of a keystroke: a row applies the text to copies of the
    // descriptor and of the variable's bytes.
    VariableDescriptor descriptor{editCase.nType, 1, 1, "Wert"};
    std::array<std::uint8_t, kWidestVariableBytes> bytes{};
    std::size_t nTurn = 0;
    RunAgainstMemcpy(state, editCase.pszName, editCase.texts[0].size(), [&] {
        const std::string_view text = editCase.texts[nTurn++ & 1];
        benchmark::DoNotOptimize(ApplyCellEdit(editCase.nColumn, text, descriptor, bytes));
    });
}

void RegisterCoreBenchmarks() {
    for (const ParseCase& parseCase : kParseCases)
        benchmark::RegisterBenchmark((std::string("ParseHexText/") + parseCase.pszName).c_str(),
                                     ParseHexText, parseCase);
    for (const int nExponent : {2, 4, 6})
        benchmark::RegisterBenchmark(("RebuildHexText/" + std::to_string(1 << nExponent)).c_str(),
                                     RebuildHexText, nExponent);
    benchmark::RegisterBenchmark("FormatRowCells/page", FormatRowCellsPage)
        ->Unit(benchmark::kMicrosecond);
    for (const EditCase& editCase : kEditCases)
        benchmark::RegisterBenchmark((std::string("ApplyCellEdit/") + editCase.pszName).c_str(),
                                     ApplyCellEditCase, editCase);
}

} // namespace

int main(int argc, char** argv) {
    RegisterCoreBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
