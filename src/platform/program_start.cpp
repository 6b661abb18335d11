/*
 * Turns a command line into a local executable plus arguments and starts it detached. The line is
 * split on blanks with double quotes grouping, and only two known program names are accepted; each
 * maps to a kvs program in the running program's folder. Each c: argument is moved into a local
 * drive folder. launchProgram checks the file and its script interpreter before starting and
 * returns the process id, unless a test hook has been set, in which case the hook takes the start.
 */
#include "platform/program_start.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kvs {

namespace {
// The recording hook stays empty until recordProgramStarts sets it; once set, startProgram hands
// it every start.
std::function<void(const ProgramStart&)>& hook() {
    static std::function<void(const ProgramStart&)> h;
    return h;
}

// Our stand-ins for the platform's programs.
QString standInFor(const QString& program) {
    // Matching ignores case and accepts the name with or without ".exe".
    const QString p = program.toLower();
    if (p == QLatin1String("notepad.exe") || p == QLatin1String("notepad")) return QStringLiteral("kvs-notepad");
    if (p == QLatin1String("winhelp.exe") || p == QLatin1String("winhelp")) return QStringLiteral("kvs-winhelp");
    return {};
}
}  // namespace

QStringList splitCommandLine(const QString& commandLine) {
    QStringList out;
    QString cur;
    bool quoted = false, any = false;
    for (QChar c : commandLine) {
        // A quote only toggles grouping and is dropped, yet it marks the part as present, so ""
        // gives an empty argument; a "b c" d gives a, b c and d.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && !quoted) {
            if (any) out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out << cur;
    return out;
}

QString driveCFolder() {
    QString dir = qEnvironmentVariable("KVS_DRIVE_C");
    if (dir.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
        dir = data + QStringLiteral("/KVSdemo/drive_c");
    }
    // The folder, with any missing parents, is made on each call.
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString localPath(const QString& windowsPath) {
    // Only the drive letter c or C followed by a colon is mapped; "d:\x" and relative paths come
    // back unchanged.
    if (windowsPath.size() >= 2 && windowsPath[1] == QLatin1Char(':') &&
        windowsPath[0].toLower() == QLatin1Char('c')) {
        QString rest = windowsPath.mid(2);
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Keep the path inside the folder of drive c:.
        QStringList parts;
        // ".." climbs no higher than the drive folder: "c:\a\..\..\b.txt" becomes the drive folder
        // plus "/b.txt".
        for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("..")) {
                if (!parts.isEmpty()) parts.removeLast();
            } else if (part != QLatin1String(".")) {
                parts << part;
            }
        }
        return driveCFolder() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    }
    return windowsPath;
}

ProgramStart resolveCommandLine(const QString& commandLine) {
    const QStringList parts = splitCommandLine(commandLine);
    if (parts.isEmpty()) kvs::raise(ErrorCode::FileNotFound, QStringLiteral("empty command line"));
    const QString standIn = standInFor(parts.first());
    if (standIn.isEmpty()) kvs::raise(ErrorCode::FileNotFound, QStringLiteral("%1 was not found").arg(parts.first()));
    ProgramStart s;
    // The program is looked for beside the running executable, never on the search path; every
    // part after the first goes through localPath.
    s.program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + standIn;
    for (int i = 1; i < parts.size(); ++i) s.arguments << localPath(parts[i]);
    return s;
}

namespace {
// The interpreter a script names on its "#!" line; empty for other files.
QString interpreterOf(const QString& program) {
    QFile f(program);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the first line, up to 256 bytes, is read, and the interpreter is the first word after
    // "#!", so "#!/bin/sh -e" gives /bin/sh.
    const QByteArray head = f.readLine(256);
    if (!head.startsWith("#!")) return {};
    const QByteArray rest = head.mid(2).trimmed();
    const qsizetype blank = rest.indexOf(' ');
    return QFile::decodeName(blank < 0 ? rest : rest.left(blank));
}
}  // namespace

double launchProgram(const ProgramStart& s) {
    const QFileInfo info(s.program);
    if (!info.exists()) kvs::raise(ErrorCode::FileNotFound, QStringLiteral("%1 was not found").arg(s.program));
    if (!info.isFile() || !info.isExecutable())
        kvs::raise(ErrorCode::PermissionDenied, QStringLiteral("%1 is not a program that can be run").arg(s.program));
    const QString interpreter = interpreterOf(s.program);
    // A script whose interpreter is absent fails here with both names in the detail, before any
    // start is tried.
    if (!interpreter.isEmpty() && !QFileInfo(interpreter).isExecutable())
        kvs::raise(ErrorCode::PathFileAccessError,
                   QStringLiteral("%1 cannot run: the program it needs, %2, is missing").arg(s.program, interpreter));
    QProcess process;
    process.setProgram(s.program);
    process.setArguments(s.arguments);
    qint64 pid = 0;
    // The child runs on its own, not tied to this process, and pid receives its process id, which
    // is returned as a double.
    if (!process.startDetached(&pid))
        kvs::raise(ErrorCode::PathFileAccessError,
                   QStringLiteral("%1 cannot run: %2").arg(s.program, process.errorString()));
    return static_cast<double>(pid);
}

// The window style argument is accepted and not used.
double startProgram(const QString& commandLine, int) {
    const ProgramStart s = resolveCommandLine(commandLine);
    if (hook()) {
        hook()(s);
        // A recorded start returns 1 as its task id, and nothing is run.
        return 1;
    }
    return launchProgram(s);
}

void recordProgramStarts(std::function<void(const ProgramStart&)> h) { hook() = std::move(h); }

}  // namespace kvs
