// The toggle page against recording doubles, and its sound path with real switches.
#include "controls/toggle.h"
#include "demos/toggle_page.h"
#include "instruments/register_all.h"
#include "platform/intrinsic_controls.h"
#include "platform/sound.h"
#include "support/test_program.h"

#include <QCheckBox>
#include <QTest>

namespace {

using controls::Toggle;
using kvs::DispatchCall;

class TogglePageTest : public kvs::testing::ProgramTest {
protected:
    // Every helper reaches the page through kvs::form<demos::Toggle>(), so the tests and the
    // helpers all work on that one page object.
    demos::Toggle& page() { return kvs::form<demos::Toggle>(); }
    // The recording instruments are chosen before load() so that the switches the page creates
    // while loading are recorders, whose settings and dispatch calls can be inspected.
    void loadWithDoubles() {
        useRecordingInstruments();
        page().load();
    }
    // An index of -1 looks up a single control by name; members of the Toggle2 array are looked up
    // with their index.
    kvs::RecordingInstrument& rec(const char* name, int index = -1) { return recorder(page(), QString::fromLatin1(name), index); }
    // Searches the recorded settings in order and returns the first value whose key matches. It
    // returns an empty string when the key is absent, so a missing setting fails the comparison
    // instead of throwing.
    static QString setting(const kvs::RecordingInstrument& r, const char* name) {
        for (const auto& [key, value] : r.settings())
            if (key == QLatin1String(name)) return value.toString();
        return {};
    }
};

TEST_F(TogglePageTest, FormHasItsFramesSwitchesAndHint) {
    loadWithDoubles();
    EXPECT_EQ(page().caption(), "Korvane Software - Toggle Switch ActiveX Examples");
    EXPECT_EQ(page().frame("Frame1").caption(), "Toggle With Sound");
    EXPECT_EQ(page().frame("Frame2").caption(), "Text Toggles");
    EXPECT_EQ(page().frame("Frame3").caption(), "Bitmap Toggles");
    const auto* box = page().client()->findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Sound");
    EXPECT_EQ(page().checkBox("Check1").value(), 0);
    EXPECT_EQ(page().label("Label1", 6).caption(), "Double-Click on Toggle to Show Property Pages");
    // Toggle2 must be an array with exactly the contiguous indices 0 through 23.
    std::vector<int> all(24);
    for (int i = 0; i < 24; ++i) all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(page().indicesOf("Toggle2"), all);
    auto& big = rec("Toggle1");
    EXPECT_EQ(setting(big, "OffText"), "Off");
    EXPECT_EQ(setting(big, "OnText"), "On");
    EXPECT_EQ(setting(big, "OffSound"), "Droopy.wav");
    EXPECT_EQ(setting(big, "OnSound"), "Meepmeep.wav");
    // Index 5 is left out here because its two texts are only checked by their shape below.
    const std::pair<int, const char*> faces[] = {{0, "True"}, {1, "World"}, {2, "Stop"}, {3, "ON"}, {4, "Yes"}, {6, "Open"}, {7, "Open"}};
    for (const auto& [i, on] : faces) EXPECT_EQ(setting(rec("Toggle2", i), "OnText"), on) << i;
    EXPECT_TRUE(setting(rec("Toggle2", 5), "OffText").startsWith("www."));
    EXPECT_TRUE(setting(rec("Toggle2", 5), "OnText").contains('@'));
    // Opening writes nothing: the switch keeps its own sound setting until the first click.
    EXPECT_TRUE(big.calls().empty());
}

TEST_F(TogglePageTest, EachClickOnSoundPassesTheCheckBoxValue) {
    loadWithDoubles();
    auto& big = rec("Toggle1");
    auto& box = page().checkBox("Check1");
    // Each value differs from the one before it (0, then 1, 0, 1), so every setValue is a real
    // change. Clearing the calls first means the count covers only that one change.
    for (int expected : {1, 0, 1}) {
        big.clearCalls();
        box.setValue(expected);
        ASSERT_EQ(big.calls().size(), 1u);
        const DispatchCall& c = big.calls()[0];
        EXPECT_EQ(c.kind, DispatchCall::Put);
        EXPECT_EQ(c.id, Toggle::SoundEnabledId);
        EXPECT_EQ(c.value.resolved().toInteger(), expected);
    }
}

TEST_F(TogglePageTest, DoubleClickOpensThePagesOfThatSwitchOnly) {
    loadWithDoubles();
    // Only element 15 is double-clicked. The loop then checks that none of the other 23 elements
    // and not Toggle1 received any call.
    rec("Toggle2", 15).fire(kvs::dispid::DblClick);
    for (int i = 0; i < 24; ++i) {
        const auto& calls = rec("Toggle2", i).calls();
        if (i == 15) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, DispatchCall::Call);
            EXPECT_EQ(calls[0].id, Toggle::ShowPropertyPagesId);
        } else {
            EXPECT_TRUE(calls.empty()) << i;
        }
    }
    EXPECT_TRUE(rec("Toggle1").calls().empty());
    // Toggle1 handles its double-click in the same way, proving the handler is not tied to the
    // Toggle2 array.
    rec("Toggle1").fire(kvs::dispid::DblClick);
    ASSERT_EQ(rec("Toggle1").calls().size(), 1u);
    EXPECT_EQ(rec("Toggle1").calls()[0].id, Toggle::ShowPropertyPagesId);
}

// With the real switches: the sound follows the check box and the face turned to.
TEST_F(TogglePageTest, SoundFollowsTheCheckBoxAndTheFace) {
    std::vector<QString> played;
    // Sounds are collected by file name instead of being played.
    kvs::setSoundOutput([&](const QString& f) { played.push_back(f); });
    // The real instruments are registered instead of the recording ones, so Toggle1 is an actual
    // switch widget that can be clicked.
    instruments::registerAll();
    page().load();
    QWidget* big = &page().instrument(QStringLiteral("Toggle1")).instrument();
    auto click = [&] { QTest::mouseClick(big, Qt::LeftButton, {}, big->rect().center()); };
    // Trace: click 1 turns it on and click 2 turns it off, both silent. With the box checked,
    // click 3 turns it on and plays OnSound Meepmeep.wav, and click 4 turns it off and plays
    // OffSound Droopy.wav. After unchecking, click 5 is silent.
    click();
    EXPECT_TRUE(played.empty()) << "silent before Sound is checked";
    click();
    page().checkBox("Check1").setValue(1);
    click();
    click();
    page().checkBox("Check1").setValue(0);
    click();
    EXPECT_EQ(played, (std::vector<QString>{"Meepmeep.wav", "Droopy.wav"}));
    // Flipping another switch changes nothing else.
    QWidget* other = &page().instrument(QStringLiteral("Toggle2"), 15).instrument();
    // Sound is unchecked by now, so this flip must add nothing, and the check box must not be
    // changed by it.
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(page().checkBox("Check1").value(), 0);
    // Resetting the output stops later tests from pushing into the destroyed local vector.
    kvs::setSoundOutput({});
}

}  // namespace
