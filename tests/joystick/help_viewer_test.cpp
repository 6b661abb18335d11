/*
 * Tests the help-text parser, help-file lookup and the help window. A sample text with a title,
 * two topics, links, a list and a table is parsed into a HelpFile whose topics render as HTML. The
 * same text, written to a temporary file, drives a HelpWindow through its links and back history.
 * Other tests check the error text for text with no topics, for absent or foreign files and for
 * case-insensitive lookup beside a program directory. Every link in the shipped help files must
 * name a topic that exists.
 */
#include "helpviewer/help_file.h"
#include "helpviewer/help_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

using helpviewer::HelpFile;
using helpviewer::HelpWindow;

namespace {

// '@title' sets the file title and each '@topic id Title' starts a topic. [[id|text]] and [[id]]
// are links, '- ' lines make a list and '|' rows make a table. [[gone]] names no topic, and the **
// & < > line checks bold and HTML escaping.
const char* const kSample =
    "# sample\n"
    "@title Sample Help\n"
    "@topic start Getting started\n"
    "Read the [[more|next part]] or [[gone]].\n"
    "A second line of the same paragraph with **bold** & <angle>.\n"
    "\n"
    "- first\n"
    "- second\n"
    "@topic more More\n"
    "| A | B |\n"
    "| 1 | 2 |\n"
    "Back to [[start]].\n";

// Uses EXPECT_TRUE because ASSERT cannot be used in a function that returns a value. On failure
// the error is printed and a default HelpFile is returned, so the caller's own checks fail.
HelpFile parsed(const char* text) {
    HelpFile f;
    QString error;
    EXPECT_TRUE(helpviewer::parseHelpText(QString::fromUtf8(text), &f, &error)) << error.toStdString();
    return f;
}

// ASSERT_TRUE returns only from this void helper, so a failed open skips the write but does not
// stop the calling test.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

}  // namespace

TEST(HelpFile, TopicsLinksAndBlocks) {
    const HelpFile f = parsed(kSample);
    EXPECT_EQ(f.title, "Sample Help");
    ASSERT_EQ(f.topics.size(), 2u);
    EXPECT_EQ(f.topics[0].id, "start");
    EXPECT_EQ(f.topics[1].title, "More");
    const QString html = f.topicHtml(0);
    EXPECT_TRUE(html.contains("<a href=\"topic:more\">next part</a>"));
    EXPECT_FALSE(html.contains("topic:gone"));  // a link to no topic stays text
    EXPECT_TRUE(html.contains("gone"));
    EXPECT_TRUE(html.contains("<b>bold</b> &amp; &lt;angle&gt;"));
    EXPECT_TRUE(html.contains("<li>first</li><li>second</li>"));
    EXPECT_TRUE(f.topicHtml(1).contains("<a href=\"topic:start\">Getting started</a>"));
    EXPECT_TRUE(f.topicHtml(1).contains("<th"));
    // indexOf ignores letter case, so 'MORE' finds topic 'more' at index 1. An unknown id gives
    // -1.
    EXPECT_EQ(f.indexOf("MORE"), 1);
    EXPECT_EQ(f.indexOf("none"), -1);
}

TEST(HelpFile, TextWithoutTopicsIsRefused) {
    HelpFile f;
    QString error;
    EXPECT_FALSE(helpviewer::parseHelpText("just text\n", &f, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(HelpFile, MissingAndForeignFilesAreReportedByName) {
    QTemporaryDir dir;
    HelpFile f;
    QString error;
    EXPECT_FALSE(helpviewer::readHelpFile(dir.filePath("Buying.hlp"), &f, &error));
    EXPECT_TRUE(error.contains("Buying.hlp"));
    // Bytes that are not help text must be refused as 'not a help file', not reported as a missing
    // file.
    writeFile(dir.filePath("old.hlp"), QByteArray("\x3f\x5f\x03\x00\x00\x00", 6));
    EXPECT_FALSE(helpviewer::readHelpFile(dir.filePath("old.hlp"), &f, &error));
    EXPECT_TRUE(error.contains("not a help file"));
}

TEST(HelpFile, FoundAsGivenOrBesideTheProgramInAnyLetterCase) {
    QTemporaryDir program, elsewhere;
    writeFile(program.filePath("Buying.hlp"), kSample);
    writeFile(elsewhere.filePath("own.hlp"), kSample);
    // A bare name is found beside the program directory and returned as an absolute path in the
    // file's own letter case, so 'BUYING.HLP' gives '.../Buying.hlp'. A path elsewhere comes back
    // as given, and an absent or empty name gives an empty string.
    EXPECT_EQ(helpviewer::locateHelpFile("Buying.hlp", program.path()), QDir(program.path()).absoluteFilePath("Buying.hlp"));
    EXPECT_EQ(helpviewer::locateHelpFile("BUYING.HLP", program.path()), QDir(program.path()).absoluteFilePath("Buying.hlp"));
    EXPECT_EQ(helpviewer::locateHelpFile(elsewhere.filePath("own.hlp"), program.path()), elsewhere.filePath("own.hlp"));
    EXPECT_EQ(helpviewer::locateHelpFile("stickpad.hlp", program.path()), QString());
    EXPECT_EQ(helpviewer::locateHelpFile("", program.path()), QString());
    const QString message = helpviewer::missingFileMessage("stickpad.hlp", program.path());
    EXPECT_TRUE(message.contains("Cannot find the help file \"stickpad.hlp\""));
    EXPECT_TRUE(message.contains(program.path()));
}

TEST(HelpFile, ShippedFilesReadAndEveryLinkHasItsTopic) {
    for (const char* name : {"stickpad.hlp", "Buying.hlp"}) {
        SCOPED_TRACE(name);
        HelpFile f;
        QString error;
        ASSERT_TRUE(helpviewer::readHelpFile(QDir(KVS_HELP_DIR).filePath(name), &f, &error)) << error.toStdString();
        EXPECT_GE(f.topics.size(), 4u);
        // Captures a link's id up to '|' or ']', so '[[more|next part]]' yields 'more', which is
        // trimmed before lookup.
        static const QRegularExpression link(R"(\[\[([^\]|]+))");
        for (const auto& t : f.topics)
            for (const QString& line : t.lines)
                for (auto it = link.globalMatch(line); it.hasNext();) {
                    const QString id = it.next().captured(1).trimmed();
                    EXPECT_GE(f.indexOf(id), 0) << t.id.toStdString() << " links to " << id.toStdString();
                }
    }
}

TEST(HelpWindowTest, LinksTopicListAndBack) {
    QTemporaryDir dir;
    writeFile(dir.filePath("s.hlp"), kSample);
    HelpWindow w;
    QString error;
    ASSERT_TRUE(w.openFile(dir.filePath("s.hlp"), &error));
    EXPECT_EQ(w.windowTitle(), "Sample Help - s.hlp");
    EXPECT_EQ(w.topicList()->count(), 2);
    EXPECT_EQ(w.currentTopic(), 0);
    EXPECT_FALSE(w.canGoBack());
    // Each followLink on a 'topic:' URL selects that topic's row and pushes the previous topic
    // onto the history. start, then more, then start leaves two entries, so two back() calls give
    // 1 and then 0.
    w.followLink(QUrl("topic:more"));
    EXPECT_EQ(w.currentTopic(), 1);
    EXPECT_EQ(w.topicList()->currentRow(), 1);
    EXPECT_TRUE(w.browser()->toPlainText().contains("Back to"));
    w.followLink(QUrl("topic:start"));
    w.back();
    EXPECT_EQ(w.currentTopic(), 1);
    w.back();
    EXPECT_EQ(w.currentTopic(), 0);
    EXPECT_FALSE(w.canGoBack());
    w.back();  // nothing to go back to
    EXPECT_EQ(w.currentTopic(), 0);
}
