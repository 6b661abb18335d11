/*
 * Writes the order file so that it is replaced whole or not at all. open checks the folder and the
 * target, then makes a hidden temporary file beside the target. writeLine only collects UTF-8
 * lines ending in CR LF in memory, and close writes them out, syncs, and renames the temporary
 * file over the target. Lines written after a failure, or before a successful open, are dropped.
 * The first failure is kept as the error, and a failed close, or destruction without a close,
 * deletes the temporary file.
 */
#include "ordering/order_file.h"

#include "platform/file_kind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ordering {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// No write bit at all, or no write access for us: the user wants it kept.
bool isReadOnly(const QString& path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0) return false;
    // A file with no write bits, or one this process cannot write, counts as read-only; a failed
    // stat counts as writable.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0;
}

}  // namespace

OrderFile::OrderFile(QString localPath) : path_(std::move(localPath)) {}

OrderFile::~OrderFile() { discard(); }

void OrderFile::fail(const QString& why) {
    // Only the first reason is kept, so errors during later cleanup do not hide the cause.
    if (error_.isEmpty()) error_ = why;
}

void OrderFile::failWithErrno() { fail(kvs::systemErrorText(errno) + QLatin1Char('.')); }

void OrderFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
    temp_.clear();
}

bool OrderFile::open() {
    const QFileInfo info(path_);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) {
        fail(QStringLiteral("The folder \"%1\" does not exist.").arg(native(folder.absoluteFilePath())));
        return false;
    }
    if (!folder.isDir()) {
        fail(QStringLiteral("\"%1\" is a file, not a folder, so no file can be made in it.")
                 .arg(native(folder.absoluteFilePath())));
        return false;
    }
    if (const QString kind = kvs::notARegularFile(path_); !kind.isEmpty()) {
        fail(kind);
        return false;
    }
    // An existing target is resolved through links, so the rename replaces the file a link points
    // to rather than the link itself.
    target_ = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (info.exists() && isReadOnly(target_)) {
        fail(QStringLiteral("The file is read-only, so it cannot be written. Make it writable to print a new "
                            "order."));
        return false;
    }
    const QFileInfo targetInfo(target_);
    QByteArray pattern =
        QFile::encodeName(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                          QStringLiteral(".XXXXXX"));
    // A target order.txt gets a temporary file .order.txt.XXXXXX, with the Xs filled in by
    // mkstemp, in the same folder, so the final rename stays within one file system.
    fd_ = ::mkstemp(pattern.data());  // mode 0600
    if (fd_ < 0) {
        failWithErrno();
        return false;
    }
    temp_ = QFile::decodeName(pattern);
    return true;
}

bool OrderFile::writeLine(const QString& line) {
    if (failed() || fd_ < 0) return false;
    content_ += line.toUtf8() + QByteArrayLiteral("\r\n");
    return true;
}

bool OrderFile::close() {
    if (fd_ < 0) {
        discard();
        return !failed();
    }
    const char* data = content_.constData();
    qsizetype left = content_.size();
    while (!failed() && left > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
        // Interrupted writes are retried, and partial writes move data forward and shrink left.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes would loop forever, so it is treated as an I/O error.
            if (n == 0) errno = EIO;
            failWithErrno();
            break;
        }
        data += n;
        left -= n;
    }
    // The data is synced before the rename, so the new content is on disk before it replaces the
    // old file.
    if (!failed() && ::fsync(fd_) != 0) failWithErrno();
    const int fd = fd_;
    // fd_ is cleared first, so discard cannot close this descriptor a second time.
    fd_ = -1;
    if (::close(fd) != 0) failWithErrno();
    if (!failed() &&
        ::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0)
        failWithErrno();
    // On any failure the temporary file is removed and the target is left as it was.
    if (failed()) {
        discard();
        return false;
    }
    temp_.clear();
    return true;
}

}  // namespace ordering
