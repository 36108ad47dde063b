#pragma once

#include <cstdint>
#include <string>

// A range of addresses the user selects, as a hex editor's: it grows from where it was
// started (the anchor) to where the focus is now (the end), either way round. The view
// keeps it as its own state; the bytes stay in the document.
class CAddressSelection {
public:
    CAddressSelection() = default;
    // A selection of the one address nAnchor, to be stretched by ExtendTo.
    explicit CAddressSelection(std::uint32_t nAnchor) : m_nAnchor(nAnchor), m_nEnd(nAnchor) {}

    void ExtendTo(std::uint32_t nEnd) { m_nEnd = nEnd; }

    std::uint32_t Anchor() const { return m_nAnchor; }
    std::uint32_t End() const { return m_nEnd; }
    std::uint32_t First() const { return m_nAnchor < m_nEnd ? m_nAnchor : m_nEnd; }
    std::uint32_t Last() const { return m_nAnchor < m_nEnd ? m_nEnd : m_nAnchor; }
    std::uint32_t Count() const { return Last() - First() + 1; }
    bool Contains(std::uint32_t nAddress) const {
        return nAddress >= First() && nAddress <= Last();
    }

    // As the status bar names it: "Auswahl: 0019–001C (4 Bytes)", "(1 Byte)" for one.
    std::string Text() const;

    friend bool operator==(const CAddressSelection&, const CAddressSelection&) = default;

private:
    std::uint32_t m_nAnchor = 0;
    std::uint32_t m_nEnd = 0;
};
