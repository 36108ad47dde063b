// The yardstick of the program's start-up: a Qt Widgets program with nothing of ours,
// which loads the same Qt libraries, platform plugin and fonts and shows one main
// window with a menu bar and a line edit. bench/program starts it in turn with the
// program, with the same probe preloaded; what the program takes beyond it is ours.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Datei"));
    window.setCentralWidget(new QLineEdit);
    window.resize(800, 600);
    window.show();
    return application.exec();
}
