#pragma once

// One engine type per catalogue entry, for the sources of this folder only. Every
// engine answers as boost::crc_optimal does: process_byte, checksum (the value of what
// was processed so far, without ending the computation) and reset, so that a search
// extends one computation byte by byte and reads the value after each.

#include <boost/crc.hpp>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "checksum/ChecksumCatalogue.h"

template <typename Value> class CSumEngine {
public:
    void process_byte(std::uint8_t nByte) { m_nSum = static_cast<Value>(m_nSum + nByte); }
    Value checksum() const { return m_nSum; }
    void reset() { m_nSum = 0; }

private:
    Value m_nSum = 0;
};

// The value that, added to the bytes, makes the whole add up to zero.
class CTwosSumEngine {
public:
    void process_byte(std::uint8_t nByte) { m_nSum = static_cast<std::uint8_t>(m_nSum + nByte); }
    std::uint8_t checksum() const { return static_cast<std::uint8_t>(0x100 - m_nSum); }
    void reset() { m_nSum = 0; }

private:
    std::uint8_t m_nSum = 0;
};

class CXorEngine {
public:
    void process_byte(std::uint8_t nByte) { m_nXor ^= nByte; }
    std::uint8_t checksum() const { return m_nXor; }
    void reset() { m_nXor = 0; }

private:
    std::uint8_t m_nXor = 0;
};

template <std::size_t nIndex> struct CCatalogueEngineOf {
    static constexpr CCatalogueEntry kEntry = kChecksumCatalogue[nIndex];
    static constexpr CCrcParameters kCrc = kEntry.crc;
    using Fast = typename boost::uint_t<kCrc.nWidth>::fast;

    static auto Make() {
        if constexpr (kEntry.kind == ChecksumKind::Crc)
            return boost::crc_optimal<
                kCrc.nWidth, static_cast<Fast>(kCrc.nPoly), static_cast<Fast>(kCrc.nInit),
                static_cast<Fast>(kCrc.nXorOut), kCrc.bReflectIn, kCrc.bReflectOut>();
        else if constexpr (kEntry.kind == ChecksumKind::Sum && kCrc.nWidth == 8)
            return CSumEngine<std::uint8_t>();
        else if constexpr (kEntry.kind == ChecksumKind::Sum)
            return CSumEngine<std::uint16_t>();
        else if constexpr (kEntry.kind == ChecksumKind::TwosSum)
            return CTwosSumEngine();
        else
            return CXorEngine();
    }
    using Type = decltype(Make());
};

template <std::size_t nIndex> using CCatalogueEngine = typename CCatalogueEngineOf<nIndex>::Type;

namespace checksum_detail {
template <typename Fn, std::size_t... nIndices>
void VisitEngine(std::size_t nIndex, Fn& fn, std::index_sequence<nIndices...>) {
    ((nIndex == nIndices ? (fn(CCatalogueEngine<nIndices>()), 0) : 0), ...);
}
} // namespace checksum_detail

// Calls fn with a fresh engine of catalogue entry nIndex, fn instantiated for each
// engine type, so that the byte loop inside it is compiled per entry without an
// indirect call per byte.
template <typename Fn> void WithCatalogueEngine(std::size_t nIndex, Fn&& fn) {
    checksum_detail::VisitEngine(nIndex, fn, std::make_index_sequence<kChecksumCatalogue.size()>());
}
