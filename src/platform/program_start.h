#pragma once
// Starting another program from a command line with a window style.

#include <QString>
#include <QStringList>
#include <functional>

namespace kvs {

// Splits a command line into program and arguments (blanks separate, double
// quotes group); never passes it to a shell.
QStringList splitCommandLine(const QString& commandLine);

// The folder that stands for drive c: ($KVS_DRIVE_C, by default
// $XDG_DATA_HOME/KVSdemo/drive_c), created when first needed.
QString driveCFolder();
// A path on drive c: ("c:\KVSOrder.txt") as a local path; other texts unchanged.
QString localPath(const QString& windowsPath);

struct ProgramStart {
    QString program;    // the local executable
    QStringList arguments;
};

// Maps a command line to what is started: "NotePad.exe" and "winhelp.exe" (any
// case) are our stand-ins beside the running program; c: paths are mapped.
// An unknown program raises File not found.
ProgramStart resolveCommandLine(const QString& commandLine);

// Starts it detached; returns a task id (the process id). Raises File not found
// when the program is missing, Permission denied when it is not a program, and
// Path/File access error when it is there but cannot run (its detail says why,
// e.g. a script whose interpreter is missing).
double startProgram(const QString& commandLine, int windowStyle = 1);
// The same for a program already resolved; never recorded.
double launchProgram(const ProgramStart& start);

// Tests: record starts instead of running them.
void recordProgramStarts(std::function<void(const ProgramStart&)> hook);

}  // namespace kvs
