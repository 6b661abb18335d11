/*
 * Feeds the joystick instruments from a nonblocking pipe. plugIn creates the pipe and points the
 * instruments' device search at its read end through /proc/self/fd, and unplug closes both ends.
 * play either replugs, on one call in a hundred on average, or writes a burst of random js_event
 * records into the write end. The destructor unplugs and clears the search paths, so instruments
 * created afterwards find no device.
 */
#include "fake_joystick.h"

#include "event_log.h"
#include "instruments/joystick_device.h"
#include "random_user.h"

#include <csignal>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>
#include <vector>

namespace endurance {

FakeJoystick::FakeJoystick() {
    std::signal(SIGPIPE, SIG_IGN);  // writes after the last reader went
    plugIn();
}

FakeJoystick::~FakeJoystick() {
    unplug();
    instruments::JoystickDevice::setSearchPaths({});
}

void FakeJoystick::plugIn() {
    int fds[2];
    // If pipe2 fails, both descriptors stay -1 and play writes nothing until a later replug
    // succeeds.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
    readFd_ = fds[0];
    writeFd_ = fds[1];
    // Instruments open the device when they are created: from the next page on.
    instruments::JoystickDevice::setSearchPaths({QStringLiteral("/proc/self/fd/%1").arg(readFd_)});
}

void FakeJoystick::unplug() {
    // Each descriptor is reset to -1 after closing, so the destructor's unplug after play's closes
    // nothing twice.
    for (int* fd : {&writeFd_, &readFd_})
        if (*fd >= 0) ::close(*fd), *fd = -1;
}

void FakeJoystick::play(Rng& rng) {
    if (rng.chance(0.01)) {
        EventLog::instance().note("joystick unplugged and plugged in again");
        unplug();
        plugIn();
        return;
    }
    if (writeFd_ < 0) return;
    static const std::vector<int> kValues = {-32767, -32768, -1, 0, 1, 16384, 32767};
    const int n = rng.between(1, 8);
    for (int i = 0; i < n; ++i) {
        js_event ev{};
        ev.time = static_cast<__u32>(rng.next());
        ev.type = static_cast<__u8>(rng.chance(0.6) ? JS_EVENT_AXIS : JS_EVENT_BUTTON);
        if (rng.chance(0.05)) ev.type |= JS_EVENT_INIT;
        // Numbers 0 to 5 nine times in ten, else any byte, so numbers beyond the device's axes and
        // buttons reach the instruments too.
        ev.number = static_cast<__u8>(rng.chance(0.9) ? rng.below(6) : rng.below(256));
        // Half the values come from the edge list, which includes -32768 outside the uniform
        // range, and half are uniform in -32767 to 32767.
        ev.value = static_cast<__s16>(rng.chance(0.5) ? rng.pick(kValues) : rng.between(-32767, 32767));
        // With O_NONBLOCK a full pipe fails the write at once instead of blocking the run.
        if (::write(writeFd_, &ev, sizeof ev) != static_cast<ssize_t>(sizeof ev)) break;  // full: nobody reads
    }
    EventLog::instance().note("joystick: %d records", n);
}

}  // namespace endurance
