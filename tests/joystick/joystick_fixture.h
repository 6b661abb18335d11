#pragma once
// Fixture of the joystick tests: the program's instruments registered, no real
// game controller looked for, and a recording double for `joy` that takes its
// saved settings (the axis ranges) into its store.

#include "controls/joystick.h"
#include "instruments/joystick_device.h"
#include "instruments/register_all.h"
#include "platform/instrument_registry.h"
#include "platform/intrinsic_controls.h"
#include "platform/geometry.h"
#include "support/test_program.h"

namespace joystick::testing {

using kvs::testing::processEvents;

// A recording double that answers the axis ranges of its saved settings.
class RecordingJoystick : public kvs::RecordingInstrument {
public:
    RecordingJoystick() : RecordingInstrument(controls::Joystick::contract()) {}
    void applySettings(const kvs::PropertyBag& bag) override {
        RecordingInstrument::applySettings(bag);
        using J = controls::Joystick;
        const std::pair<const char*, kvs::DispId> ids[] = {
            {"XMax", J::XMaxId}, {"XMin", J::XMinId}, {"YMax", J::YMaxId}, {"YMin", J::YMinId},
            {"ZMax", J::ZMaxId}, {"ZMin", J::ZMinId}, {"RMax", J::RMaxId}, {"RMin", J::RMinId}};
        for (const auto& [name, value] : bag)
            for (const auto& [n, id] : ids)
                if (name == QLatin1String(n)) preset(id, value);
    }
};

class JoystickTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        instruments::JoystickDevice::setSearchPaths({});
    }
    void TearDown() override {
        ProgramTest::TearDown();
        instruments::JoystickDevice::resetSearchPaths();
    }
    // `joy` becomes a recording double.
    void useRecordingJoystick() {
        kvs::setInstrumentOverride([](const kvs::InstrumentContract& c) -> kvs::Instrument* {
            return &c == &controls::Joystick::contract() ? new RecordingJoystick : nullptr;
        });
    }
};

}  // namespace joystick::testing
