/*
 * Out-of-line Joystick::contract(), whose static contract names the class and its three events,
 * with no members.
 */
#include "controls/joystick.h"

namespace controls {

const kvs::InstrumentContract& Joystick::contract() {
    static const kvs::InstrumentContract c{
        "Joystick", {{JoyButtonDownEvent, "JoyButtonDown"}, {JoyButtonUpEvent, "JoyButtonUp"}, {JoyMoveEvent, "JoyMove"}}};
    return c;
}

}  // namespace controls
