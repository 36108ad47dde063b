// Drives the real program under X for the screenshots in docs/: the first file as the
// README's walk-through leaves it (a value just typed), compared with the second file,
// then two files side by side, then
// one window split 2 x 2 under the about box. Each step is photographed with ImageMagick's
// "import" from outside the program's windows. scripts/screenshots runs it.
//   xvfb-run -a -s "-screen 0 1400x1000x24" shell_screenshots <output folder> <file>...

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CComparePanel.h"
#include "app/CCommandActions.h"
#include "app/CDocManager.h"
#include "app/CDynamicSplitter.h"
#include "app/CMainFrame.h"
#include "app/CQuarnelstoneApp.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

void Photograph(const QString& strPath) {
    QApplication::processEvents();
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), strPath});
}

// Types into a cell of the active window's first pane as the user would, then leaves it.
void TypeIntoCell(CMainFrame& frame, int nRow, int nColumn, const QString& strText) {
    auto* pView =
        qobject_cast<CQuarnelstoneView*>(frame.ActiveChildFrame()->Splitter().Panes().constFirst());
    auto* pCell = qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(nRow, nColumn)));
    if (!pCell)
        return;
    pCell->setFocus(Qt::OtherFocusReason);
    pCell->selectAll();
    QTest::keyClicks(pCell, strText);
    pView->FindControl(RowCellId(nRow, kColHex))->setFocus(Qt::OtherFocusReason);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() < 2)
        return 2;
    // Settings and desktop files of this run stay in a folder of its own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    CQuarnelstoneApp::SetApplicationNames();
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    CQuarnelstoneApp::Environment environment;
    environment.bRegisterDesktop = false;
    environment.bSingleInstance = false;
    CQuarnelstoneApp app(environment);
    if (!app.InitInstance(arguments.mid(1)))
        return 1;
    const QDir output(arguments[0]);
    CMainFrame* pFrame = app.MainFrame();
    pFrame->setGeometry(0, 0, 1400, 1000);

    // The walk-through: the first file's window maximised, its format loaded with it, a
    // name and a baud rate typed in; then the windows side by side, then one of them
    // maximised and split 2 x 2 with the panes on different pages, and the about box
    // over it.
    QTimer::singleShot(1500, pFrame, [&] {
        const QList<CChildFrame*> frames = pFrame->DocManager().Frames();
        if (!frames.isEmpty()) {
            pFrame->MdiArea().setActiveSubWindow(frames.constFirst());
            frames.constFirst()->showMaximized();
            QApplication::processEvents();
            TypeIntoCell(*pFrame, 8, kColName, QStringLiteral("OffsetX"));
            TypeIntoCell(*pFrame, 4, kColDez, QStringLiteral("57600"));
            QApplication::processEvents();
            Photograph(output.filePath(QStringLiteral("walkthrough.png")));
            // The same block compared with the second file, as Fenster › Vergleichen
            // mit... shows it.
            if (frames.size() > 1) {
                CChildFrame& first = *frames.constFirst();
                CComparedImage b;
                b.bytes = frames.at(1)->GetDocument().Image();
                b.strName = pFrame->DocManager().DistinctTitleOf(frames.at(1)->GetDocument());
                b.strNote = QStringLiteral("B ist das offene Dokument, wie es beim Vergleichen "
                                           "war, gelesen mit den Variablen von A.");
                first.ShowComparison(new CComparePanel(
                    first.GetDocument(), pFrame->DocManager().HistoryOf(first.GetDocument()),
                    std::move(b)));
                QApplication::processEvents();
                Photograph(output.filePath(QStringLiteral("compare.png")));
                first.CloseComparison();
                QApplication::processEvents();
            }
            frames.constFirst()->showNormal();
        }
        pFrame->Commands().Action(CommandId::kWindowTileHorz)->trigger();
        QTimer::singleShot(800, pFrame, [&] {
            Photograph(output.filePath(QStringLiteral("main-window.png")));
            CChildFrame* pChild = pFrame->ActiveChildFrame();
            pChild->showMaximized();
            QApplication::processEvents();
            CDynamicSplitter& splitter = pChild->Splitter();
            splitter.MoveRowBar(splitter.height() / 2);
            splitter.MoveColumnBar(splitter.width() / 2);
            const QList<QWidget*> panes = splitter.Panes();
            for (int i = 1; i < panes.size(); ++i)
                if (auto* pView = qobject_cast<CQuarnelstoneView*>(panes[i]))
                    pView->MovePage(32 * i);
            QTimer::singleShot(800, pFrame, [&] {
                CAboutDlg about(pFrame);
                QTimer::singleShot(800, &about, [&] {
                    Photograph(output.filePath(QStringLiteral("split-about.png")));
                    about.accept();
                });
                about.exec();
                // The help window and Qt's own open dialog, for a look at their language.
                pFrame->ShowHelpPage(QStringLiteral("rows"));
                QTimer::singleShot(800, pFrame, [&] {
                    Photograph(output.filePath(QStringLiteral("help.png")));
                    QFileDialog dialog(pFrame, QStringLiteral("Öffnen"));
                    dialog.setNameFilters(HexFileFilters());
                    QTimer::singleShot(800, &dialog, [&] {
                        Photograph(output.filePath(QStringLiteral("open-dialog.png")));
                        dialog.reject();
                    });
                    dialog.exec();
                    // exit, not quit: quit would close the main window, which asks about
                    // the changes typed above.
                    QCoreApplication::exit(0);
                });
            });
        });
    });
    return QApplication::exec();
}
