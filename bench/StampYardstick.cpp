// The yardstick of stamp: a one-process program that writes the same files a plain
// hand-written C++ program would, with the same durability, and nothing else. It takes
// the HEX text of the first output, patches the serial number's eight digits in the
// record at address 0000, the block's CRC-16/MODBUS over 0000-0FFD at 0FFE (little
// endian) in the last record, and the two records' checksums, and writes each file as
// stamp does: a temporary file in the folder, renamed to its name once complete, and one
// syncfs of the folder's file system at the end.
//
// Usage: quarnelstone_stamp_yardstick TEMPLATE.hex FOLDER COUNT FIRST_SERIAL
#include <array>
#include <boost/crc.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

void PutByte(std::string& text, std::size_t nAt, unsigned nByte) {
    text[nAt] = kDigits[nByte >> 4];
    text[nAt + 1] = kDigits[nByte & 15];
}

unsigned ByteAt(const std::string& text, std::size_t nAt) {
    return static_cast<unsigned>(DigitValue(text[nAt]) * 16 + DigitValue(text[nAt + 1]));
}

// The record's checksum from its count, address, type and sixteen data bytes.
void PutRecordChecksum(std::string& text, std::size_t nRecord) {
    unsigned nSum = 0;
    for (std::size_t i = nRecord + 1; i < nRecord + 1 + 2 * (4 + 16); i += 2)
        nSum += ByteAt(text, i);
    PutByte(text, nRecord + 1 + 2 * (4 + 16), (0x100 - (nSum & 0xFF)) & 0xFF);
}

bool WriteWhole(const std::string& strPath, const std::string& text) {
    const std::string strTemp = strPath + ".tmp";
    const int fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool bWritten =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && bWritten && ::rename(strTemp.c_str(), strPath.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("Aufruf: quarnelstone_stamp_yardstick VORLAGE.hex ORDNER ANZAHL ERSTE_NUMMER\n",
                   stderr);
        return 2;
    }
    std::ifstream stream(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::size_t nRecord = text.find(":10000000");
    const std::size_t nLastRecord = text.find(":100FF000");
    if (nRecord == std::string::npos || nLastRecord == std::string::npos)
        return 1;
    // The image, from its 256 records of sixteen bytes.
    std::array<std::uint8_t, 4096> image{};
    for (std::size_t nAt = text.find(":10"); nAt != std::string::npos;
         nAt = text.find(":10", nAt + 1)) {
        const unsigned nAddress = ByteAt(text, nAt + 3) * 256 + ByteAt(text, nAt + 5);
        for (unsigned i = 0; i < 16 && nAddress + i < image.size(); ++i)
            image[nAddress + i] = static_cast<std::uint8_t>(ByteAt(text, nAt + 9 + 2 * i));
    }
    const std::string strFolder = argv[2];
    const long nCount = std::atol(argv[3]);
    const auto nFirst = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 0));
    char szName[32];
    for (long n = 1; n <= nCount; ++n) {
        const std::uint32_t nSerial = nFirst + static_cast<std::uint32_t>(n - 1);
        for (unsigned i = 0; i < 4; ++i) {
            image[i] = static_cast<std::uint8_t>(nSerial >> (8 * i));
            PutByte(text, nRecord + 9 + 2 * i, image[i]);
        }
        PutRecordChecksum(text, nRecord);
        boost::crc_optimal<16, 0x8005, 0xFFFF, 0, true, true> crc;
        crc.process_bytes(image.data(), 0x0FFE);
        const unsigned nCrc = crc.checksum();
        PutByte(text, nLastRecord + 9 + 2 * 14, nCrc & 0xFF);
        PutByte(text, nLastRecord + 9 + 2 * 15, nCrc >> 8);
        PutRecordChecksum(text, nLastRecord);
        std::snprintf(szName, sizeof szName, "/dev-%05ld.hex", n);
        if (!WriteWhole(strFolder + szName, text))
            return 1;
    }
    const int folder = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder >= 0 && ::syncfs(folder) == 0 ? 0 : 1;
}
