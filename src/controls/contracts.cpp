/*
 * Out-of-line Dialvane::contract(), whose static contract lists only the Change and Turn events.
 */
#include "controls/dialvane.h"

namespace controls {

const kvs::InstrumentContract& Dialvane::contract() {
    static const kvs::InstrumentContract c{"Dialvane", {{ChangeEvent, "Change"}, {TurnEvent, "Turn"}}};
    return c;
}

}  // namespace controls
