/*
 * Writes and reads the length-prefixed list of file paths that one start of the program passes to
 * another. The writer checks its paths against the same limits as the reader, and gives an empty
 * array where one is broken. The reader collects bytes in a buffer, moves an offset past each
 * finished path, and ends in a complete or invalid state.
 */
#include "app/COpenRequest.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

// Most significant byte first, whatever the machine's order: 300 becomes 00 00 01 2C.
void AppendNumber(QByteArray& bytes, quint32 nValue) {
    char buffer[4];
    qToBigEndian(nValue, buffer);
    bytes.append(buffer, 4);
}

// The caller must have made sure that four bytes are there from nOffset on; nothing is checked
// here.
quint32 NumberAt(const QByteArray& bytes, qsizetype nOffset) {
    return qFromBigEndian<quint32>(bytes.constData() + nOffset);
}

// strPath may be written even when the result is false, so it counts only after true.
bool IsAcceptablePath(const QByteArray& utf8, QString& strPath) {
    if (utf8.contains('\0') || !utf8.startsWith('/'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    strPath = decoder.decode(utf8);
    return !decoder.hasError();
}

} // namespace

QByteArray OpenRequest::Encode(const QStringList& absolutePaths) {
    if (absolutePaths.isEmpty() || absolutePaths.size() > static_cast<qsizetype>(kMaxFiles))
        return {};
    QByteArray bytes(kMagic, kMagicBytes);
    AppendNumber(bytes, static_cast<quint32>(absolutePaths.size()));
    for (const QString& strPath : absolutePaths) {
        const QByteArray utf8 = strPath.toUtf8();
        if (utf8.isEmpty() || utf8.size() > static_cast<qsizetype>(kMaxPathBytes) ||
            !utf8.startsWith('/') || utf8.contains('\0'))
            return {};
        AppendNumber(bytes, static_cast<quint32>(utf8.size()));
        bytes.append(utf8);
    }
    // The total needs its own check: 64 paths of 4096 bytes keep to both single limits but exceed
    // 64 KB together.
    return bytes.size() > kMaxRequestBytes ? QByteArray() : bytes;
}

COpenRequestParser::State COpenRequestParser::Feed(QByteArrayView bytes) {
    // An invalid request stays invalid, and a complete one turns invalid if more bytes come.
    if (m_state != State::kNeedMore)
        return m_state = bytes.isEmpty() ? m_state : State::kInvalid; // nothing may follow
    // Checked before appending, so the buffer cannot grow past the limit.
    if (m_buffer.size() + bytes.size() > OpenRequest::kMaxRequestBytes)
        return m_state = State::kInvalid;
    m_buffer.append(bytes);
    return m_state = Parse();
}

COpenRequestParser::State COpenRequestParser::Parse() {
    // Goes on where the last call stopped, so a request that trickles in byte by byte
    // costs no more than one that comes at once.
    if (m_nOffset == 0) {
        // Compares as many bytes as have come, so a wrong first byte is refused without waiting
        // for the whole magic.
        const qsizetype nSeen = std::min<qsizetype>(m_buffer.size(), OpenRequest::kMagicBytes);
        if (QByteArrayView(m_buffer).first(nSeen) != QByteArrayView(OpenRequest::kMagic, nSeen))
            return State::kInvalid;
        if (m_buffer.size() < OpenRequest::kMagicBytes + 4)
            return State::kNeedMore;
        m_nCount = NumberAt(m_buffer, OpenRequest::kMagicBytes);
        if (m_nCount == 0 || m_nCount > OpenRequest::kMaxFiles)
            return State::kInvalid;
        m_nOffset = OpenRequest::kMagicBytes + 4;
    }
    while (static_cast<quint32>(m_paths.size()) < m_nCount) {
        if (m_buffer.size() < m_nOffset + 4)
            return State::kNeedMore;
        const quint32 nLength = NumberAt(m_buffer, m_nOffset);
        if (nLength == 0 || nLength > OpenRequest::kMaxPathBytes)
            return State::kInvalid;
        // The offset has not moved yet, so the next call reads this length again. For the single
        // path "/a" it goes from 12 to 18: four length bytes and two of text.
        if (m_buffer.size() < m_nOffset + 4 + static_cast<qsizetype>(nLength))
            return State::kNeedMore;
        QString strPath;
        if (!IsAcceptablePath(m_buffer.mid(m_nOffset + 4, nLength), strPath))
            return State::kInvalid;
        m_paths.append(strPath);
        m_nOffset += 4 + static_cast<qsizetype>(nLength);
    }
    // Bytes left over after the last path make the request invalid.
    return m_buffer.size() == m_nOffset ? State::kComplete : State::kInvalid;
}
