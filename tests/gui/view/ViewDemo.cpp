// Shows one form view of a new document, or of the HEX file named on the command
// line, in a plain window: for looking at the form before the program's shell exists.
// view_demo [file.hex [file.HexFormat]]

#include <cstdio>
#include <string>

#include <QApplication>

#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "platform/FileIo.h"
#include "view/CQuarnelstoneView.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    CQuarnelstoneDoc document;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const std::string path = arguments.at(1).toStdString();
        const auto content = ReadRegularFile(path, 1 << 20);
        if (!content.bOk) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), content.strReason.c_str());
            return 1;
        }
        document.SerializeLoad(content.data);
        document.SetPathName(path);
    } else {
        document.OnNewDocument();
    }
    if (arguments.size() > 2) {
        const std::string path = arguments.at(2).toStdString();
        const FileResult result = document.LoadFormat(path);
        if (!result.bOk) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), result.strReason.c_str());
            return 1;
        }
    }
    CQuarnelstoneView view(document);
    view.OnInitialUpdate();
    view.setWindowTitle(QString::fromStdString(document.GetTitle()));
    view.resize(view.sizeHint());
    view.show();
    return QApplication::exec();
}
