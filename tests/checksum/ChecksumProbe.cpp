// Computes checksums for the comparison with an independent implementation
// (compare_with_crccheck.py). One case per line on standard input, one value per line on
// standard output, in hexadecimal:
//   NAME HEXBYTES
//   WIDTH POLY INIT REFIN REFOUT XOROUT HEXBYTES     (numbers in hexadecimal, flags 0/1)
// HEXBYTES is "-" for no bytes.

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "checksum/ChecksumAlgorithm.h"

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& strHex) {
    std::vector<std::uint8_t> bytes;
    if (strHex == "-")
        return bytes;
    for (std::size_t i = 0; i + 1 < strHex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(strHex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::optional<CChecksumAlgorithm> AlgorithmOf(std::istringstream& fields,
                                              const std::string& strFirst) {
    if (strFirst.find_first_not_of("0123456789") != std::string::npos)
        return CChecksumAlgorithm::FromName(strFirst);
    CCrcParameters parameters;
    parameters.nWidth = std::stoi(strFirst);
    unsigned nReflectIn = 0;
    unsigned nReflectOut = 0;
    fields >> std::hex >> parameters.nPoly >> parameters.nInit >> nReflectIn >> nReflectOut >>
        parameters.nXorOut;
    parameters.bReflectIn = nReflectIn != 0;
    parameters.bReflectOut = nReflectOut != 0;
    return CChecksumAlgorithm::FromCrcParameters(parameters);
}

} // namespace

int main() {
    std::string strLine;
    while (std::getline(std::cin, strLine)) {
        std::istringstream fields(strLine);
        std::string strFirst;
        fields >> strFirst;
        const std::optional<CChecksumAlgorithm> algorithm = AlgorithmOf(fields, strFirst);
        std::string strHex;
        fields >> strHex;
        if (!algorithm || !fields) {
            std::cerr << "Unbekannter Fall: " << strLine << '\n';
            return 2;
        }
        std::cout << std::hex << algorithm->Compute(BytesOf(strHex)) << '\n';
    }
    return 0;
}
