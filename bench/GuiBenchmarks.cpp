// What a user of the form view waits for, offscreen: one action per iteration, timed
// until the events it queued, the repaints among them, have been handled. Each
// figure is the median over the iterations ("ms_median"), as one slow keystroke in a
// hundred is noise of a shared machine, not the program, and its ratio to a yardstick
// timed in between ("x_page"): giving one page of plain line edits new texts. The
// budgets hold the ratio, which moves neither with the processor nor with the load.
// Both are timed in the main thread's processor time, where offscreen Qt does all the
// work: an action of 2 ms is often split by a time slice on a loaded machine, and the
// wall clock then counted the other processes' turns in whichever side they fell.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "app/CComparePanel.h"
#include "app/CDocManager.h"
#include "app/CDocumentHistory.h"
#include "app/CMainFrame.h"
#include "app/CQuarnelstoneApp.h"
#include "app/CUserDialogs.h"
#include "bench/BenchInputs.h"
#include "bench/Yardstick.h"
#include "document/DocumentState.h"
#include "document/Layout.h"
#include "platform/FileIo.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// Large enough for the whole form, as a maximised document window shows it.
constexpr QSize kWindowSize(1000, 900);

using Clock = ThreadCpuClock;

// Lets the event loop handle everything the action queued: text layout, the update
// requests and the paints into the offscreen backing store.
void SettleEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The yardstick: the page's 32 rows of the five editable columns as plain QLineEdits,
// each row on a widget of its own as the view lays out its rows, given new texts and
// repainted. It is a page change done the plainest way, so a processor, a Qt build or a
// load that makes the view slower makes it slower alike.
class CPageYardstick {
public:
    CPageYardstick() {
        for (int nRow = 0; nRow < kRowsPerPage; ++nRow) {
            auto* pRow = new QWidget(&m_window);
            pRow->setGeometry(0, kRowHeight * nRow, kRowWidth, kRowHeight);
            for (const RowColumnInfo& column : kRowColumnTable) {
                if (column.kind != CellKind::Edit)
                    continue;
                auto* pEdit = new QLineEdit(pRow);
                pEdit->setGeometry(column.nLeft, 0, column.nWidth, kRowHeight);
                m_edits.push_back(pEdit);
            }
        }
        // Every text changes from one turn to the next, as on a page change.
        for (std::size_t n = 0; n < m_edits.size(); ++n) {
            m_texts[0].push_back(QString::number(static_cast<int>(n * 7919 % 60000) - 30000));
            m_texts[1].push_back(QString::number(n * 104729 % 0xFFFFF, 16).toUpper());
        }
        m_window.resize(kWindowSize);
        m_window.show();
        SettleEvents();
    }

    // Seconds for one page of new texts, painted.
    double TimeOnce() {
        const QStringList& texts = m_texts[m_nTurn++ & 1];
        const auto start = Clock::now();
        for (std::size_t n = 0; n < m_edits.size(); ++n)
            m_edits[n]->setText(texts[static_cast<qsizetype>(n)]);
        SettleEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    QWidget m_window;
    std::vector<QLineEdit*> m_edits;
    QStringList m_texts[2];
    std::size_t m_nTurn = 0;
};

// Times each iteration's action, reports the median and makes it the benchmark's time.
// Between actions it times the yardstick, about as long in all as the actions, so that
// both medians come from the same stretch of the run.
class CLatencyRecord {
public:
    template <typename Action> void Time(benchmark::State& state, Action&& action) {
        const auto start = Clock::now();
        action();
        SettleEvents();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        m_seconds.push_back(elapsed.count());
        m_dWorkTotal += elapsed.count();
        state.SetIterationTime(elapsed.count());
        if (m_dYardstickTotal < m_dWorkTotal)
            TimeYardstick();
    }

    void Report(benchmark::State& state) {
        if (m_seconds.empty())
            return;
        while (m_yardstick.size() < kMinimumYardstickTurns)
            TimeYardstick();
        const double dMedian = Median(m_seconds);
        const double dPage = Median(m_yardstick);
        state.counters["ms_median"] = dMedian * 1e3;
        state.counters["ms_max"] = *std::max_element(m_seconds.begin(), m_seconds.end()) * 1e3;
        state.counters["page_ms"] = dPage * 1e3;
        state.counters["x_page"] = dMedian / dPage;
    }

private:
    static constexpr std::size_t kMinimumYardstickTurns = 9;

    void TimeYardstick() {
        if (!m_pYardstick)
            m_pYardstick = std::make_unique<CPageYardstick>();
        const double dSeconds = m_pYardstick->TimeOnce();
        m_yardstick.push_back(dSeconds);
        m_dYardstickTotal += dSeconds;
    }

    std::vector<double> m_seconds;
    std::vector<double> m_yardstick;
    double m_dWorkTotal = 0;
    double m_dYardstickTotal = 0;
    std::unique_ptr<CPageYardstick> m_pYardstick;
};

// A document holding the full sample image, as if opened from a file.
std::unique_ptr<CQuarnelstoneDoc> FullImageDocument() {
    auto pDocument = std::make_unique<CQuarnelstoneDoc>();
    pDocument->SerializeLoad(FullImageHexText(16));
    return pDocument;
}

// A shown top-level window with nViews views of one document, stacked.
class CViewWindow {
public:
    CViewWindow(CQuarnelstoneDoc& document, int nViews) {
        auto* pLayout = new QVBoxLayout(&m_window);
        for (int i = 0; i < nViews; ++i) {
            m_views.push_back(new CQuarnelstoneView(document, &m_window));
            pLayout->addWidget(m_views.back());
            m_views.back()->OnInitialUpdate();
        }
        m_window.resize(kWindowSize);
        m_window.show();
        SettleEvents();
    }

    QWidget& Window() { return m_window; }
    CQuarnelstoneView& View(int n) { return *m_views[static_cast<std::size_t>(n)]; }

private:
    QWidget m_window;
    std::vector<CQuarnelstoneView*> m_views;
};

QLineEdit* LineEdit(CQuarnelstoneView& view, int nId) {
    return qobject_cast<QLineEdit*>(view.FindControl(nId));
}

// A key typed at the end of a cell's text and taken back again, in turn, each timed: the
// cell's value changes with every keystroke and never drifts away.
void TimeKeyAndBackspace(benchmark::State& state, QLineEdit& cell, const QString& strStart,
                         Qt::Key key) {
    cell.setText(strStart);
    cell.end(false);
    CLatencyRecord record;
    bool bAppend = true;
    for (auto _ : state) {
        record.Time(state, [&] { QTest::keyClick(&cell, bAppend ? key : Qt::Key_Backspace); });
        bAppend = !bAppend;
    }
    record.Report(state);
}

// Typing in the "dez" cell of the first row: each keystroke changes the value, so each
// one writes the bytes, shows the page's rows and rebuilds the HEX pane.
void TypeIntoDez(benchmark::State& state, int nViews) {
    const auto pDocument = FullImageDocument();
    CViewWindow window(*pDocument, nViews);
    QLineEdit* pCell = LineEdit(window.View(0), RowCellId(0, kColDez));
    TimeKeyAndBackspace(state, *pCell, QStringLiteral("1"), Qt::Key_2);
}

void KeystrokeDez(benchmark::State& state) {
    TypeIntoDez(state, 1);
}

// The same with a second view of the document, which shows every keystroke at once:
// its rows, its enable pass and its HEX pane.
void KeystrokeDezTwoViews(benchmark::State& state) {
    TypeIntoDez(state, 2);
}

// Typing in the "dez" cell of an enumeration of 100,000 enumerators, its completion list
// open: each keystroke filters the list and checks the text against every name. The
// cost must not grow with the enumeration.
void KeystrokeHugeEnumeration(benchmark::State& state) {
    const auto pDocument = FullImageDocument();
    CLayoutEntry enumeration;
    enumeration.strName = "settings.displayUnits";
    enumeration.nBytes = 2;
    enumeration.kind = LayoutKind::Enum;
    for (int i = 0; i < 100'000; ++i)
        enumeration.enumerators.push_back({"UNITS_ME" + std::to_string(i), i % 65536});
    CLayout layout;
    layout.entries = {enumeration};
    pDocument->SetFormatTableAndLayout(pDocument->FormatTable(), layout);
    CViewWindow window(*pDocument, 1);
    QLineEdit* pCell = LineEdit(window.View(0), RowCellId(0, kColDez));
    pCell->setFocus();
    TimeKeyAndBackspace(state, *pCell, QStringLiteral("UNITS_M"), Qt::Key_E);
}

// Typing in the decimal size field with the document shown in two views: each
// keystroke refreshes both views in full.
void KeystrokeSizeTwoViews(benchmark::State& state) {
    const auto pDocument = FullImageDocument();
    CViewWindow window(*pDocument, 2);
    QLineEdit* pField = LineEdit(window.View(0), kSizeDecimalId);
    pField->end(false);
    CLatencyRecord record;
    bool bShorten = true;
    for (auto _ : state) {
        record.Time(state,
                    [&] { QTest::keyClick(pField, bShorten ? Qt::Key_Backspace : Qt::Key_6); });
        bShorten = !bShorten;
    }
    record.Report(state);
}

void PageChange(benchmark::State& state) {
    const auto pDocument = FullImageDocument();
    CViewWindow window(*pDocument, 1);
    CLatencyRecord record;
    int nDelta = 1;
    for (auto _ : state) {
        record.Time(state, [&] { window.View(0).MovePage(nDelta); });
        nDelta = -nDelta;
    }
    record.Report(state);
}

// A firmware's settings block over the whole image, 16 bytes at a time: an enumeration,
// a unit of three bit fields, a 64-bit counter and a text, so that every row of a page
// reads its value through the layout.
std::unique_ptr<CQuarnelstoneDoc> LayoutDocument() {
    auto pDocument = FullImageDocument();
    CLayout layout;
    const auto entry = [](std::string strName, std::uint32_t nAddress, std::uint32_t nBytes,
                          LayoutKind kind) {
        CLayoutEntry made;
        made.strName = std::move(strName);
        made.nAddress = nAddress;
        made.nBytes = nBytes;
        made.kind = kind;
        return made;
    };
    for (std::uint32_t nBlock = 0; nBlock + 16 <= kEepromBytes; nBlock += 16) {
        const std::string strBlock = "block" + std::to_string(nBlock / 16);
        CLayoutEntry mode = entry(strBlock + ".mode", nBlock, 2, LayoutKind::Enum);
        mode.enumerators = {{"MODE_OFF", 0}, {"MODE_ON", 1}, {"MODE_AUTO", 0x0100}};
        layout.entries.push_back(mode);
        for (std::uint32_t nField = 0; nField < 3; ++nField) {
            CLayoutEntry field = entry(strBlock + ".flags.f" + std::to_string(nField), nBlock + 2,
                                       1, LayoutKind::BitField);
            field.nBitOffset = 2 * nField;
            field.nBitWidth = 2;
            layout.entries.push_back(field);
        }
        layout.entries.push_back(entry(strBlock + ".seconds", nBlock + 3, 8, LayoutKind::Uint));
        layout.entries.push_back(entry(strBlock + ".label", nBlock + 11, 5, LayoutKind::Text));
    }
    layout.Sort();
    pDocument->SetFormatTableAndLayout(pDocument->FormatTable(), layout);
    return pDocument;
}

// Paging through rows the layout describes.
void PageChangeLayout(benchmark::State& state) {
    const auto pDocument = LayoutDocument();
    CViewWindow window(*pDocument, 1);
    CLatencyRecord record;
    int nDelta = 1;
    for (auto _ : state) {
        record.Time(state, [&] { window.View(0).MovePage(nDelta); });
        nDelta = -nDelta;
    }
    record.Report(state);
}

// Typing in the "dez" cell of the first row while a CRC-32 covers the whole 4 KiB image
// but its own four bytes: each keystroke recomputes it twice (was it right before, and
// its new value), and the view marks the checksum rows. Timed in turn with the same
// keystroke in a document without a checksum, so that x_plain is the cost of keeping it
// true, whatever the machine.
void KeystrokeChecksum(benchmark::State& state) {
    const auto pPlain = FullImageDocument();
    const auto pChecked = FullImageDocument();
    CLayoutEntry crc;
    crc.strName = "image.crc";
    crc.nAddress = kEepromBytes - 4;
    crc.nBytes = 4;
    crc.kind = LayoutKind::Checksum;
    crc.checksum = CLayoutChecksum{*CChecksumAlgorithm::FromName("CRC-32"), "CRC-32", 0,
                                   static_cast<std::uint32_t>(kEepromBytes - 5)};
    CLayout layout;
    layout.entries = {crc};
    pChecked->SetFormatTableAndLayout(pChecked->FormatTable(), layout);
    pChecked->SetWriterSettings({kEepromBytes, 0});
    pChecked->RecomputeChecksums();
    CViewWindow plainWindow(*pPlain, 1);
    CViewWindow checkedWindow(*pChecked, 1);
    QLineEdit* pPlainCell = LineEdit(plainWindow.View(0), RowCellId(0, kColDez));
    QLineEdit* pCheckedCell = LineEdit(checkedWindow.View(0), RowCellId(0, kColDez));
    for (QLineEdit* pCell : {pPlainCell, pCheckedCell}) {
        pCell->setText(QStringLiteral("1"));
        pCell->end(false);
    }
    CLatencyRecord record;
    std::vector<double> plain;
    bool bAppend = true;
    for (auto _ : state) {
        const Qt::Key key = bAppend ? Qt::Key_2 : Qt::Key_Backspace;
        record.Time(state, [&] { QTest::keyClick(pCheckedCell, key); });
        const auto start = Clock::now();
        QTest::keyClick(pPlainCell, key);
        SettleEvents();
        plain.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        bAppend = !bAppend;
    }
    record.Report(state);
    if (!plain.empty())
        state.counters["x_plain"] = state.counters["ms_median"] / (Median(plain) * 1e3);
}

// Typing in the "dez" cell of a 64-bit counter the layout describes.
void KeystrokeLayout(benchmark::State& state) {
    const auto pDocument = LayoutDocument();
    CViewWindow window(*pDocument, 1);
    QLineEdit* pCell = LineEdit(window.View(0), RowCellId(3, kColDez));
    TimeKeyAndBackspace(state, *pCell, QStringLiteral("1"), Qt::Key_2);
}

// Keys in a "dez" cell, as a user moves through the table: each key moves the focus to
// another cell and ends one visit, and a key that pages also shows the other page.
void MoveByKeys(benchmark::State& state, Qt::Key forward, Qt::Key back) {
    const auto pDocument = FullImageDocument();
    CViewWindow window(*pDocument, 1);
    window.Window().activateWindow();
    if (!QTest::qWaitForWindowActive(&window.Window())) {
        state.SkipWithError("Das Fenster wird nicht aktiv");
        return;
    }
    CQuarnelstoneView& view = window.View(0);
    view.FocusAddress(5, kColDez);
    SettleEvents();
    if (!view.IsRowCell(QApplication::focusWidget())) {
        state.SkipWithError("Keine Zelle hat den Fokus");
        return;
    }
    const std::uint32_t nTop = view.TopAddress();
    CLatencyRecord record;
    bool bForward = true;
    for (auto _ : state) {
        // The yardstick's window, shown on its first turn, takes the activation: the keys
        // go to an active window, as the user's do.
        if (!window.Window().isActiveWindow()) {
            window.Window().activateWindow();
            if (!QTest::qWaitForWindowActive(&window.Window())) {
                state.SkipWithError("Das Fenster wird nicht wieder aktiv");
                return;
            }
            SettleEvents();
        }
        record.Time(state, [&] {
            QTest::keyClick(window.Window().focusWidget(), bForward ? forward : back);
        });
        bForward = !bForward;
    }
    // Each pair of keys ends where it began; a key that did nothing would be timed as
    // fast as nothing.
    if (!bForward)
        QTest::keyClick(window.Window().focusWidget(), back);
    if (view.FocusedAddress() != std::optional<std::uint32_t>(5) || view.TopAddress() != nTop)
        state.SkipWithError("Die Tasten haben den Fokus nicht hin und zurück bewegt");
    record.Report(state);
}

// Down and Up within the page.
void KeyWithinPage(benchmark::State& state) {
    MoveByKeys(state, Qt::Key_Down, Qt::Key_Up);
}

// PageDown and PageUp: a page change by key.
void KeyPaging(benchmark::State& state) {
    MoveByKeys(state, Qt::Key_PageDown, Qt::Key_PageUp);
}

// A new pane as the splitter makes one: built, bound to its page and shown.
void CreateView(benchmark::State& state) {
    const auto pDocument = FullImageDocument();
    QWidget window;
    auto* pLayout = new QVBoxLayout(&window);
    window.resize(kWindowSize);
    window.show();
    SettleEvents();
    CLatencyRecord record;
    for (auto _ : state) {
        CQuarnelstoneView* pView = nullptr;
        record.Time(state, [&] {
            pView = new CQuarnelstoneView(*pDocument, &window);
            pLayout->addWidget(pView);
            pView->OnInitialUpdate();
            pView->show();
        });
        delete pView;
        SettleEvents();
    }
    record.Report(state);
}

// What the HEX pane would cost if the view set the whole text after each keystroke,
// as a plain QPlainTextEdit set up like the pane: the reference for the view's way of
// rewriting only the records that changed.
void HexPaneWholeText(benchmark::State& state) {
    QPlainTextEdit pane;
    pane.setReadOnly(true);
    pane.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pane.resize(kWindowSize.width(), 200);
    pane.show();
    const auto pDocument = FullImageDocument();
    const QString texts[2] = {QString::fromLatin1(pDocument->HexText()),
                              QString::fromLatin1(pDocument->HexText()).toLower()};
    SettleEvents();
    CLatencyRecord record;
    std::size_t nTurn = 0;
    for (auto _ : state)
        record.Time(state, [&] { pane.setPlainText(texts[nTurn++ & 1]); });
    record.Report(state);
}

// The undo history after 200 steps of typing, each a visit to a "dez" cell through the
// real widgets: what its steps hold ("kb", CDocumentHistory::MemoryBytes), and that
// against one copy of the document's state ("x_state"), which a history of snapshots
// would keep for every step.
void UndoHistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        const auto pDocument = FullImageDocument();
        CDocumentHistory history(*pDocument);
        CViewWindow window(*pDocument, 1);
        window.Window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window.Window())) {
            state.SkipWithError("Das Fenster wird nicht aktiv");
            return;
        }
        for (int nStep = 0; nStep < CDocumentHistory::kUndoLimit; ++nStep) {
            QLineEdit* pCell = LineEdit(window.View(0), RowCellId(nStep % kRowsPerPage, kColDez));
            // A new value each visit, so that no step undoes itself.
            int nValue = 100 + nStep % 27;
            if (pCell->text() == QString::number(nValue))
                ++nValue;
            pCell->setFocus(Qt::OtherFocusReason);
            pCell->selectAll();
            QTest::keyClicks(pCell, QString::number(nValue));
            SettleEvents();
        }
        if (history.Stack().count() != CDocumentHistory::kUndoLimit) {
            state.SkipWithError("Das Tippen ergibt nicht so viele Schritte, wie es Besuche sind");
            return;
        }
        // The image, the format table's descriptors and the writer settings.
        const auto nStateBytes =
            static_cast<double>(sizeof(CDocumentState) + kEepromBytes * sizeof(VariableDescriptor));
        const auto nBytes = static_cast<double>(history.MemoryBytes());
        state.counters["kb"] = nBytes / 1024;
        state.counters["x_state"] = nBytes / nStateBytes;
        state.counters["steps"] = history.Stack().count();
    }
}

// Dialogs that never block: nothing in these benchmarks asks or fails.
class CSilentDialogs : public CUserDialogs {
public:
    std::optional<QString> GetSaveFileName(const FileDialogOptions&) override { return {}; }
    std::optional<QString> GetOpenFileName(const FileDialogOptions&) override { return {}; }
    SaveChangesAnswer AskSaveChanges(const QString&) override {
        return SaveChangesAnswer::kDiscard;
    }
    SaveChangesAnswer AskSaveFormatChanges(const QString&) override {
        return SaveChangesAnswer::kDiscard;
    }
    bool AskReplaceDefaultFormat(const QString&) override { return false; }
    bool AskReplaceFile(const QString&) override { return false; }
    bool AskReplaceFiles(const QStringList&) override { return false; }
    bool AskReplaceChangedFile(const QString&) override { return false; }
    ReplaceUnreadAnswer AskReplaceUnreadLayout(const QString&, const QString&) override {
        return ReplaceUnreadAnswer::kCancel;
    }
    bool AskSaveOmittedBytes(const QString&) override { return false; }
    bool AskLeaveLayout(const QString&) override { return false; }
    bool AskDeclareChecksum(const QString&) override { return false; }
    std::optional<CLayoutEntry> AskChecksumDeclaration(const CLayoutEntry&, int) override {
        return std::nullopt;
    }
    void ShowError(const QString& strMessage) override { m_strLastError = strMessage; }
    void ShowInformation(const QString&) override {}
    void ShowReport(const QString&, const QString&) override {}
    MigrationAnswer AskMigration(const MigrationOffer&) override {
        return MigrationAnswer::kCancel;
    }
    std::optional<CEepromWindowChoice>
    AskEepromWindow(const QString&, const std::vector<CEepromWindowOffer>&) override {
        return CEepromWindowChoice{};
    }
    std::optional<int> ChooseComparison(const QStringList&) override { return std::nullopt; }
    bool ChoosePrinter(QPrinter&) override { return false; }
    void ShowPrintPreview(QPrinter&, const std::function<void(QPrinter&)>&) override {}
    QString m_strLastError;
};

// File, Open of a full 4 KiB image: read, parse, a new document window with its view.
void OpenFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString strPath = folder.filePath(QStringLiteral("voll.hex"));
    WriteFileAtomically(strPath.toStdString(), FullImageHexText(16));

    CSilentDialogs dialogs;
    CQuarnelstoneApp::Environment environment;
    environment.pDialogs = &dialogs;
    environment.openSettings = [&folder] {
        return std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")),
                                           QSettings::IniFormat);
    };
    environment.bRegisterDesktop = false;
    environment.bSingleInstance = false;
    CQuarnelstoneApp app(environment);
    if (!app.InitInstance({})) {
        state.SkipWithError("Das Programm ist nicht gestartet");
        return;
    }
    app.MainFrame()->resize(kWindowSize);
    app.MainFrame()->show();
    SettleEvents();
    CDocManager& documents = app.MainFrame()->DocManager();

    CLatencyRecord record;
    for (auto _ : state) {
        CQuarnelstoneDoc* pDocument = nullptr;
        record.Time(state, [&] { pDocument = documents.OpenDocumentFile(strPath); });
        if (!pDocument) {
            state.SkipWithError(dialogs.m_strLastError.toStdString().c_str());
            break;
        }
        documents.OnFileClose(*pDocument);
        SettleEvents();
    }
    record.Report(state);
    app.ExitInstance();
}

// A whole image of 4096 named 8-bit variables, and B: the same with every seventh byte
// changed, so that the list holds 586 differences among 4096 lines.
std::unique_ptr<CQuarnelstoneDoc> NamedVariablesDocument() {
    auto pDocument = FullImageDocument();
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    for (std::size_t n = 0; n < table.size(); ++n) {
        const std::string strName = "v" + std::to_string(n);
        std::copy(strName.begin(), strName.end(), table[n].szName);
    }
    pDocument->SetFormatTable(table);
    return pDocument;
}

CComparedImage ChangedCopy(const CQuarnelstoneDoc& document) {
    CComparedImage b;
    b.bytes = document.Image();
    for (std::size_t n = 0; n < b.bytes.size(); n += 7)
        b.bytes[n] = static_cast<std::uint8_t>(b.bytes[n] ^ 0x5A);
    b.strName = QStringLiteral("b.hex");
    return b;
}

// Opening a comparison: every line judged, the list filled and shown, the page's rows
// marked.
void CompareOpen(benchmark::State& state) {
    const auto pDocument = NamedVariablesDocument();
    CViewWindow window(*pDocument, 1);
    const CComparedImage b = ChangedCopy(*pDocument);
    CLatencyRecord record;
    std::unique_ptr<CComparePanel> pPanel;
    for (auto _ : state) {
        pPanel.reset();
        SettleEvents();
        record.Time(state, [&] {
            pPanel = std::make_unique<CComparePanel>(*pDocument, nullptr, b);
            pPanel->resize(500, 900);
            pPanel->show();
        });
    }
    record.Report(state);
}

// A keystroke in a compared variable: its line judged again, the list and the marks of
// the page following it.
void CompareKeystroke(benchmark::State& state) {
    const auto pDocument = NamedVariablesDocument();
    CViewWindow window(*pDocument, 1);
    CComparePanel panel(*pDocument, nullptr, ChangedCopy(*pDocument));
    panel.resize(500, 900);
    panel.show();
    SettleEvents();
    QLineEdit* pCell = LineEdit(window.View(0), RowCellId(0, kColDez));
    TimeKeyAndBackspace(state, *pCell, QStringLiteral("1"), Qt::Key_2);
}

void RegisterGuiBenchmarks() {
    struct GuiCase {
        const char* pszName;
        void (*function)(benchmark::State&);
    };
    static constexpr GuiCase kCases[] = {
        {"Gui/keystroke_dez", KeystrokeDez},
        {"Gui/keystroke_dez_two_views", KeystrokeDezTwoViews},
        {"Gui/keystroke_size_two_views", KeystrokeSizeTwoViews},
        {"Gui/keystroke_huge_enumeration", KeystrokeHugeEnumeration},
        {"Gui/page_change", PageChange},
        {"Gui/page_change_layout", PageChangeLayout},
        {"Gui/keystroke_layout", KeystrokeLayout},
        {"Gui/keystroke_checksum", KeystrokeChecksum},
        {"Gui/key_within_page", KeyWithinPage},
        {"Gui/key_paging", KeyPaging},
        {"Gui/create_view", CreateView},
        {"Gui/open_file", OpenFile},
        {"Gui/hex_pane_whole_text", HexPaneWholeText},
        {"Gui/compare_open", CompareOpen},
        {"Gui/compare_keystroke", CompareKeystroke},
    };
    for (const GuiCase& guiCase : kCases)
        benchmark::RegisterBenchmark(guiCase.pszName, guiCase.function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    // A figure of memory, the same in every run: one is enough.
    benchmark::RegisterBenchmark("Gui/undo_history_200_steps", UndoHistoryMemory)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
}

// The offscreen platform warns about every window whose size hints it cannot pass on,
// and about every completion list it cannot raise or give the keyboard; that says
// nothing about the program and would bury the figures.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& strMessage) {
    if (type == QtWarningMsg &&
        strMessage.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qt_message_output(type, context, strMessage);
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietOffscreenWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings and desktop files go to a folder of our own.
    QTemporaryDir home;
    for (const char* pszVariable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(pszVariable, home.path().toLocal8Bit());
    // Only the user may use the runtime folder, or Qt refuses it.
    const QString strRuntime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(strRuntime);
    QFile::setPermissions(strRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", strRuntime.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    CQuarnelstoneApp::SetApplicationNames();

    RegisterGuiBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
