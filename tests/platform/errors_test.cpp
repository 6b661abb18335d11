/*
 * Tests the run-time error codes: their numbers and texts, the text of the fatal report, and how
 * errors are skipped or reported when a handler raises one. skipOnError and runHandler both catch
 * RuntimeError. An error that escapes a handler goes to the fatal error hook when one is set. With
 * no hook, a message box is shown and the program loop ends with status 1. The FatalErrors fixture
 * installs a collecting hook and clears it afterwards, so the last test sees the box path.
 */
#include "platform/errors.h"
#include "platform/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

#include <vector>

namespace kvs {
namespace {

// Each code's number is its enum value, and errorText and RuntimeError::text give the same text
// for it.
TEST(Errors, NumbersAndTexts) {
    const std::pair<ErrorCode, const char*> cases[] = {
        {ErrorCode::ReturnWithoutGosub, "Return without GoSub"},
        {ErrorCode::InvalidProcedureCall, "Invalid procedure call or argument"},
        {ErrorCode::Overflow, "Overflow"},
        {ErrorCode::OutOfMemory, "Out of memory"},
        {ErrorCode::SubscriptOutOfRange, "Subscript out of range"},
        {ErrorCode::DivisionByZero, "Division by zero"},
        {ErrorCode::TypeMismatch, "Type mismatch"},
        {ErrorCode::BadFileNameOrNumber, "Bad file name or number"},
        {ErrorCode::FileNotFound, "File not found"},
        {ErrorCode::BadFileMode, "Bad file mode"},
        {ErrorCode::DeviceIOError, "Device I/O error"},
        {ErrorCode::DiskFull, "Disk full"},
        {ErrorCode::PermissionDenied, "Permission denied"},
        {ErrorCode::PathFileAccessError, "Path/File access error"},
        {ErrorCode::PathNotFound, "Path not found"},
        {ErrorCode::ObjectVariableNotSet, "Object variable or With block variable not set"},
        {ErrorCode::InvalidPropertyValue, "Invalid property value"},
        {ErrorCode::PropertyIsWriteOnly, "Property is write-only"},
        {ErrorCode::ObjectRequired, "Object required"},
        {ErrorCode::ObjectDoesNotSupport, "Object doesn't support this property or method"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(errorText(code), QString::fromLatin1(text));
        const RuntimeError e(code);
        EXPECT_EQ(e.text(), QString::fromLatin1(text));
        EXPECT_EQ(e.number(), static_cast<int>(code));
    }
    EXPECT_EQ(RuntimeError(ErrorCode::Overflow).number(), 6);
    EXPECT_EQ(RuntimeError(ErrorCode::ObjectDoesNotSupport).number(), 438);
}

TEST(Errors, ReportText) {
    // The report is "Run-time error 'N':", a blank line, then the code's text. The extra argument
    // given to the error (here "Value") does not appear in the report.
    EXPECT_EQ(fatalErrorMessage(RuntimeError(ErrorCode::Overflow)), "Run-time error '6':\n\nOverflow");
    EXPECT_EQ(fatalErrorMessage(RuntimeError(ErrorCode::InvalidPropertyValue, QStringLiteral("Value"))),
              "Run-time error '380':\n\nInvalid property value");
    EXPECT_STRNE(RuntimeError(ErrorCode::TypeMismatch, QStringLiteral("\"2x\"")).what(), "");
}

// skipOnError returns true when the body ran to its end. It returns false when a RuntimeError cut
// the body short, and the statements after raise are then skipped. The next call starts fresh.
TEST(Errors, SkipOnErrorGoesOnWithTheNextStatement) {
    std::vector<int> ran;
    EXPECT_TRUE(skipOnError([&] { ran.push_back(1); }));
    EXPECT_FALSE(skipOnError([&] {
        raise(ErrorCode::Overflow);
        ran.push_back(99);
    }));
    EXPECT_TRUE(skipOnError([&] { ran.push_back(3); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // Only run-time errors are skipped.
    EXPECT_THROW(skipOnError([] { throw std::logic_error("bug"); }), std::logic_error);
}

class FatalErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // Each report is recorded by its error number instead of being shown.
        setFatalErrorHook([this](const RuntimeError& e) { reported.push_back(e.number()); });
    }
    // Clearing the hook brings back the default report path for the tests that follow.
    void TearDown() override { setFatalErrorHook(nullptr); }
    std::vector<int> reported;
};

TEST_F(FatalErrors, UncaughtErrorOfAHandlerIsReported) {
    bool after = false;
    // The error stops this handler at raise. The next handler still runs, and only one report is
    // recorded, numbered 9.
    runHandler([&] {
        raise(ErrorCode::SubscriptOutOfRange);
        after = true;
    });
    runHandler([] {});
    EXPECT_FALSE(after);
    EXPECT_EQ(reported, (std::vector<int>{9}));
}

TEST_F(FatalErrors, ReportGoesToTheHook) {
    reportFatalError(RuntimeError(ErrorCode::FileNotFound));
    EXPECT_EQ(reported, (std::vector<int>{53}));
}

// Closes the report box once it shows, printing its caption and text.
void closeReportBoxWhenShown() {
    // Polls every 10 ms, rescheduling itself, until a message box is the active modal widget.
    QTimer::singleShot(10, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            closeReportBoxWhenShown();
            return;
        }
        // Newlines become '|' so the whole report fits on one line that the death-test pattern can
        // match.
        std::fprintf(stderr, "box[%s][%s]\n", qPrintable(box->windowTitle()),
                     qPrintable(box->text().replace(u'\n', u'|')));
        box->close();
    });
}

TEST(FatalErrorsWithoutHook, BoxThenProgramEndsWithStatusOne) {
    // With the threadsafe style, gtest runs the death-test child by starting the test binary
    // again, so the child's state does not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must print the box line with its title and report text and then exit with status
    // 1. A handler that ran after the report would abort the child and fail the test.
    EXPECT_EXIT(
        {
            setFatalErrorHook(nullptr);
            setFatalErrorTitle([] { return QStringLiteral("KVSdemo"); });
            closeReportBoxWhenShown();
            reportFatalError(RuntimeError(ErrorCode::Overflow));
            // No handler runs after the report, and the program's loop ends with 1.
            bool ran = false;
            runHandler([&] { ran = true; });
            if (ran) std::abort();
            std::exit(Program::current().exec());
        },
        ::testing::ExitedWithCode(1), "box\\[KVSdemo\\]\\[Run-time error '6':\\|\\|Overflow\\]");
}

}  // namespace
}  // namespace kvs
