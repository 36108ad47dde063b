#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of many outputs from one pattern: "out/dev-{serialNo}.hex" takes a
// variable's value, "{n}" the number of the output from 1, "{n:05}" (or any field with
// ":0" and a width) pads it with zeros to that width; "{{" and "}}" are braces.
// The values come from outside (a CSV file), so none may lead a name out of the
// pattern's folders: see OutputNameValueProblem.
class COutputNamePattern {
public:
    struct Segment {
        bool bField = false;
        std::string strText; // the literal text, or the field's name
        std::size_t nWidth = 0;
    };

    // The names of the fields other than "n", in the order they appear.
    std::vector<std::string> FieldNames() const;

    // Nothing when fieldValue gives nothing for a field or a value is refused; strReason
    // then says why.
    std::optional<std::string>
    Fill(std::size_t nNumber,
         const std::function<std::optional<std::string>(std::string_view)>& fieldValue,
         std::string& strReason) const;

    std::vector<Segment> m_segments;
};

struct COutputNamePatternResult {
    bool bOk = true;
    std::string strReason; // in the message language
    COutputNamePattern pattern;
};

COutputNamePatternResult ParseOutputNamePattern(std::string_view text);

// Why a value may not stand in a file name, or nothing: a '/', a NUL or another
// control character (C1 included), an empty value, and "." or ".." would reach
// another folder or make a name that is none.
std::optional<std::string> OutputNameValueProblem(std::string_view value);
