#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, removed afterwards.
class CCliTempFolder {
public:
    CCliTempFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("quarnelstone-cli-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    CCliTempFolder(const CCliTempFolder&) = delete;
    CCliTempFolder& operator=(const CCliTempFolder&) = delete;
    ~CCliTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& strName) const { return (m_path / strName).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& strPath, const std::string& data) {
    std::ofstream(strPath, std::ios::binary) << data;
}

inline std::string ReadBytes(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hand-checked Intel HEX: bytes 0x00 to 0x13 at 0x0000, in 16-byte records.
inline constexpr char kTwentyBytesHex[] = ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                                          ":0400100010111213A6\r\n"
                                          ":00000001FF";
