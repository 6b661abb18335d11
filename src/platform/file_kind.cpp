/*
 * Classifies a path with stat, which follows links. Each kind that is not a regular file becomes a
 * sentence naming the path with native separators. A regular file, or any path stat fails on,
 * yields an empty string. systemErrorText returns strerror's text, decoded from the local 8-bit
 * encoding.
 */
#include "platform/file_kind.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <sys/stat.h>

namespace kvs {

QString notARegularFile(const QString& path) {
    struct stat st {};
    // Any stat failure returns empty here, not only a missing path.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    const QString name = QDir::toNativeSeparators(path);
    if (S_ISDIR(st.st_mode)) return QStringLiteral("\"%1\" is a folder, not a file.").arg(name);
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("\"%1\" is a pipe, not a file.").arg(name);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("\"%1\" is a device, not a file.").arg(name);
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("\"%1\" is a socket, not a file.").arg(name);
    return QStringLiteral("\"%1\" is not a regular file.").arg(name);
}

QString systemErrorText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

}  // namespace kvs
