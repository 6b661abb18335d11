#pragma once
// Help files of the help viewer: a plain-text format of topics and links.
//
//   # a comment line
//   @title Title of the whole file
//   @topic id Title of the topic        starts a topic; the first is the contents
//   Text lines; consecutive lines form one paragraph, a blank line ends it.
//   == A subheading
//   - a list item
//   | cell | cell | cell                 a table row; a table's first row is its heading
//   [[id]] or [[id|text]]                a link to a topic; **text** is bold
//
// Files are UTF-8.

#include <QString>
#include <QStringList>
#include <vector>

namespace helpviewer {

struct HelpTopic {
    QString id;
    QString title;
    QStringList lines;  // the body, as written
};

struct HelpFile {
    QString path;
    QString title;
    std::vector<HelpTopic> topics;

    int indexOf(const QString& id) const;  // -1 when there is no such topic
    // The topic as HTML for the viewer; links read "topic:<id>".
    QString topicHtml(int index) const;
};

// Reads a help file; false with a message for the user when it cannot.
bool readHelpFile(const QString& path, HelpFile* out, QString* error);
bool parseHelpText(const QString& text, HelpFile* out, QString* error);

// Finds the file named on the command line: as given, then beside the program
// (letter case ignored, as the platform's file names are). Empty when not found.
QString locateHelpFile(const QString& name, const QString& programDir);
// What the viewer tells the user when it cannot find the file.
QString missingFileMessage(const QString& name, const QString& programDir);

}  // namespace helpviewer
