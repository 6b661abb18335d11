// The odometer page: start values with their types, and the counts.
#include "controls/odometer.h"
#include "demos/odometer_page.h"
#include "instruments/odometer_counter.h"
#include "instruments/register_all.h"
#include "platform/intrinsic_controls.h"
#include "support/test_program.h"

namespace {

using controls::Odometer;
using kvs::DispatchCall;
using kvs::Variant;
using kvs::VarType;

// Tests the odometer demo page. On load it sets its caption, hint label and three enabled timers,
// and writes each counter's start value with its own variant type. A timer tick reads a counter,
// adds to it and writes back a double. A double-click opens only that counter's property pages.
// Most tests swap in recording instruments that log every Get and Put. One test registers the real
// counters and drives time with the fixture's advance. real() casts a control's instrument to
// OdometerCounter, so it needs registerAll to have put real counters in place.
class OdometerPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Odometer& page() { return kvs::form<demos::Odometer>(); }
    kvs::RecordingInstrument& rec(const char* name) { return recorder(page(), QString::fromLatin1(name)); }
    instruments::OdometerCounter& real(const char* name) {
        return static_cast<instruments::OdometerCounter&>(page().instrument(QString::fromLatin1(name)).instrument());
    }
};

TEST_F(OdometerPageTest, FormHasItsCountersHintAndTimers) {
    useRecordingInstruments();
    page().load();
    EXPECT_EQ(page().caption(), "Korvane Software, Inc. - Odometer Examples");
    EXPECT_EQ(page().label("Label1").caption(), "Double-Click on Odometer to Show Property Pages");
    // Intervals are in milliseconds, and each timer must be enabled once the form is loaded.
    const std::pair<const char*, int> timers[] = {{"Timer1", 1500}, {"Timer2", 50}, {"Timer3", 500}};
    for (const auto& [name, ms] : timers) {
        EXPECT_EQ(page().timer(name).interval(), ms) << name;
        EXPECT_TRUE(page().timer(name).isEnabled()) << name;
    }
}

TEST_F(OdometerPageTest, LoadWritesTheStartValuesWithTheirTypes) {
    useRecordingInstruments();
    page().load();
    struct Case {
        const char* name;
        VarType type;
        double value;
    };
    // 99996 is written as a Long, while 982 and 9996 are written as Integers.
    const Case cases[] = {{"Odometer1", VarType::Integer, 982}, {"Odometer2", VarType::Integer, 9996}, {"Odometer3", VarType::Long, 99996}};
    for (const auto& c : cases) {
        const auto& calls = rec(c.name).calls();
        // Loading makes exactly one call on each counter: the Put of its start value.
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].kind, DispatchCall::Put);
        EXPECT_EQ(calls[0].id, Odometer::ValueId);
        EXPECT_EQ(calls[0].value.type(), c.type) << c.name;
        EXPECT_EQ(calls[0].value.toDouble(), c.value) << c.name;
    }
}

TEST_F(OdometerPageTest, EachTickReadsAddsAndWritesADouble) {
    useRecordingInstruments();
    page().load();
    auto& r = rec("Odometer2");
    // preset makes the recorder answer a Get of ValueId with 12.5, so the sum the tick writes is
    // known in advance.
    r.preset(Odometer::ValueId, Variant(12.5));
    r.clearCalls();
    page().Timer2_Timer();
    ASSERT_EQ(r.calls().size(), 2u);
    EXPECT_EQ(r.calls()[0].kind, DispatchCall::Get);
    EXPECT_EQ(r.calls()[1].kind, DispatchCall::Put);
    // The tick writes a Double, and its value must equal 12.5 + 0.005 computed in double bit for
    // bit.
    EXPECT_EQ(r.calls()[1].value.type(), VarType::Double);
    EXPECT_EQ(r.calls()[1].value.toDouble(), 12.5 + 0.005);
}

// With the real counters, time driven by the test: the sums carry their rounding.
TEST_F(OdometerPageTest, CountersReachTheNextPowerOfTenOnTime) {
    instruments::registerAll();
    page().load();
    auto value = [&](const char* n) { return real(n).value(); };
    // Timer1 fires every 1500 ms, and 17 ticks take Odometer1 from 982 to 999, one per tick, so
    // one more tick reaches 1000.
    advance(1500 * 17);
    EXPECT_EQ(value("Odometer1"), 999);
    advance(1500);
    EXPECT_EQ(value("Odometer1"), 1000);
    page().unload();
    // Reloading starts the counters again from their start values before the long Timer2 run.
    page().load();
    // 800 ticks of 50 ms each add 0.005, which is 4 in exact arithmetic. The summed rounding
    // leaves Odometer2 just below 10000 and Odometer3 just above 100000.
    advance(50 * 800);
    EXPECT_DOUBLE_EQ(value("Odometer2"), 9999.99999999936);
    EXPECT_LT(value("Odometer2"), 10000);
    EXPECT_DOUBLE_EQ(value("Odometer3"), 100000.00000000023);
    // One more tick carries Odometer2 past 10000.
    advance(50);
    EXPECT_GT(value("Odometer2"), 10000);
}

TEST_F(OdometerPageTest, DoubleClickOpensThatCountersPages) {
    useRecordingInstruments();
    page().load();
    for (const char* target : {"Odometer1", "Odometer2", "Odometer3"}) {
        // All three recorders are cleared before each firing, so calls from earlier rounds stay
        // out of the checks.
        for (const char* n : {"Odometer1", "Odometer2", "Odometer3"}) rec(n).clearCalls();
        // Simulates the DblClick event on one counter's recorder. Only that counter may then
        // receive ShowPropertyPages.
        rec(target).fire(kvs::dispid::DblClick);
        for (const char* n : {"Odometer1", "Odometer2", "Odometer3"}) {
            const auto& calls = rec(n).calls();
            if (QByteArray(n) == target) {
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].id, Odometer::ShowPropertyPagesId);
            } else {
                EXPECT_TRUE(calls.empty()) << n;
            }
        }
    }
}

}  // namespace
