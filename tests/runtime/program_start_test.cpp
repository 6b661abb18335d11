// Starting programs: only our stand-ins run, never a shell; c: paths stay in drive c:.
#include "support/test_program.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace kvs::testing {
namespace {

class ProgramStartTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        qputenv("KVS_DRIVE_C", dir.path().toUtf8());
    }
    void TearDown() override {
        qunsetenv("KVS_DRIVE_C");
        ProgramTest::TearDown();
    }
    QTemporaryDir dir;
    QString bin = QCoreApplication::applicationDirPath();
};

TEST_F(ProgramStartTest, StandInsAndPathsAreMapped) {
    struct Case {
        const char* line;
        const char* program;
        QStringList args;
    };
    const QString c = dir.path();
    const Case cases[] = {
        {"NotePad.exe c:\\KVSOrder.txt", "kvs-notepad", {c + "/KVSOrder.txt"}},
        {"NOTEPAD.EXE C:\\KVSOrder.txt", "kvs-notepad", {c + "/KVSOrder.txt"}},
        {"winhelp.exe stickpad.hlp", "kvs-winhelp", {"stickpad.hlp"}},
        {"winhelp.exe  \"Buying.hlp\"", "kvs-winhelp", {"Buying.hlp"}},
        {"notepad.exe c:\\..\\..\\etc\\passwd", "kvs-notepad", {c + "/etc/passwd"}},
        {"notepad.exe c:\\x.txt;rm -rf / && reboot", "kvs-notepad", {c + "/x.txt;rm", "-rf", "/", "&&", "reboot"}},
    };
    for (const Case& k : cases) {
        startProgram(QString::fromUtf8(k.line), 1);
        // starts records each launch, and back() is the one just made.
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.back().program, bin + "/" + k.program) << k.line;
        EXPECT_EQ(starts.back().arguments, k.args) << k.line;
    }
}

TEST_F(ProgramStartTest, AnyOtherProgramIsFileNotFound) {
    for (const char* line : {"sh -c notepad.exe", "/bin/sh", "cmd.exe /c notepad.exe", "", "   "}) {
        try {
            startProgram(QString::fromUtf8(line), 1);
            ADD_FAILURE() << line;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 53) << line;
        }
    }
    EXPECT_TRUE(starts.empty());
}

// A program that is there but cannot run is not reported as missing.
TEST_F(ProgramStartTest, FailuresToStartSayWhatIsWrong) {
    // script writes body to a file in the temporary directory, sets its permissions and returns
    // its path.
    auto script = [&](const char* name, const QByteArray& body, QFileDevice::Permissions perms) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        f.close();
        f.setPermissions(perms);
        return path;
    };
    const auto exec = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const struct {
        QString program;
        int number;
        const char* detail;
    } cases[] = {
        {dir.filePath(QStringLiteral("gone")), 53, "gone"},
        {script("plain", "text", QFileDevice::ReadOwner | QFileDevice::WriteOwner), 70, "not a program"},
        {script("orphan", "#!/no/such/interpreter -x\necho hi\n", exec), 75, "/no/such/interpreter"},
    };
    // launchProgram is called with a full path, so no mapping takes place. A missing file gives
    // 53. A file that is there but not executable gives 70 with "not a program". A script whose
    // interpreter is missing gives 75, with the interpreter's path in the detail.
    for (const auto& c : cases) {
        try {
            launchProgram(ProgramStart{c.program, {}});
            ADD_FAILURE() << c.program.toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.program.toStdString();
            EXPECT_TRUE(e.detail().contains(QLatin1String(c.detail))) << e.detail().toStdString();
        }
    }
}

TEST_F(ProgramStartTest, SplittingHonoursQuotes) {
    // A run of spaces separates words, quotes keep "b c" together, and an empty pair of quotes
    // gives an empty argument.
    EXPECT_EQ(splitCommandLine("a  \"b c\" d"), QStringList({"a", "b c", "d"}));
    EXPECT_EQ(splitCommandLine("a \"\""), QStringList({"a", ""}));
}

}  // namespace
}  // namespace kvs::testing
