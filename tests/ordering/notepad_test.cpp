// Our Notepad: opening, the missing-file notice, saving with the file's line ends.
#include "notepad/notepad_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace notepad {
namespace {

// Tests the notepad window against files in a fresh temporary folder for each test. CRLF text
// opens as UTF-8 with plain line feeds in the editor, in a fixed-pitch font, and saves back as
// CRLF byte for byte. A missing file opens empty with a notice and is created only by save. A
// failed save, a folder or a pipe is reported through both lastError and notice. readAll returns
// an empty array when the file cannot be opened, and writeAll fails the running test when it
// cannot create its file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class NotepadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
};

TEST_F(NotepadTest, OpensUtf8TextInAFixedWidthFontWithTheFileNameInTheTitle) {
    const QString path = file("KVSOrder.txt");
    // Written with CRLF line ends and non-ASCII letters encoded as UTF-8.
    writeAll(path, QStringLiteral("Name:  Jörg Søn\r\nDIALVANE\t\t51\t1380.18\r\n").toUtf8());
    NotepadWindow w;
    ASSERT_TRUE(w.openFile(path));
    // The editor holds plain \n line ends, and the CRLF comes back only when the file is saved.
    EXPECT_EQ(w.text(), QStringLiteral("Name:  Jörg Søn\nDIALVANE\t\t51\t1380.18\n"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("KVSOrder.txt")));
    EXPECT_TRUE(QFontInfo(w.editor()->font()).fixedPitch());
    EXPECT_EQ(w.notice(), QString());
}

TEST_F(NotepadTest, SavingKeepsCrLfAndEveryCharacter) {
    const QString path = file("KVSOrder.txt");
    // The empty line and the tabs must survive an unchanged save byte for byte.
    const QByteArray original = QStringLiteral("Company:  Müller\r\n\r\n\t\t\tTotal:  $1.00\r\n").toUtf8();
    writeAll(path, original);
    NotepadWindow w;
    w.setQuiet(true);
    ASSERT_TRUE(w.openFile(path));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(readAll(path), original);
    // appendPlainText starts a new block, so the file gains a CRLF and then Note, with no line end
    // after it.
    w.editor()->appendPlainText(QStringLiteral("Note"));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(readAll(path), original + "\r\nNote");
}

TEST_F(NotepadTest, MissingFileOpensEmptyWithANotice) {
    const QString path = file("missing.txt");
    NotepadWindow w;
    w.setQuiet(true);
    // Opening a missing file succeeds and leaves the file uncreated; only the save below creates
    // it.
    EXPECT_TRUE(w.openFile(path));
    EXPECT_EQ(w.text(), QString());
    EXPECT_TRUE(w.notice().contains(QStringLiteral("does not exist"))) << w.notice().toStdString();
    EXPECT_FALSE(QFile::exists(path));
    w.editor()->setPlainText(QStringLiteral("a\nb"));
    ASSERT_TRUE(w.save());
    // A new file gets CRLF line ends as well.
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb"));
}

TEST_F(NotepadTest, SaveFailureIsReported) {
    NotepadWindow w;
    w.setQuiet(true);
    // The folder does not exist, so the later save cannot create the file.
    w.openFile(file("no_such_folder/x.txt"));
    w.editor()->setPlainText(QStringLiteral("x"));
    EXPECT_FALSE(w.save());
    EXPECT_FALSE(w.lastError().isEmpty());
    EXPECT_FALSE(w.notice().isEmpty());
}

// A folder or a pipe is refused at once, without reading it (a pipe would block).
TEST_F(NotepadTest, NamesThatAreNotPlainFilesAreRefusedAtOnce) {
    const QString folder = file("folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = file("pipe");
    // mkfifo returns 0 on success, and the new pipe is readable and writable by its owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        const char* says;
    } cases[] = {{folder, "is a folder"}, {pipe, "is a pipe"}};
    for (const auto& c : cases) {
        NotepadWindow w;
        w.setQuiet(true);
        EXPECT_FALSE(w.openFile(c.path));
        EXPECT_TRUE(w.lastError().contains(QLatin1String(c.says))) << w.lastError().toStdString();
        EXPECT_TRUE(w.notice().contains(QLatin1String(c.says)));
        w.editor()->setPlainText(QStringLiteral("x"));
        // Save refuses the same path for the same reason, even after text has been typed.
        EXPECT_FALSE(w.save());
        EXPECT_TRUE(w.lastError().contains(QLatin1String(c.says))) << w.lastError().toStdString();
    }
    // The refused save leaves the folder in place.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(NotepadTest, Screenshot) {
    const QString out = qEnvironmentVariable("KVS_SCREENSHOT_DIR");
    // Runs only when KVS_SCREENSHOT_DIR names a folder, and writes notepad.png and
    // notepad_missing.png there.
    if (out.isEmpty()) GTEST_SKIP() << "KVS_SCREENSHOT_DIR not set";
    const QString path = file("KVSOrder.txt");
    writeAll(path, QByteArray("Print this form and fax or mail to:\r\n                                    Korvane "
                              "Software, Inc.\r\n\r\nDIALVANE\t\t51\t1380.18\r\n\r\n\t\t\tTotal:  $1,380.18\r\n"));
    NotepadWindow w;
    w.openFile(path);
    w.show();
    EXPECT_TRUE(w.grab().save(QDir(out).filePath(QStringLiteral("notepad.png"))));
    NotepadWindow missing;
    missing.openFile(file("gone.txt"));
    missing.show();
    EXPECT_TRUE(missing.grab().save(QDir(out).filePath(QStringLiteral("notepad_missing.png"))));
}

}  // namespace
}  // namespace notepad
