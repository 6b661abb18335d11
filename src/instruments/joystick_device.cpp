#include "instruments/joystick_device.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

namespace instruments {

namespace {
QStringList defaultPaths() {
    return {QStringLiteral("/dev/input/js0"), QStringLiteral("/dev/input/js1"), QStringLiteral("/dev/input/js2"),
            QStringLiteral("/dev/input/js3")};
}
QStringList& paths() {
    static QStringList p = defaultPaths();
    return p;
}
}  // namespace

JoystickDevice::JoystickDevice(QObject* parent) : QObject(parent) {}

JoystickDevice::~JoystickDevice() { close(); }

QStringList JoystickDevice::searchPaths() { return paths(); }
void JoystickDevice::setSearchPaths(const QStringList& p) { paths() = p; }
void JoystickDevice::resetSearchPaths() { paths() = defaultPaths(); }

bool JoystickDevice::openFirst(const QStringList& candidates) {
    for (const QString& p : candidates)
        if (open(p)) return true;
    return false;
}

bool JoystickDevice::open(const QString& path) {
    close();
    const QByteArray local = path.toLocal8Bit();
    int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    fd_ = fd;
    path_ = path;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    return true;
}

void JoystickDevice::close() {
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pending_.clear();
}

void JoystickDevice::readEvents() {
    if (fd_ < 0) return;
    bool gone = false;
    for (;;) {
        char buf[sizeof(js_event) * 32];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            pending_.append(buf, static_cast<int>(n));
            continue;
        }
        if (n == 0) gone = true;  // end of file: the device was unplugged
        else if (errno == EINTR) continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK) gone = true;
        break;
    }
    const auto size = static_cast<qsizetype>(sizeof(js_event));
    qsizetype used = 0;
    while (pending_.size() - used >= size) {
        js_event ev;
        std::memcpy(&ev, pending_.constData() + used, sizeof ev);
        used += size;
        const bool initial = (ev.type & JS_EVENT_INIT) != 0;
        const int type = ev.type & ~JS_EVENT_INIT;
        if (type == JS_EVENT_AXIS) emit axisMoved(ev.number, ev.value, initial);
        else if (type == JS_EVENT_BUTTON) emit buttonChanged(ev.number, ev.value != 0, initial);
        if (fd_ < 0) return;  // closed from a slot
    }
    pending_.remove(0, used);
    if (gone) {
        close();
        emit disconnected();
    }
}

}  // namespace instruments
