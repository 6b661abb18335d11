#include "instruments/joystick_device.h"

#include <QSocketNotifier>

#include <cerrno>
#include <map>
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
    held_.clear();
}

// One wake-up reads at most this many records, so a device that sends faster
// than we read cannot hold the GUI thread or fill memory; the rest waits for
// the next wake-up, after the window's own events.
constexpr int kRecordsPerWakeUp = 64;

void JoystickDevice::readEvents() {
    if (fd_ < 0) return;
    const auto size = static_cast<qsizetype>(sizeof(js_event));
    char buf[sizeof(js_event) * kRecordsPerWakeUp];
    const qsizetype room = static_cast<qsizetype>(sizeof buf) - pending_.size();
    bool gone = false;
    ssize_t n;
    do {
        n = ::read(fd_, buf, static_cast<size_t>(room));
    } while (n < 0 && errno == EINTR);
    if (n > 0) pending_.append(buf, static_cast<qsizetype>(n));
    else if (n == 0) gone = true;  // end of file: the device was unplugged
    else if (errno != EAGAIN && errno != EWOULDBLOCK) gone = true;

    // Of the axis records only the latest position of each axis is passed on.
    struct Latest {
        int value = 0;
        bool initial = false;
        bool set = false;
    };
    std::map<int, Latest> axes;
    auto flushAxes = [&] {
        for (auto& [number, a] : axes) {
            if (!a.set) continue;
            a.set = false;
            emit axisMoved(number, a.value, a.initial);
            if (fd_ < 0) return false;  // closed from a slot
        }
        return true;
    };
    qsizetype used = 0;
    while (pending_.size() - used >= size) {
        js_event ev;
        std::memcpy(&ev, pending_.constData() + used, sizeof ev);
        used += size;
        const bool initial = (ev.type & JS_EVENT_INIT) != 0;
        const int type = ev.type & ~JS_EVENT_INIT;
        if (type == JS_EVENT_AXIS) {
            axes[ev.number] = Latest{ev.value, initial, true};
        } else if (type == JS_EVENT_BUTTON) {
            if (!flushAxes()) return;
            const bool pressed = ev.value != 0;
            if (pressed) held_.insert(ev.number);
            else held_.erase(ev.number);
            emit buttonChanged(ev.number, pressed, initial);
            if (fd_ < 0) return;
        }
    }
    pending_.remove(0, used);
    if (!flushAxes()) return;
    if (gone) {
        // A button held when the device went away is released.
        const std::set<int> held = std::move(held_);
        held_.clear();
        for (int b : held) {
            emit buttonChanged(b, false, false);
            if (fd_ < 0) return;
        }
        close();
        emit disconnected();
    }
}

}  // namespace instruments
