#pragma once

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

// Texts someone else wrote into a file, a layout or a firmware, meant to do more than
// show: render, load a file, move the terminal's cursor, reorder or fake lines, or freeze
// the program by their size. "FIFO" stands for the path of a FIFO no one writes to.
struct HostileText {
    const char* pszName;
    std::string strText;
};

inline void PrintTo(const HostileText& text, std::ostream* pStream) {
    *pStream << text.pszName;
}

inline std::vector<HostileText> HostileTexts() {
    return {
        {"bold", "<b>fett</b> und <font color=red>rot</font>"},
        {"link", "<a href=\"file:///etc/passwd\">hier</a>"},
        {"image_of_a_fifo", "<img src=\"FIFO\">"},
        {"image_of_dev_zero", "<img src=\"/dev/zero\">"},
        {"terminal_escapes", "a\x1B]0;owned\x07\x1B[2Jb"},
        {"c1_controls", "a\u009Bb\u0085c"},
        {"direction_overrides", "txt\u202Eexe.gpj\u2066x\u2069\u200E\u200F\u061C"},
        {"line_ends", "erste\nzweite\r\ndritte"},
        {"eight_megabytes", "<b>" + std::string(8'000'000, 'n')},
    };
}

inline std::string HostileTextName(const ::testing::TestParamInfo<HostileText>& info) {
    return info.param.pszName;
}

// The characters a tooltip or label shows for a text Qt may take for rich text: the
// paragraphs and breaks of the markup as line feeds.
inline QString RenderedText(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    QString plain = document.toPlainText();
    plain.replace(QChar(0x2028), u'\n');
    plain.replace(QChar(0x00A0), u' ');
    return plain;
}

// A FIFO in a temporary folder, and a watch whether anyone opens it to read: opening it
// for writing without blocking succeeds only while a reader has it open. The watch then
// lets the reader go on with an empty file, so a fault fails the test instead of
// freezing it.
class CFifoWatch {
public:
    CFifoWatch() : m_strPath(m_folder.filePath(QStringLiteral("fifo")).toStdString()) {
        ::mkfifo(m_strPath.c_str(), 0600);
        m_watcher = std::thread([this] {
            while (!m_bStop) {
                const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_bOpened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~CFifoWatch() {
        m_bStop = true;
        m_watcher.join();
    }
    CFifoWatch(const CFifoWatch&) = delete;
    CFifoWatch& operator=(const CFifoWatch&) = delete;

    const std::string& Path() const { return m_strPath; }
    bool Opened() const { return m_bOpened; }
    // The text with "FIFO" standing for the path.
    std::string WithPath(std::string strText) const {
        if (const std::size_t nAt = strText.find("FIFO"); nAt != std::string::npos)
            strText.replace(nAt, 4, m_strPath);
        return strText;
    }

private:
    QTemporaryDir m_folder;
    std::string m_strPath;
    std::atomic<bool> m_bStop = false;
    std::atomic<bool> m_bOpened = false;
    std::thread m_watcher;
};
