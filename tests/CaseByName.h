#pragma once

#include <ostream>
#include <string_view>

// gtest prints a listed or failing case by its name, not as the bytes of its struct. The
// cases live in each test file's unnamed namespace, which this is too, so gtest finds it;
// a case without a name field keeps gtest's own printing.
namespace {

template <typename Case>
concept NamedCase = requires(const Case& c) {
    std::string_view(c.pszName);
}
|| requires(const Case& c) {
    std::string_view(c.szName);
}
|| requires(const Case& c) {
    std::string_view(c.strName);
};

template <NamedCase Case> void PrintTo(const Case& c, std::ostream* pOut) {
    if constexpr (requires { std::string_view(c.pszName); })
        *pOut << c.pszName;
    else if constexpr (requires { std::string_view(c.szName); })
        *pOut << c.szName;
    else
        *pOut << c.strName;
}

} // namespace
