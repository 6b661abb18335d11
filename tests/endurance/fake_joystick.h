#pragma once
// A game controller for the endurance run: a pipe that the joystick instruments
// open as their device, fed with random axis and button records, now and then
// unplugged and plugged in again.

namespace endurance {

class Rng;

class FakeJoystick {
public:
    FakeJoystick();
    ~FakeJoystick();
    FakeJoystick(const FakeJoystick&) = delete;
    FakeJoystick& operator=(const FakeJoystick&) = delete;

    // Writes a few records, or unplugs and plugs in again.
    void play(Rng& rng);

private:
    void plugIn();
    void unplug();
    int readFd_ = -1;
    int writeFd_ = -1;
};

}  // namespace endurance
