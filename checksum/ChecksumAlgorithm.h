#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The parametrised CRC model: a register of nWidth bits, the polynomial without its top
// bit, the register's start value, whether each input byte and the final register are
// bit-reversed, and what is XORed onto the result.
struct CCrcParameters {
    int nWidth = 0;
    std::uint32_t nPoly = 0;
    std::uint32_t nInit = 0;
    bool bReflectIn = false;
    bool bReflectOut = false;
    std::uint32_t nXorOut = 0;

    friend bool operator==(const CCrcParameters&, const CCrcParameters&) = default;
};

// Widths a CRC by parameters may have: a value of up to 32 bits, as the 1, 2 or 4 bytes
// that store it hold.
inline constexpr int kMaxCrcWidth = 32;

// Why the parameters describe no CRC this program computes, or nothing.
std::optional<std::string> CrcParametersProblem(const CCrcParameters& parameters);

enum class ChecksumKind {
    Crc,
    Sum,     // the bytes added, modulo 2^width
    TwosSum, // the negated sum, so that the bytes and the checksum add up to 0
    Xor,     // the bytes XORed
};

// One checksum algorithm: an entry of the catalogue, or a CRC given by its parameters.
// A value type; the stored value's size and byte order belong to where it is stored
// (ChecksumPlace.h), not to the algorithm.
class CChecksumAlgorithm {
public:
    // The catalogue entry of that name or alias, case-insensitive; nothing for others.
    static std::optional<CChecksumAlgorithm> FromName(std::string_view strName);
    // The catalogue entry with these parameters when there is one (so that it keeps its
    // name), else a CRC of its own; nothing when CrcParametersProblem refuses them.
    static std::optional<CChecksumAlgorithm> FromCrcParameters(const CCrcParameters& parameters);
    // Entry nIndex of ChecksumCatalogue(), in its order; throws std::out_of_range past it.
    static CChecksumAlgorithm FromCatalogue(std::size_t nIndex);

    // The catalogue's name ("CRC-16/MODBUS"), or for a CRC by parameters a description
    // of them ("CRC width=16 poly=0x1021 init=0xFFFF refin=false refout=false
    // xorout=0x0000").
    std::string Name() const;
    ChecksumKind Kind() const;
    int Width() const;
    // The parameters of a CRC; nothing for the sums.
    std::optional<CCrcParameters> CrcParameters() const;
    // The catalogue index, nothing for a CRC by parameters.
    std::optional<std::size_t> CatalogueIndex() const { return m_catalogueIndex; }
    // The fewest bytes that hold a value: 1, 2 or 4.
    int ValueBytes() const;

    std::uint32_t Compute(std::span<const std::uint8_t> bytes) const;

    friend bool operator==(const CChecksumAlgorithm&, const CChecksumAlgorithm&) = default;

private:
    CChecksumAlgorithm() = default;

    std::optional<std::size_t> m_catalogueIndex;
    CCrcParameters m_parameters; // of a CRC by parameters only
};

// What the catalogue lists, for help texts and selection lists.
struct CChecksumCatalogueName {
    std::string_view strName;
    std::string_view strAlias; // empty when there is none
};
std::span<const CChecksumCatalogueName> ChecksumCatalogue();
