#pragma once
// The order file: a text file written line by line as UTF-8 with CR LF line
// ends, readable and writable by its owner only (it holds card details).
// A print writes a fresh file beside the old one and puts it in the old one's
// place only when all of it is on disk, so a failed print keeps the last order.

#include <QByteArray>
#include <QString>

namespace ordering {

// "c:\KVSOrder.txt" as the program names it.
inline constexpr char kOrderFileName[] = "c:\\KVSOrder.txt";

class OrderFile {
public:
    explicit OrderFile(QString localPath);
    ~OrderFile();  // an unfinished new file is removed
    OrderFile(const OrderFile&) = delete;
    OrderFile& operator=(const OrderFile&) = delete;

    // Checks the name and starts the new file. False on failure (see error()).
    bool open();
    // Adds one line and its CR LF. False once anything has failed.
    bool writeLine(const QString& line);
    // Writes, flushes and puts the new file in place of the old one. False when
    // any step failed; the old file is then untouched.
    bool close();

    const QString& path() const { return path_; }
    // Why the last step failed, in plain words for the user.
    const QString& error() const { return error_; }
    bool failed() const { return !error_.isEmpty(); }

private:
    void fail(const QString& why);
    void failWithErrno();
    void discard();
    QString path_;
    QString target_;  // the file replaced: path_ after links
    QString temp_;
    int fd_ = -1;
    QByteArray content_;
    QString error_;
};

}  // namespace ordering
