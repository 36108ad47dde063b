/*
 * Checks how an output file name is made from a pattern with fields in braces, and which patterns
 * and values are refused. A case goes through ParseOutputNamePattern and, if that succeeds,
 * through Fill with the number 7 and a lookup that knows the one field v. A case without an
 * expected name passes when either step refuses, so it does not tell which of them did.
 */
#include "document/OutputNamePattern.h"

#include <gtest/gtest.h>

#include "tests/CaseByName.h"

namespace {

struct PatternCase {
    const char* pszName;
    const char* pszPattern;
    const char* pszValue;  // of {v}
    const char* pszFilled; // nullptr: refused while parsing or filling
};

class OutputNamePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(OutputNamePattern, FillsOrRefuses) {
    const PatternCase& test = GetParam();
    const COutputNamePatternResult parsed = ParseOutputNamePattern(test.pszPattern);
    // Stays empty when parsing fails, because Fill is then not called. The failure message can
    // therefore join both reasons without asking which step refused.
    std::string strReason;
    std::optional<std::string> filled;
    if (parsed.bOk)
        filled = parsed.pattern.Fill(
            7,
            [&](std::string_view strField) -> std::optional<std::string> {
                if (strField == "v")
                    return test.pszValue;
                return std::nullopt;
            },
            strReason);
    if (test.pszFilled)
        EXPECT_EQ(filled.value_or("(refused: " + parsed.strReason + strReason + ")"),
                  test.pszFilled);
    else
        EXPECT_FALSE(filled) << *filled;
}

// A width pads with zeros but never cuts: 7 in {n:05} gives 00007, while 12345 in {v:02} keeps its
// five digits. Doubled braces stand for one literal brace, so {{{v}}} with x gives {x}. String
// literals are split after a hex escape where the next character is itself a hex digit and would
// be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputNamePattern,
    ::testing::Values(PatternCase{"NumberAndValue", "out/d-{v}-{n}.hex", "12", "out/d-12-7.hex"},
                      PatternCase{"Padded", "{n:05}_{v:04}.hex", "12", "00007_0012.hex"},
                      PatternCase{"LongerThanWidth", "{v:02}.hex", "12345", "12345.hex"},
                      PatternCase{"Braces", "{{{v}}}.hex", "x", "{x}.hex"},
                      PatternCase{"Unicode", "{v}.hex",
                                  "Gr\xC3\xBC\xC3\x9F"
                                  "e",
                                  "Gr\xC3\xBC\xC3\x9F"
                                  "e.hex"},
                      PatternCase{"Slash", "out/{v}.hex", "a/b", nullptr},
                      PatternCase{"DotDot", "out/{v}", "..", nullptr},
                      PatternCase{"Dot", "out/{v}", ".", nullptr},
                      PatternCase{"Empty", "out/{v}.hex", "", nullptr},
                      PatternCase{"Escape", "{v}.hex", "a\x1B[2J", nullptr},
                      PatternCase{"C1Control", "{v}.hex",
                                  "a\xC2\x9B"
                                  "2J",
                                  nullptr},
                      PatternCase{"Newline", "{v}.hex", "a\nb", nullptr},
                      PatternCase{"UnknownField", "{w}.hex", "1", nullptr},
                      PatternCase{"Unclosed", "{v.hex", "1", nullptr},
                      PatternCase{"LoneClose", "v}.hex", "1", nullptr},
                      PatternCase{"BadWidth", "{n:5}.hex", "1", nullptr},
                      PatternCase{"NoFile", "out/", "1", nullptr}),
    [](const ::testing::TestParamInfo<PatternCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must be
        // unique within the suite.
        return std::string(param.param.pszName);
    });

} // namespace
