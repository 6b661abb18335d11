#include "shell/pending_page.h"

namespace shell {

const PendingPageLook& pendingPageLook(int slot) {
    static const PendingPageLook kLooks[] = {
        {"KVSInfo", "Korvane Software Information", 7290, 7215, kvs::sys::ButtonFace},
        {"Pricing", "Pricing", 7335, 7200, kvs::sys::ButtonFace},
        {"PlaceOrder", "Order Form (Page 1)", 7305, 7170, kvs::sys::ButtonFace},
        {"Dialvane", "Korvane Software, Inc. - Dialvane ActiveX Demo", 7380, 7170, kvs::sys::ButtonFace},
        {"Knob", "Korvane Software, Inc. - Knob ActiveX Demo", 7380, 7155, 0x00C0C0C0},
        {"LED", "LED Examples", 7245, 7155, 0x00C0C0C0},
        {"Scalex", "Korvane Software, Inc.  -  Scalex Examples", 7395, 7170, 0x00C0C0C0},
        {"Odometer", "Korvane Software, Inc. - Odometer Examples", 7245, 7140, kvs::sys::ButtonFace},
        {"Percent", "Korvane Software - Percent ActiveX Control V3.0", 7290, 7155, kvs::sys::ButtonFace},
        {"Selector", "Korvane Software - Selector ActiveX 3.0 Examples", 7410, 7140, kvs::sys::ButtonFace},
        {"Slider", "Korvane Software -  Slider ActiveX Examples", 7290, 7110, 0x00C0C0C0},
        {"Toggle", "Korvane Software - Toggle Switch ActiveX Examples", 7245, 7035, kvs::sys::ButtonFace},
        {"Air", "Aircraft Cockpit", 7215, 7155, 0x00C0C0C0},
        {"Car", "Korvane Software - Automobile Gauges ActiveX Control Demo", 7410, 7110, 0x00000000},
        {"Vexel", "Numeric LED Examples", 7245, 7155, 0x00C0C0C0},
        {"joyform", "Korvane Software, Inc. -  Joystick ActiveX Demo", 7260, 6870, kvs::sys::ButtonFace},
        {"StripChart", "KVS Strip Chart Demo", 7140, 6720, kvs::sys::ButtonFace},
        {"Vantrel", "", 7305, 7185, 0x00C0C0C0},
        {"MovingMap", "Korvane Software, Inc. - Moving Map ActiveX", 7245, 7320, kvs::sys::ButtonFace},
    };
    return kLooks[slot];
}

}  // namespace shell
