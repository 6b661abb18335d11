/*
 * Numbered run-time errors are thrown as RuntimeError, whose what() text is built once in the
 * constructor. skipOnError swallows a RuntimeError and carries on. runHandler passes any uncaught
 * RuntimeError, and bad_alloc as OutOfMemory, to reportFatalError. That report either goes to a
 * test hook or sets a shared ending flag, shows a box and exits the event loops. The hook, the
 * title source and the ending flag are function-local statics shared by every call, and once the
 * flag is set runHandler runs no handler at all.
 */
#include "platform/errors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <new>

namespace kvs {

QString errorText(ErrorCode code) {
    switch (code) {
    case ErrorCode::ReturnWithoutGosub: return QStringLiteral("Return without GoSub");
    case ErrorCode::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrorCode::Overflow: return QStringLiteral("Overflow");
    case ErrorCode::OutOfMemory: return QStringLiteral("Out of memory");
    case ErrorCode::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorCode::DivisionByZero: return QStringLiteral("Division by zero");
    case ErrorCode::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorCode::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case ErrorCode::FileNotFound: return QStringLiteral("File not found");
    case ErrorCode::BadFileMode: return QStringLiteral("Bad file mode");
    case ErrorCode::DeviceIOError: return QStringLiteral("Device I/O error");
    case ErrorCode::DiskFull: return QStringLiteral("Disk full");
    case ErrorCode::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrorCode::PathFileAccessError: return QStringLiteral("Path/File access error");
    case ErrorCode::PathNotFound: return QStringLiteral("Path not found");
    case ErrorCode::ObjectVariableNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case ErrorCode::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case ErrorCode::PropertyIsWriteOnly: return QStringLiteral("Property is write-only");
    case ErrorCode::ObjectRequired: return QStringLiteral("Object required");
    case ErrorCode::ObjectDoesNotSupport:
        return QStringLiteral("Object doesn't support this property or method");
    }
    // Reached for an ErrorCode value with no case in the switch, such as one cast from a number
    // the enum does not name.
    return QStringLiteral("Application-defined or object-defined error");
}

RuntimeError::RuntimeError(ErrorCode code, QString detail)
    : code_(code), detail_(std::move(detail)) {
    // For example, Overflow with no detail gives "Run-time error 6: Overflow", and with detail "x"
    // it gives "Run-time error 6: Overflow (x)". The text is stored as a std::string member so
    // what() can return a pointer that lives as long as the exception.
    QString w = QStringLiteral("Run-time error %1: %2").arg(static_cast<int>(code)).arg(errorText(code));
    if (!detail_.isEmpty()) w += QStringLiteral(" (") + detail_ + QLatin1Char(')');
    what_ = w.toStdString();
}

void raise(ErrorCode code, QString detail) { throw RuntimeError(code, std::move(detail)); }

bool skipOnError(const std::function<void()>& statement) {
    try {
        // Only RuntimeError is caught here; any other exception, bad_alloc included, leaves this
        // function.
        statement();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

namespace {
FatalErrorHook& fatalHook() {
    // The static is created on first use and shared by every call; it stays empty until
    // setFatalErrorHook fills it.
    static FatalErrorHook hook;
    return hook;
}
}  // namespace

void setFatalErrorHook(FatalErrorHook hook) { fatalHook() = std::move(hook); }

namespace {
std::function<QString()>& titleSource() {
    static std::function<QString()> t;
    return t;
}
// When no title source has been set, the caption falls back to the application name.
QString reportTitle() { return titleSource() ? titleSource()() : QCoreApplication::applicationName(); }
}  // namespace

void setFatalErrorTitle(std::function<QString()> title) { titleSource() = std::move(title); }

QString fatalErrorMessage(const RuntimeError& error) {
    // The detail is left out of the box text; it reaches only what(), and so the stderr line.
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.text());
}

namespace {
bool& ending() {
    static bool e = false;
    return e;
}
}  // namespace

bool endingAfterFatalError() { return ending(); }

void reportFatalError(const RuntimeError& error) {
    // A hook takes over the whole report: the ending flag is not set, nothing is printed and
    // nothing exits, so later handlers still run.
    if (fatalHook()) {
        fatalHook()(error);
        return;
    }
    // A second report is dropped, for example one made while the modal box's own event loop is
    // running.
    if (ending()) return;
    // From here on no handler runs: the box is the last thing the program does.
    ending() = true;
    // what() includes the detail, and it is written before the box appears, so the error is
    // recorded even without a GUI.
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    // Only a widgets application can show a message box; under a plain QCoreApplication the stderr
    // line is the only report.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, reportTitle(), fatalErrorMessage(error), QMessageBox::Ok);
        box.exec();
    }
    // Leave every event loop; main then closes the windows and returns 1.
    QCoreApplication::exit(1);
}

void runHandler(const std::function<void()>& handler) {
    // After a fatal error every handler is skipped without running.
    if (ending()) return;
    try {
        handler();
    } catch (const RuntimeError& e) {
        reportFatalError(e);
    } catch (const std::bad_alloc&) {
        reportFatalError(RuntimeError(ErrorCode::OutOfMemory));
    }
}

}  // namespace kvs
