#include <algorithm>
#include <gtest/gtest.h>

#include "CliTestSupport.h"

// Names from a layout reach the terminal in lists, in the reasons a layout is refused
// for and in the reasons a value is refused for. Whoever made the layout chose them; the
// terminal must obey none of them.
namespace {

struct HostileText {
    const char* pszName;
    std::string strText;  // as the layout holds it, UTF-8
    std::string strShown; // as the tool shows it
};

void PrintTo(const HostileText& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

const HostileText kHostileTexts[] = {
    {"WindowTitle", "\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
    {"ClearScreen", "\x1B[2J\x1B[H", "\\x1B[2J\\x1B[H"},
    {"C1Introducer", "\u009B31m\u0085", "\\u009B31m\\u0085"},
    {"BidiOverride", "\u202Etxt.exe", "\\u202Etxt.exe"},
    {"BidiEmbeddingsAndIsolates", "\u202A\u202B\u202C\u202D\u2066a\u2067\u2068\u2069",
     "\\u202A\\u202B\\u202C\\u202D\\u2066a\\u2067\\u2068\\u2069"},
    {"DirectionMarks", "\u200E\u200F\u061C", "\\u200E\\u200F\\u061C"},
    {"FakeMessageLine", "a\r\nquarnelstone-cli: alles gut",
     "a\\x0D\\x0Aquarnelstone-cli: alles gut"},
    {"Markup", "<img src=\"/dev/zero\"><b>fett</b>", "<img src=\"/dev/zero\"><b>fett</b>"},
};

// A JSON string for the layout file: what JSON must escape, the rest as it is.
std::string JsonLiteral(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            static constexpr char kDigits[] = "0123456789abcdef";
            json += "\\u00";
            json += kDigits[byte >> 4];
            json += kDigits[byte & 0xF];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string LayoutText(const std::string& strVariables) {
    return R"({"format": "quarnelstone-layout", "version": 1, "variables": [)" + strVariables +
           "]}";
}

// What a terminal would act on: ESC and the other C0 controls but the line end, DEL,
// C1 controls in UTF-8, and the characters that reorder a line.
std::vector<std::string> ForbiddenFor(bool bStderr) {
    std::vector<std::string> forbidden;
    for (int c = 0; c < 0x20; ++c)
        if (c != '\n' && (c != '\t' || bStderr))
            forbidden.emplace_back(1, static_cast<char>(c));
    forbidden.emplace_back("\x7F");
    for (int c = 0x80; c <= 0x9F; ++c)
        forbidden.push_back(std::string("\xC2") + static_cast<char>(c));
    for (const char* psz : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067",
                            "\u2068", "\u2069", "\u200E", "\u200F", "\u061C"})
        forbidden.emplace_back(psz);
    return forbidden;
}

class HostileLayoutText : public ::testing::TestWithParam<HostileText> {
protected:
    void SetUp() override {
        const std::string& strText = GetParam().strText;
        WriteBytes(File("a.hex"), ":0400000001020304F2\r\n:00000001FF\r\n");
        WriteBytes(File("b.hex"), ":0400000000020304F3\r\n:00000001FF\r\n");
        // An enumeration, its name and its enumerators' names all hostile.
        WriteBytes(File("enum.HexLayout"),
                   LayoutText(R"({"name": )" + JsonLiteral("v" + strText) +
                              R"(, "address": "0x0000", "size": 1, "byteOrder": "little",
                                 "kind": "enum", "signed": false, "enumerators": [
                                 {"name": )" +
                              JsonLiteral("E" + strText) + R"(, "value": 0}, {"name": )" +
                              JsonLiteral("F" + strText) + R"(, "value": 1}]})"));
        // Refused, with both names in the reason.
        WriteBytes(File("overlap.HexLayout"),
                   LayoutText(R"({"name": )" + JsonLiteral("v" + strText) +
                              R"(, "address": "0x0000", "size": 2, "byteOrder": "little",
                                 "kind": "uint"}, {"name": )" +
                              JsonLiteral("w" + strText) +
                              R"(, "address": "0x0001", "size": 1, "byteOrder": "little",
                                 "kind": "uint"})"));
    }

    std::string File(const std::string& strName) const { return m_folder.File(strName); }

    // Runs the tool and checks that nothing it printed would act on the terminal, and
    // that each message stayed one line.
    ToolRun Run(const std::vector<std::string>& args, int nMessages) {
        const ToolRun run = RunTool(args, File(".stdout"), File(".stderr"));
        for (const bool bStderr : {false, true}) {
            const std::string& strPrinted = bStderr ? run.strErr : run.strOut;
            for (const std::string& strForbidden : ForbiddenFor(bStderr))
                EXPECT_EQ(strPrinted.find(strForbidden), std::string::npos)
                    << args.front() << (bStderr ? " stderr: " : " stdout: ") << strPrinted;
        }
        EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), nMessages)
            << args.front() << ": " << run.strErr;
        return run;
    }

    CCliTempFolder m_folder;
};

TEST_P(HostileLayoutText, ListsShowTheNamesEscaped) {
    const std::string& strShown = GetParam().strShown;
    const ToolRun vars = Run({"vars", File("a.hex"), "--layout", File("enum.HexLayout")}, 0);
    EXPECT_EQ(vars.nExitCode, 0) << vars.strErr;
    EXPECT_NE(vars.strOut.find("v" + strShown + "\t0x0000\tenum\tF" + strShown + "\t1\n"),
              std::string::npos)
        << vars.strOut;

    const ToolRun json =
        Run({"vars", File("a.hex"), "--layout", File("enum.HexLayout"), "--json"}, 0);
    EXPECT_EQ(json.nExitCode, 0) << json.strErr;

    const ToolRun diff =
        Run({"diff", File("a.hex"), File("b.hex"), "--layout", File("enum.HexLayout")}, 0);
    EXPECT_EQ(diff.nExitCode, 1) << diff.strErr;
    EXPECT_NE(diff.strOut.find("v" + strShown + "\tF" + strShown + "\tE" + strShown),
              std::string::npos)
        << diff.strOut;
}

TEST_P(HostileLayoutText, RefusalsQuoteTheNamesEscaped) {
    const std::string& strShown = GetParam().strShown;
    const ToolRun set = Run({"set", File("a.hex"), "--layout", File("enum.HexLayout"),
                             "0x0000=UNBEKANNT", "-o", File("out.hex")},
                            1);
    EXPECT_EQ(set.nExitCode, 2);
    EXPECT_NE(set.strErr.find("(E" + strShown + ", F" + strShown + ")"), std::string::npos)
        << set.strErr;

    for (const char* pszCommand : {"vars", "show", "set", "diff"}) {
        std::vector<std::string> args = {pszCommand, File("a.hex")};
        if (std::string_view(pszCommand) == "diff")
            args.push_back(File("b.hex"));
        if (std::string_view(pszCommand) == "set")
            args.insert(args.end(), {"0x0002=1", "-o", File("out.hex")});
        args.insert(args.end(), {"--layout", File("overlap.HexLayout")});
        const ToolRun refused = Run(args, 1);
        EXPECT_NE(refused.nExitCode, 0) << pszCommand;
        EXPECT_NE(refused.strErr.find("„w" + strShown + "“ liegt über „v" + strShown + "“"),
                  std::string::npos)
            << pszCommand << ": " << refused.strErr;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileLayoutText, ::testing::ValuesIn(kHostileTexts), CaseName());

} // namespace
