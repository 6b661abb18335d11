/*
 * Reads a plain-text help file into topics and renders one topic as HTML for the viewer.
 * readHelpFile loads the bytes, rejects any that hold a NUL byte and passes the UTF-8 text to
 * parseHelpText, which splits it into topics at @topic lines. topicHtml turns a topic's lines into
 * headings, paragraphs, bullet lists and tables, and inlineHtml handles [[id|label]] links and
 * **bold** inside each block. locateHelpFile searches for the file by name, and missingFileMessage
 * words the error when that search finds nothing.
 */
#include "helpviewer/help_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace helpviewer {

// The comparison ignores case and the first match wins when ids repeat; -1 means no topic has that
// id.
int HelpFile::indexOf(const QString& id) const {
    for (size_t i = 0; i < topics.size(); ++i)
        if (topics[i].id.compare(id, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

namespace {

// Matches [[id]] or [[id|label]]; with a topic "intro" titled "Getting Started", "See [[intro]]"
// becomes See <a href="topic:intro">Getting Started</a>.
QString inlineHtml(const HelpFile& file, const QString& text) {
    static const QRegularExpression link(QStringLiteral(R"(\[\[([^\]|]+)(?:\|([^\]]+))?\]\])"));
    static const QRegularExpression bold(QStringLiteral(R"(\*\*(.+?)\*\*)"));
    QString out;
    qsizetype at = 0;
    auto plain = [&](const QString& s) {
        // Escaping comes first so the <b> tags added next are not escaped, and bold only spans
        // text between links.
        QString h = s.toHtmlEscaped();
        h.replace(bold, QStringLiteral("<b>\\1</b>"));
        return h;
    };
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += plain(text.mid(at, m.capturedStart() - at));
        const QString id = m.captured(1).trimmed();
        const int target = file.indexOf(id);
        QString label = m.captured(2).trimmed();
        // With no label, the link shows the target's title, or the bare id when no topic has that
        // id.
        if (label.isEmpty()) label = target >= 0 ? file.topics[size_t(target)].title : id;
        if (target >= 0)
            out += QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(file.topics[size_t(target)].id.toHtmlEscaped(), plain(label));
        else
            out += plain(label);  // a link to nowhere shows as text
        at = m.capturedEnd();
    }
    out += plain(text.mid(at));
    return out;
}

}  // namespace

QString HelpFile::topicHtml(int index) const {
    // Any index outside the topic list renders as an empty string.
    if (index < 0 || index >= static_cast<int>(topics.size())) return {};
    const HelpTopic& t = topics[size_t(index)];
    QString html = QStringLiteral("<h2 style=\"color:#006000\">%1</h2>").arg(t.title.toHtmlEscaped());
    QStringList para;
    bool inList = false, inTable = false, headRow = false;
    // Lines are joined with spaces, so consecutive text lines form one paragraph.
    auto flushPara = [&] {
        if (!para.isEmpty()) html += QStringLiteral("<p>") + inlineHtml(*this, para.join(QLatin1Char(' '))) + QStringLiteral("</p>");
        para.clear();
    };
    auto closeBlocks = [&] {
        flushPara();
        if (inList) html += QStringLiteral("</ul>");
        if (inTable) html += QStringLiteral("</table>");
        inList = inTable = false;
    };
    // Blank lines close every block, "==" starts a heading, "- " a list item, "|" a table row, and
    // any other line is paragraph text.
    for (const QString& raw : t.lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            closeBlocks();
        } else if (line.startsWith(QLatin1String("=="))) {
            closeBlocks();
            html += QStringLiteral("<h3>%1</h3>").arg(inlineHtml(*this, line.mid(2).trimmed()));
        } else if (line.startsWith(QLatin1String("- "))) {
            flushPara();
            if (inTable) { html += QStringLiteral("</table>"); inTable = false; }
            if (!inList) { html += QStringLiteral("<ul>"); inList = true; }
            html += QStringLiteral("<li>") + inlineHtml(*this, line.mid(2).trimmed()) + QStringLiteral("</li>");
        } else if (line.startsWith(QLatin1Char('|'))) {
            flushPara();
            if (inList) { html += QStringLiteral("</ul>"); inList = false; }
            if (!inTable) {
                html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" style=\"border-color:#808080\">");
                inTable = true;
                // The first row of each new table becomes its header row.
                headRow = true;
            }
            // "| a | b |" splits into " a ", " b " and an empty cell, and that trailing empty cell
            // is dropped, which leaves two cells.
            QStringList cells = line.mid(1).split(QLatin1Char('|'));
            if (!cells.isEmpty() && cells.last().trimmed().isEmpty()) cells.removeLast();
            html += QStringLiteral("<tr>");
            for (const QString& cell : cells)
                html += headRow ? QStringLiteral("<th bgcolor=\"#dde6f0\" align=\"left\">%1</th>").arg(inlineHtml(*this, cell.trimmed()))
                                : QStringLiteral("<td>%1</td>").arg(inlineHtml(*this, cell.trimmed()));
            html += QStringLiteral("</tr>");
            headRow = false;
        } else {
            // A text line after a list or table ends it before a new paragraph begins.
            if (inList || inTable) closeBlocks();
            para << line;
        }
    }
    closeBlocks();
    return html;
}

bool parseHelpText(const QString& text, HelpFile* out, QString* error) {
    HelpFile f;
    // The path is carried over because f replaces *out as a whole; on failure *out is left
    // untouched.
    f.path = out->path;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Lines starting with # are comments; lines before the first @topic that are not @title
        // are dropped.
        if (line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1String("@title "))) {
            f.title = line.mid(7).trimmed();
        } else if (line.startsWith(QLatin1String("@topic "))) {
            const QString rest = line.mid(7).trimmed();
            // "@topic intro Getting Started" gives id "intro" and title "Getting Started"; with no
            // space, the id and the title are both the whole rest.
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            HelpTopic t;
            t.id = blank < 0 ? rest : rest.left(blank);
            t.title = blank < 0 ? rest : rest.mid(blank + 1).trimmed();
            f.topics.push_back(t);
        } else if (!f.topics.empty()) {
            f.topics.back().lines << line;
        }
    }
    if (f.topics.empty()) {
        if (error) *error = QStringLiteral("The file holds no help topics.");
        return false;
    }
    // Without @title the file takes the first topic's title.
    if (f.title.isEmpty()) f.title = f.topics.front().title;
    *out = std::move(f);
    return true;
}

bool readHelpFile(const QString& path, HelpFile* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open the help file \"%1\": %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    // Text of this format holds no NUL byte, so one marks a file of some other kind.
    if (data.contains('\0')) {
        if (error) *error = QStringLiteral("\"%1\" is not a help file this viewer can read.").arg(QFileInfo(path).fileName());
        return false;
    }
    out->path = path;
    QString why;
    if (!parseHelpText(QString::fromUtf8(data), out, &why)) {
        if (error) *error = QStringLiteral("\"%1\" is not a help file this viewer can read. %2").arg(QFileInfo(path).fileName(), why);
        return false;
    }
    return true;
}

// Searches in order: the name as given with backslashes made forward, then relative to programDir,
// then a case-insensitive match in the given directory, then one in programDir.
QString locateHelpFile(const QString& name, const QString& programDir) {
    if (name.isEmpty()) return {};
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo given(n);
    if (given.isFile()) return given.absoluteFilePath();
    auto caseless = [](const QString& dir, const QString& file) -> QString {
        const QDir d(dir);
        if (!d.exists()) return {};
        for (const QString& entry : d.entryList(QDir::Files))
            if (entry.compare(file, Qt::CaseInsensitive) == 0) return d.absoluteFilePath(entry);
        return {};
    };
    if (given.isRelative()) {
        const QFileInfo beside(QDir(programDir).filePath(n));
        if (beside.isFile()) return beside.absoluteFilePath();
    }
    if (QString hit = caseless(given.absolutePath(), given.fileName()); !hit.isEmpty()) return hit;
    return caseless(programDir, given.fileName());
}

// Names the same two places that locateHelpFile searches.
QString missingFileMessage(const QString& name, const QString& programDir) {
    return QStringLiteral("Cannot find the help file \"%1\".\n\nIt was looked for as given and in %2.")
        .arg(name, QDir::toNativeSeparators(programDir));
}

}  // namespace helpviewer
