#pragma once

#include <string>
#include <utility>
#include <variant>

// Exit codes of the batch tool. diff answers like diff does and has its own three.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsageError = 2;

inline constexpr int kExitDiffSame = 0;
inline constexpr int kExitDiffDifferent = 1;
inline constexpr int kExitDiffTrouble = 2;

// Why the tool refuses to go on: the message for the user (German, UTF-8, without the
// program's name in front) and the exit code that goes with it.
struct CCliError {
    int nExitCode = kExitUsageError;
    std::string strMessage;
};

inline CCliError UsageError(std::string strMessage) {
    return CCliError{kExitUsageError, std::move(strMessage)};
}

inline CCliError FileError(std::string strMessage) {
    return CCliError{kExitFileError, std::move(strMessage)};
}

// A value or the reason there is none.
template <typename T> class CCliResult {
public:
    CCliResult(T value) : m_result(std::move(value)) {}
    CCliResult(CCliError error) : m_result(std::move(error)) {}

    bool IsOk() const { return m_result.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    const T& operator*() const { return std::get<0>(m_result); }
    T& operator*() { return std::get<0>(m_result); }
    const T* operator->() const { return &std::get<0>(m_result); }
    T* operator->() { return &std::get<0>(m_result); }

    const CCliError& Error() const { return std::get<1>(m_result); }

private:
    std::variant<T, CCliError> m_result;
};
