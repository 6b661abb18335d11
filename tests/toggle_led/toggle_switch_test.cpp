// The toggle switch itself: flips, events, sounds and its drawn faces.
#include "controls/toggle.h"
#include "instruments/toggle_faces.h"
#include "instruments/toggle_switch.h"
#include "platform/sound.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using instruments::ToggleSwitch;

// The switch is 80 by 40, so (40, 20) is its centre. Sounds are configured but SoundEnabled is
// never written here, so every test starts with sound off.
struct Fixture : ::testing::Test {
    ToggleSwitch sw;
    std::vector<kvs::DispId> events;
    std::vector<QString> played;
    void SetUp() override {
        sw.resize(80, 40);
        // Only Click and DblClick are kept. Any other event the switch raises is ignored, which
        // keeps the expected lists short.
        sw.setEventSink([this](kvs::DispId id, std::vector<kvs::Variant>&) {
            if (id == kvs::dispid::Click || id == kvs::dispid::DblClick) events.push_back(id);
        });
        kvs::setSoundOutput([this](const QString& f) { played.push_back(f); });
        sw.applySettings({{"OffSound", "Droopy.wav"}, {"OnSound", "Meepmeep.wav"}});
    }
    void TearDown() override { kvs::setSoundOutput({}); }
    void click() { QTest::mouseClick(&sw, Qt::LeftButton, {}, QPoint(40, 20)); }
};

TEST_F(Fixture, ClickFlipsAndRaisesOneClick) {
    click();
    EXPECT_TRUE(sw.isOn());
    click();
    EXPECT_FALSE(sw.isOn());
    EXPECT_EQ(events, (std::vector<kvs::DispId>{kvs::dispid::Click, kvs::dispid::Click}));
}

// The first click flips the switch on and raises Click. The double-click press and its release
// must not flip it back, so it stays on and raises DblClick instead of a second Click.
TEST_F(Fixture, DoubleClickFlipsOnceThenRaisesDblClick) {
    click();
    QTest::mouseDClick(&sw, Qt::LeftButton, {}, QPoint(40, 20));
    QTest::mouseRelease(&sw, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_TRUE(sw.isOn());
    EXPECT_EQ(events, (std::vector<kvs::DispId>{kvs::dispid::Click, kvs::dispid::DblClick}));
}

// x = 200 lies beyond the 80-pixel width, so the release counts as outside and neither flips the
// switch nor raises an event.
TEST_F(Fixture, ReleaseOutsideDoesNotFlip) {
    QTest::mousePress(&sw, Qt::LeftButton, {}, QPoint(40, 20));
    QTest::mouseRelease(&sw, Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_FALSE(sw.isOn());
    EXPECT_TRUE(events.empty());
}

TEST_F(Fixture, SpaceBarFlipsAndClicks) {
    QTest::keyClick(&sw, Qt::Key_Space);
    EXPECT_TRUE(sw.isOn());
    EXPECT_EQ(events, (std::vector<kvs::DispId>{kvs::dispid::Click}));
}

TEST_F(Fixture, SoundsOnlyWhenEnabledAndForTheFaceTurnedTo) {
    struct Step {
        int sound;  // SoundEnabled written before the flip, -1: none
        const char* expected;
    };
    // Starting off: steps 1 and 2 flip silently because sound is off by default. Step 3 enables
    // sound and turns the switch on, playing Meepmeep. Step 4 writes nothing but still plays
    // Droopy when turning off, so the setting persists. Step 5 disables sound and flips silently.
    // Step 6 re-enables sound and turns off, playing Droopy.
    const Step steps[] = {{-1, nullptr}, {-1, nullptr}, {1, "Meepmeep.wav"}, {-1, "Droopy.wav"}, {0, nullptr}, {1, "Droopy.wav"}};
    for (const auto& s : steps) {
        // SoundEnabled is written as a 16-bit integer variant.
        if (s.sound >= 0) sw.putProperty(controls::Toggle::SoundEnabledId, kvs::Variant(static_cast<int16_t>(s.sound)));
        played.clear();
        click();
        if (s.expected) EXPECT_EQ(played, std::vector<QString>{QString::fromLatin1(s.expected)});
        else EXPECT_TRUE(played.empty());
    }
}

TEST(ToggleSound, MissingFileOrNoDeviceStaysSilent) {
    // With no output installed and no such file, soundPath gives an empty path and playSound must
    // return without failing.
    kvs::setSoundOutput({});
    EXPECT_TRUE(kvs::soundPath(QStringLiteral("NoSuchSound.wav")).isEmpty());
    kvs::playSound(QStringLiteral("NoSuchSound.wav"));  // returns at once, no error
}

// The image has px times dpr device pixels. A transparent fill and a fixed colour ensure that any
// difference between two images comes only from the on flag.
QImage face(instruments::SwitchPicture kind, QSize px, bool on, qreal dpr) {
    QImage img((QSizeF(px) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    instruments::drawSwitchPicture(p, QSizeF(px), kind, on, QColor(200, 30, 30));
    return img;
}

// The two faces of every kind differ, where a real switch would: lever and knob
// move from one end to the other, a sideways face moves along its length.
TEST(ToggleFaces, OnAndOffDifferAtTheMovingEnd) {
    using K = instruments::SwitchPicture;
    struct Case {
        K kind;
        QSize px;
    };
    // The cases cover square, tall and wide slides, a non-square lever and a push button. Each is
    // drawn at device pixel ratios 1 and 2.
    const Case cases[] = {{K::Lever, {34, 34}}, {K::Rocker, {34, 34}}, {K::Slide, {20, 35}}, {K::Slide, {35, 20}},
                          {K::Lever, {40, 20}}, {K::PushButton, {24, 28}}};
    for (const auto& c : cases) {
        for (qreal dpr : {1.0, 2.0}) {
            const QImage on = face(c.kind, c.px, true, dpr), off = face(c.kind, c.px, false, dpr);
            EXPECT_NE(on, off) << static_cast<int>(c.kind) << " " << c.px.width() << "x" << c.px.height();
            EXPECT_EQ(on.size(), (QSizeF(c.px) * dpr).toSize());
        }
    }
    // A sideways slide shows its knob at the right when on: the right third is lighter.
    auto brightness = [](const QImage& img, double x0, double x1) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = static_cast<int>(x0 * img.width()); x < static_cast<int>(x1 * img.width()); ++x, ++n)
                sum += qGray(img.pixel(x, y));
        return sum / n;
    };
    const QImage on = face(K::Slide, {35, 20}, true, 1), off = face(K::Slide, {35, 20}, false, 1);
    // A margin of 20 grey levels requires a clear shift, not just anti-aliasing noise.
    EXPECT_GT(brightness(on, 0.55, 0.9), brightness(off, 0.55, 0.9) + 20);
    EXPECT_GT(brightness(off, 0.1, 0.45), brightness(on, 0.1, 0.45) + 20);
}

TEST(ToggleLook, TextFaceShowsTheTextOfItsState) {
    ToggleSwitch sw;
    sw.resize(120, 48);
    sw.applySettings({{"OffText", "Off"}, {"OnText", "On"}, {"FontSize", 18}, {"FontBold", true}});
    const QImage off = sw.grab().toImage();
    // setOn changes the state without a click, so no event or sound is involved, and grab()
    // renders each face as it is shown.
    sw.setOn(true);
    const QImage on = sw.grab().toImage();
    EXPECT_NE(on, off);
}

}  // namespace
