// A run-time error that no handler catches ends a whole program in order: the
// report box, then exit status 1, with every window closed before the
// application object goes (clean under the sanitizer build).
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Ending {
    int status = -1;
    QProcess::ExitStatus how = QProcess::CrashExit;
    QString errors;
};

Ending runFailingProgram(const QString& where) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A sanitizer report must not pass for the expected status 1.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:exitcode=86"));
    env.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("halt_on_error=1:exitcode=87"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kvs_fatal_error_program"), {where});
    Ending e;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.status = p.exitCode();
    e.how = p.exitStatus();
    e.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

TEST(FatalEnd, ProgramEndsWithStatusOneAfterTheReport) {
    const struct {
        const char* where;
        const char* report;
    } cases[] = {
        {"timer", "Run-time error 6: Overflow"},
        {"load", "Run-time error 9: Subscript out of range"},
    };
    for (const auto& c : cases) {
        const Ending e = runFailingProgram(QString::fromLatin1(c.where));
        EXPECT_EQ(e.how, QProcess::NormalExit) << c.where << "\n" << e.errors.toStdString();
        EXPECT_EQ(e.status, 1) << c.where << "\n" << e.errors.toStdString();
        EXPECT_TRUE(e.errors.contains(QLatin1String(c.report))) << e.errors.toStdString();
        EXPECT_FALSE(e.errors.contains(QLatin1String("Sanitizer"))) << e.errors.toStdString();
    }
}

}  // namespace
