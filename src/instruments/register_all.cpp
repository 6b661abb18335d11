/*
 * Registers the instrument classes with the host by pairing each class name with a factory lambda.
 * Each call of a lambda allocates a new, default-constructed instrument with no parent, and
 * registerAll hands all fifteen pairs to kvs::registerInstrumentClass in one pass.
 */
#include "instruments/register_all.h"

#include "instruments/air_instrument.h"
#include "instruments/car_gauge.h"
#include "instruments/dialvane_gauge.h"
#include "instruments/digitel_display.h"
#include "instruments/glidex_slider.h"
#include "instruments/joystick_stick.h"
#include "instruments/knob_rotary.h"
#include "instruments/led_indicator.h"
#include "instruments/odometer_counter.h"
#include "instruments/percent_display.h"
#include "instruments/scalex_gauge.h"
#include "instruments/selector_switch.h"
#include "instruments/strip_recorder.h"
#include "instruments/terravue_map.h"
#include "instruments/toggle_switch.h"
#include "platform/instrument_registry.h"

namespace instruments {

void registerAll() {
    // Each lambda captures nothing, so registering keeps no state beyond the name and the factory.
    kvs::registerInstrumentClass("Air", [] { return new AirInstrument; });
    kvs::registerInstrumentClass("Car", [] { return new CarGauge; });
    kvs::registerInstrumentClass("Dialvane", [] { return new DialvaneGauge; });
    kvs::registerInstrumentClass("Digitel", [] { return new DigitelDisplay; });
    kvs::registerInstrumentClass("Glidex", [] { return new GlidexSlider; });
    kvs::registerInstrumentClass("Joystick", [] { return new JoystickStick; });
    kvs::registerInstrumentClass("Knob", [] { return new KnobRotary; });
    kvs::registerInstrumentClass("LED", [] { return new LedIndicator; });
    kvs::registerInstrumentClass("Odometer", [] { return new OdometerCounter; });
    kvs::registerInstrumentClass("Percent", [] { return new PercentDisplay; });
    // This name matches what ScalexGauge::className() returns, so renaming one without the other
    // leaves the two out of step.
    kvs::registerInstrumentClass("Scalex", [] { return new ScalexGauge; });
    kvs::registerInstrumentClass("Selector", [] { return new SelectorSwitch; });
    kvs::registerInstrumentClass("Strip", [] { return new StripRecorder; });
    kvs::registerInstrumentClass("Terravue", [] { return new TerravueMap; });
    kvs::registerInstrumentClass("Toggle", [] { return new ToggleSwitch; });
}

}  // namespace instruments
