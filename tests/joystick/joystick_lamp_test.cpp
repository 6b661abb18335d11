// The device lamp in the plate's lower left corner: green while a joystick is
// attached, grey otherwise, at every ratio.
#include "instruments/joystick_device.h"
#include "instruments/joystick_stick.h"

#include <gtest/gtest.h>

#include <QImage>
#include <unistd.h>

using instruments::JoystickDevice;
using instruments::JoystickStick;

namespace {

// Pixels of the lower left corner that are clearly green, and clearly grey-lit.
struct LampPixels {
    int green = 0;
    int grey = 0;
};

LampPixels lampPixels(bool withDevice, qreal dpr) {
    int fds[2] = {-1, -1};
    if (withDevice && ::pipe(fds) != 0) return {};
    JoystickDevice::setSearchPaths(withDevice ? QStringList{QStringLiteral("/proc/self/fd/%1").arg(fds[0])} : QStringList{});
    LampPixels out;
    {
        JoystickStick stick;
        stick.resize(169, 177);
        EXPECT_EQ(stick.hasDevice(), withDevice);
        QImage img(stick.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        stick.render(&img);
        for (int y = img.height() * 3 / 4; y < img.height(); ++y)
            for (int x = 0; x < img.width() / 4; ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.green() > 150 && c.green() > c.red() + 60) ++out.green;
                if (std::abs(c.red() - 150) < 12 && std::abs(c.green() - 150) < 12 && std::abs(c.blue() - 150) < 12) ++out.grey;
            }
    }
    JoystickDevice::resetSearchPaths();
    for (int fd : fds)
        if (fd >= 0) ::close(fd);
    return out;
}

}  // namespace

TEST(JoystickLamp, GreenWhileAJoystickIsAttached) {
    for (qreal dpr : {1.0, 2.0}) {
        const LampPixels on = lampPixels(true, dpr), off = lampPixels(false, dpr);
        EXPECT_GT(on.green, static_cast<int>(6 * dpr * dpr)) << dpr;
        EXPECT_EQ(off.green, 0) << dpr;
        EXPECT_GT(off.grey, on.grey) << dpr;
    }
}
