#pragma once
// Numbered run-time errors, raised as C++ exceptions.

#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace kvs {

enum class ErrorCode : int {
    ReturnWithoutGosub = 3,
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIOError = 57,
    DiskFull = 61,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
    ObjectVariableNotSet = 91,
    InvalidPropertyValue = 380,
    PropertyIsWriteOnly = 394,
    ObjectRequired = 424,
    ObjectDoesNotSupport = 438,
};

// The platform's standard text for an error number.
QString errorText(ErrorCode code);

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorCode code, QString detail = {});
    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    QString text() const { return errorText(code_); }
    // Extra context for logs and reports (which file, which member); may be empty.
    const QString& detail() const { return detail_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    ErrorCode code_;
    QString detail_;
    std::string what_;
};

[[noreturn]] void raise(ErrorCode code, QString detail = {});

// Runs one statement; a run-time error in it is swallowed and execution goes on
// with the next statement (for the few handlers that skip failing statements).
// Returns false when the statement failed.
bool skipOnError(const std::function<void()>& statement);

// The platform's report of an error that no handler caught: a modal message box
// with the number and text, captioned with the program's title; then no handler
// runs any more, every event loop is left and the program ends with status 1
// (Program::exec returns 1). Tests replace the ending (see setFatalErrorHook).
void reportFatalError(const RuntimeError& error);
// True once a fatal error was reported: the program is ending.
bool endingAfterFatalError();
// Where the report box takes its caption from (the program's title).
void setFatalErrorTitle(std::function<QString()> title);

// Text of the report box, e.g. "Run-time error '6':\n\nOverflow".
QString fatalErrorMessage(const RuntimeError& error);

// In tests: called instead of showing the box and exiting.
using FatalErrorHook = std::function<void(const RuntimeError&)>;
void setFatalErrorHook(FatalErrorHook hook);

// Runs a handler; an uncaught run-time error in it goes to reportFatalError.
// Every event handler call of the runtime goes through here.
void runHandler(const std::function<void()>& handler);

}  // namespace kvs
