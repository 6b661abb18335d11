#include "ordering/order_file.h"

#include <QDir>
#include <QFileInfo>

namespace ordering {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

OrderFile::OrderFile(QString localPath) : path_(std::move(localPath)), file_(path_) {}

OrderFile::~OrderFile() {
    if (file_.isOpen()) file_.close();
}

void OrderFile::fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
}

bool OrderFile::open() {
    const QFileInfo info(path_);
    if (!info.absoluteDir().exists()) {
        fail(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
        return false;
    }
    // An existing order file may have been readable by others: tighten it first.
    if (info.exists() && info.isFile() && !info.isSymLink() && info.permissions() != kOwnerOnly &&
        !file_.setPermissions(kOwnerOnly)) {
        fail(file_.errorString());
        return false;
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)) {
        fail(file_.errorString());
        return false;
    }
    return true;
}

bool OrderFile::writeLine(const QString& line) {
    if (failed() || !file_.isOpen()) return false;
    const QByteArray bytes = line.toUtf8() + QByteArrayLiteral("\r\n");
    if (file_.write(bytes) != bytes.size()) {
        fail(file_.errorString());
        return false;
    }
    return true;
}

bool OrderFile::close() {
    if (!file_.isOpen()) return !failed();
    if (!file_.flush()) fail(file_.errorString());
    file_.close();
    if (file_.error() != QFileDevice::NoError) fail(file_.errorString());
    return !failed();
}

}  // namespace ordering
