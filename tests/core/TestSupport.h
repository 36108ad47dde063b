#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/DocumentChange.h"
#include "document/VariableDescriptor.h"
#include "platform/CDocument.h"
#include "platform/PlatformServices.h"
#include "tests/CaseByName.h"

// Platform services a test can script and inspect; installed for its lifetime.
class CFakeServices : public CPlatformServices {
public:
    CFakeServices() { SetPlatformServices(this); }
    ~CFakeServices() override { SetPlatformServices(nullptr); }

    void Beep() override { ++m_nBeeps; }
    std::string ExecutableFolder() override { return m_strExecutableFolder; }
    std::string UserDataFolder() override { return m_strUserDataFolder; }

    int m_nBeeps = 0;
    // Folders nobody can create, not even root, so no test writes outside its temp folders.
    std::string m_strExecutableFolder = "/proc/nonexistent-quarnelstone-exe/";
    std::string m_strUserDataFolder = "/proc/nonexistent-quarnelstone-user/";
};

// Records every change it hears of.
class CRecordingListener : public CDocumentListener {
public:
    void OnDocumentChanged(const CDocumentChange& change) override { m_changes.push_back(change); }
    std::vector<CDocumentChange> m_changes;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class CTempFolder {
public:
    CTempFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("quarnelstone-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~CTempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& strName) const { return (m_path / strName).string(); }
    // Folder path with a trailing slash, as ExecutableFolder gives it.
    std::string Folder() const { return m_path.string() + "/"; }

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

inline VariableDescriptor Descriptor(int nType, int bLittleEndian, int bSigned,
                                     const char* pszName = "") {
    VariableDescriptor descriptor{nType, bLittleEndian, bSigned, {}};
    for (std::size_t i = 0; pszName[i] && i < sizeof descriptor.szName; ++i)
        descriptor.szName[i] = pszName[i];
    return descriptor;
}

// The process-wide default table back to built-in descriptors, so tests stay independent.
inline void ResetDefaultFormatTable() {
    DefaultFormatTable().assign(kEepromBytes, kBuiltInDescriptor);
}

// Names parameterised cases after their pszName field.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.pszName;
    }
};
