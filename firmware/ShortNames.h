#pragma once

#include <set>
#include <string>

// Gives the variables of a firmware names a descriptor can hold: at most 11 bytes of
// Windows-1252. A longer name keeps its last member whole where it can and shrinks the
// members before it to their first letter: "settings.channel[2].gain" becomes
// "s.c[2].gain"; namespaces shrink the same way ("cfg::inner::deep" becomes
// "c::i::deep"). Only if that still does not fit is the last member cut. A name
// already taken gets "~2", "~3", ... before its last array indices, or at its end.
class CShortNamer {
public:
    static constexpr std::size_t kMaxBytes = 11;

    // Names (Windows-1252) that stay where they are and must not be given again.
    void Reserve(const std::string& strName) { m_taken.insert(strName); }
    bool IsTaken(const std::string& strName) const { return m_taken.count(strName) != 0; }

    // The stored name for strFull (Windows-1252); reserves it.
    std::string Name(const std::string& strFull);

private:
    std::set<std::string> m_taken;
};

// The first step alone, without regard to names already taken.
std::string ShortenName(const std::string& strFull);
