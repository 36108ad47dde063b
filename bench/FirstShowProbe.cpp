// Loaded into the unchanged program by bench/program through LD_PRELOAD, and only
// when QUARNELSTONE_BENCH_PROBE names a file to write: notes when the first window has
// been shown and painted, splits the active document window 2 x 2 when asked to, waits
// until the asked number of views exists, writes the figures and ends the process at
// once, as the start-up is what is measured, not the shutdown. Never part of the
// program or its package.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kPollMilliseconds = 5;
constexpr int kGiveUpMilliseconds = 20'000;

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// A "VmHWM:" or "VmRSS:" line of /proc/self/status, in KiB.
long long StatusKilobytes(const std::string& strField) {
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine))
        if (strLine.rfind(strField + ":", 0) == 0)
            return std::atoll(strLine.c_str() + strField.size() + 1);
    return -1;
}

// Found by class name: the probe sees the program only through Qt.
QList<QWidget*> WidgetsOfClass(const char* pszClass) {
    QList<QWidget*> found;
    for (QWidget* pWidget : QApplication::allWidgets())
        if (pWidget->inherits(pszClass))
            found.append(pWidget);
    return found;
}

int EnvironmentNumber(const char* pszName, int nDefault) {
    const QByteArray value = qgetenv(pszName);
    return value.isEmpty() ? nDefault : value.toInt();
}

class CFirstShowProbe : public QObject {
public:
    explicit CFirstShowProbe(std::string strOutput) : m_strOutput(std::move(strOutput)) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (!m_bShown && pEvent->type() == QEvent::Expose && pWatched->isWindowType()) {
            m_bShown = true;
            // Runs once the expose, and with it the first paint, has been handled.
            QTimer::singleShot(0, this, [this] { AfterFirstShow(); });
        }
        return false;
    }

private:
    void AfterFirstShow() {
        m_nShownNs = MonotonicNanoseconds();
        m_nStartedNs = m_nShownNs;
        QTimer::singleShot(0, this, [this] { WaitForViews(); });
    }

    void WaitForViews() {
        const int nWanted = EnvironmentNumber("QUARNELSTONE_BENCH_PROBE_VIEWS", 1);
        const auto nViews = WidgetsOfClass("CQuarnelstoneView").size();
        if (nViews < nWanted &&
            MonotonicNanoseconds() - m_nStartedNs < kGiveUpMilliseconds * 1'000'000LL) {
            QTimer::singleShot(kPollMilliseconds, this, [this] { WaitForViews(); });
            return;
        }
        m_nViewsBefore = static_cast<int>(nViews);
        m_nRssBeforeKb = StatusKilobytes("VmRSS");
        if (EnvironmentNumber("QUARNELSTONE_BENCH_PROBE_SPLIT", 0) != 0)
            SplitActiveWindow();
        QTimer::singleShot(0, this, [this] { Finish(); });
    }

    // As the user does it: "Teilen", then Return, which places both bars in the middle.
    void SplitActiveWindow() {
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            if (!pWindow->isVisible())
                continue;
            // Offscreen, no window manager activates the shown window.
            QApplication::setActiveWindow(pWindow);
            for (QAction* pAction : pWindow->findChildren<QAction*>())
                if (pAction->text().remove(QLatin1Char('&')) == QStringLiteral("Teilen"))
                    pAction->trigger();
        }
        for (QWidget* pSplitter : WidgetsOfClass("CDynamicSplitter")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(pSplitter, &press);
        }
    }

    void Finish() {
        QCoreApplication::processEvents();
        std::FILE* pFile = std::fopen(m_strOutput.c_str(), "w");
        if (pFile) {
            std::fprintf(pFile,
                         "{\"shown_ns\": %lld, \"views_before\": %d, \"views\": %d, "
                         "\"rss_before_kb\": %lld, \"rss_kb\": %lld, \"hwm_kb\": %lld}\n",
                         m_nShownNs, m_nViewsBefore,
                         static_cast<int>(WidgetsOfClass("CQuarnelstoneView").size()),
                         m_nRssBeforeKb, StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"));
            std::fclose(pFile);
        }
        std::_Exit(pFile ? 0 : 3);
    }

    std::string m_strOutput;
    bool m_bShown = false;
    long long m_nShownNs = 0;
    long long m_nStartedNs = 0;
    int m_nViewsBefore = 0;
    long long m_nRssBeforeKb = 0;
};

void InstallProbe() {
    const QByteArray output = qgetenv("QUARNELSTONE_BENCH_PROBE");
    if (output.isEmpty())
        return;
    qApp->installEventFilter(new CFirstShowProbe(output.toStdString()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
