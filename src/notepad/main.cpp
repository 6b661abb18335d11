// kvs-notepad FILE: opens FILE in a plain-text editor window.
#include "notepad/notepad_window.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notepad"));
    notepad::NotepadWindow window;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.openFile(args.at(1));
    window.show();
    return app.exec();
}
