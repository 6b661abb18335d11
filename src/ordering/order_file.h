#pragma once
// The order file: a text file written line by line as UTF-8 with CR LF line
// ends, readable and writable by its owner only (it holds card details).

#include <QFile>
#include <QString>

namespace ordering {

// "c:\KVSOrder.txt" as the program names it.
inline constexpr char kOrderFileName[] = "c:\\KVSOrder.txt";

class OrderFile {
public:
    explicit OrderFile(QString localPath);
    ~OrderFile();
    OrderFile(const OrderFile&) = delete;
    OrderFile& operator=(const OrderFile&) = delete;

    // Creates the file, or empties an existing one. False on failure (see error()).
    bool open();
    // Writes one line and its CR LF. False once anything has failed.
    bool writeLine(const QString& line);
    // Flushes and closes. False when a write or the close failed.
    bool close();

    const QString& path() const { return path_; }
    // Why the last step failed, for the user.
    const QString& error() const { return error_; }
    bool failed() const { return !error_.isEmpty(); }

private:
    void fail(const QString& why);
    QString path_;
    QFile file_;
    QString error_;
};

}  // namespace ordering
