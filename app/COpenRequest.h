#pragma once

#include <QByteArray>
#include <QStringList>

// The request a later start of the program sends to the running one: "open these
// files". Binary and length-prefixed, so a path may hold any character but NUL:
//   "QSOPEN2\n", file count (32-bit, big-endian), then per file its UTF-8 length
//   (32-bit, big-endian) and the bytes of an absolute path.
// The running program answers kAcknowledge when it will take the files; the start then
// confirms with kConfirm and is done. Only the confirmation opens the files: a start
// that gave up waiting opens them itself and never confirms, so no file opens twice.
// The version in the magic keeps a start and a running program of the one-step
// exchange before it from misreading each other: each drops the other's request.
// The limits keep a hostile or broken client from making the program hold much.
namespace OpenRequest {

inline constexpr char kMagic[] = "QSOPEN2\n";
inline constexpr int kMagicBytes = 8;
inline constexpr quint32 kMaxFiles = 64;
inline constexpr quint32 kMaxPathBytes = 4096;
inline constexpr qsizetype kMaxRequestBytes = 64 * 1024;
inline constexpr char kAcknowledge[] = "OK\n";
inline constexpr char kConfirm[] = "GO\n";

// Empty when the paths break a limit or one is not absolute.
QByteArray Encode(const QStringList& absolutePaths);

} // namespace OpenRequest

// Reads a request as its bytes arrive, and says as early as it can that they are wrong.
class COpenRequestParser {
public:
    enum class State { kNeedMore, kComplete, kInvalid };

    State Feed(QByteArrayView bytes);
    State CurrentState() const { return m_state; }
    // Complete only once the state is kComplete.
    const QStringList& Paths() const { return m_paths; }

private:
    State Parse();

    QByteArray m_buffer;
    qsizetype m_nOffset = 0; // first byte not parsed yet, after the header
    quint32 m_nCount = 0;
    QStringList m_paths;
    State m_state = State::kNeedMore;
};
