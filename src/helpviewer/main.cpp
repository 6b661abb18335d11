// kvs-winhelp FILE.hlp: shows a help file with its topics and links.
#include "helpviewer/help_file.h"
#include "helpviewer/help_window.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvs-winhelp"));
    QApplication::setApplicationDisplayName(QStringLiteral("Help"));
    // All arguments after the program name are joined with spaces, so a name split by the shell
    // becomes one name again.
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        QMessageBox::information(nullptr, QStringLiteral("Help"),
                                 QStringLiteral("No help file was named.\n\nStart the viewer as: kvs-winhelp FILE.hlp"));
        // Exit code 2 when no file is named, 1 when it cannot be found or read.
        return 2;
    }
    const QString name = args.join(QLatin1Char(' '));
    const QString path = helpviewer::locateHelpFile(name, QApplication::applicationDirPath());
    if (path.isEmpty()) {
        QMessageBox::warning(nullptr, QStringLiteral("Help"),
                             helpviewer::missingFileMessage(name, QApplication::applicationDirPath()));
        return 1;
    }
    // A read failure shows the returned message and ends before the window is shown.
    helpviewer::HelpWindow window;
    QString error;
    if (!window.openFile(path, &error)) {
        QMessageBox::warning(nullptr, QStringLiteral("Help"), error);
        return 1;
    }
    window.show();
    return QApplication::exec();
}
