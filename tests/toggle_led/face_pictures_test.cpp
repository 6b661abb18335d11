// The cached pictures of switches and LEDs: shared by what they show, made at
// the painter's ratio, kept within the cache's budget, and repainted only
// where something visible changed.
#include "controls/led.h"
#include "instruments/led_indicator.h"
#include "instruments/toggle_switch.h"
#include "platform/picture_cache.h"
#include "platform/property_pages.h"
#include "support/render.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using instruments::LedIndicator;
using instruments::ToggleSwitch;
using kvs::testing::renderAt;
using Settings = std::vector<std::pair<QString, kvs::Variant>>;

kvs::PictureCache& cache() { return kvs::PictureCache::shared(); }

// How many pictures painting `w` at `dpr` drew.
int picturesDrawn(QWidget& w, qreal dpr) {
    const int before = cache().renders();
    renderAt(w, dpr);
    return cache().renders() - before;
}

Settings with(Settings base, const Settings& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const Settings kTextFace{{"Style", "Text"}, {"OffText", "Hello"}, {"OnText", "World"}, {"FontSize", 9.75},
                         {"FontBold", true}, {"OnColor", kvs::Variant::longInt(0x20C0F0)}};
const Settings kBitmapFace{{"Style", "Bitmap"}, {"Bitmap", "Slide"}, {"BitmapWidth", 20}, {"BitmapHeight", 35},
                           {"Accent", kvs::Variant::longInt(0x2020C8)}};
const Settings kBar{{"Shape", "Rectangle"}, {"Cells", 16}, {"Vertical", true}, {"Max", 32}, {"Zone2", 0.6},
                    {"OnColor2", kvs::Variant::longInt(0x10D0F8)}, {"BackColor", kvs::Variant::longInt(0x101010)},
                    {"Decay", 2.0}};

// A second instrument that looks like the first draws no picture of its own;
// one that looks otherwise does, whatever the ratio.
TEST(SharedFaces, AlikeSwitchesAndLedsShareOnePictureOthersDrawTheirOwn) {
    struct Case {
        const char* what;
        bool led;
        Settings first, second;
        QSize size, secondSize;
        bool shared;
    };
    const Case cases[] = {
        {"same text face", false, kTextFace, kTextFace, {83, 47}, {83, 47}, true},
        {"sound settings only", false, kTextFace, with(kTextFace, {{"OffSound", "Droopy.wav"}, {"SoundEnabled", true}}),
         {83, 47}, {83, 47}, true},
        {"other text", false, kTextFace, with(kTextFace, {{"OffText", "Start"}}), {83, 47}, {83, 47}, false},
        {"other lamp colour", false, kTextFace, with(kTextFace, {{"OnColor", kvs::Variant::longInt(0x30C040)}}), {83, 47},
         {83, 47}, false},
        {"plain font", false, kTextFace, with(kTextFace, {{"FontBold", false}}), {83, 47}, {83, 47}, false},
        {"other size of key", false, kTextFace, kTextFace, {83, 47}, {90, 47}, false},
        {"same bitmap, other control size", false, kBitmapFace, kBitmapFace, {22, 37}, {30, 40}, true},
        {"other accent", false, kBitmapFace, with(kBitmapFace, {{"Accent", kvs::Variant::longInt(0x20A0E0)}}), {22, 37},
         {22, 37}, false},
        {"other kind", false, kBitmapFace, with(kBitmapFace, {{"Bitmap", "Lever"}}), {22, 37}, {22, 37}, false},
        {"bars with other decay", true, kBar, with(kBar, {{"Decay", 5.0}}), {31, 257}, {31, 257}, true},
        {"bar with other top colour", true, kBar, with(kBar, {{"OnColor2", kvs::Variant::longInt(0x2020F0)}}), {31, 257},
         {31, 257}, false},
        {"bar with other back", true, kBar, with(kBar, {{"BackColor", kvs::Variant::longInt(0x202020)}}), {31, 257},
         {31, 257}, false},
        {"bar with other lamp count", true, kBar, with(kBar, {{"Cells", 15}}), {31, 257}, {31, 257}, false},
    };
    for (qreal dpr : {1.0, 2.0}) {
        for (const Case& c : cases) {
            cache().clear();
            auto make = [&](const Settings& s, QSize size) -> std::unique_ptr<kvs::Instrument> {
                std::unique_ptr<kvs::Instrument> i;
                if (c.led) i = std::make_unique<LedIndicator>();
                else i = std::make_unique<ToggleSwitch>();
                i->applySettings(s);
                i->resize(size);
                return i;
            };
            auto a = make(c.first, c.size);
            auto b = make(c.second, c.secondSize);
            EXPECT_EQ(picturesDrawn(*a, dpr), 1) << c.what << " @" << dpr;
            EXPECT_EQ(picturesDrawn(*b, dpr), c.shared ? 0 : 1) << c.what << " @" << dpr;
            if (c.shared && c.size == c.secondSize) {
                EXPECT_EQ(renderAt(*a, dpr), renderAt(*b, dpr)) << c.what;
            }
        }
    }
}

// Editing a face on the property pages shows at once on that switch only (its
// twin keeps the old look); Cancel brings the old look back exactly.
TEST(SharedFaces, PageEditShowsAtOnceAndCancelBringsBackTheOldLook) {
    for (qreal dpr : {1.0, 2.0}) {
        ToggleSwitch sw, twin;
        for (ToggleSwitch* t : {&sw, &twin}) {
            t->applySettings(kTextFace);
            t->resize(83, 47);
        }
        const QImage before = renderAt(sw, dpr);
        std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(sw));
        auto* text = dialog->findChild<QLineEdit*>("OffText");
        ASSERT_NE(text, nullptr);
        text->setText("Goodbye");
        emit text->textEdited("Goodbye");
        EXPECT_NE(renderAt(sw, dpr), before) << dpr;
        EXPECT_EQ(renderAt(twin, dpr), before) << dpr;
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(renderAt(sw, dpr), before) << dpr;

        LedIndicator led, same;
        for (LedIndicator* l : {&led, &same}) {
            l->applySettings(with(kBar, {{"Value", 20.0}}));
            l->resize(31, 257);
        }
        const QImage ledBefore = renderAt(led, dpr);
        std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(led));
        auto* shape = pages->findChild<QComboBox*>("Shape");
        ASSERT_NE(shape, nullptr);
        shape->setCurrentIndex(0);  // round lamps
        EXPECT_NE(renderAt(led, dpr), ledBefore) << dpr;
        EXPECT_EQ(renderAt(same, dpr), ledBefore) << dpr;
        pages->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(renderAt(led, dpr), ledBefore) << dpr;
    }
}

// Random looks typed into the pages, one after another, leave the shared cache
// within its budget: the oldest pictures go.
TEST(SharedFaces, ManyLooksStayWithinTheCacheBudget) {
    cache().clear();
    LedIndicator led;
    led.resize(400, 300);  // a layer of 480 000 bytes at 1x, four times that at 2x
    led.applySettings({{"Shape", "Rectangle"}, {"Cells", 8}, {"Value", 0.5}});
    ToggleSwitch sw;
    sw.resize(300, 200);
    const int looks = 80;
    for (int i = 0; i < looks; ++i) {
        led.properties().byName("OnColor")->set(kvs::Variant::longInt(0x010101 * i));
        sw.properties().byName("OffText")->set(kvs::Variant(QStringLiteral("Look %1").arg(i)));
        renderAt(led, 2);
        renderAt(sw, 2);
        ASSERT_LE(cache().bytes(), cache().budget()) << i;
    }
    EXPECT_LT(cache().count(), 3 * looks);  // old looks were dropped
    EXPECT_GT(cache().count(), 0);
}

// A shown instrument with a spy on its repaints.
struct RepaintTest : ::testing::Test {
    void show(QWidget& w) {
        w.show();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void settle() { QApplication::processEvents(); }
};

TEST_F(RepaintTest, AnUnchangedValueSchedulesNoRepaint) {
    LedIndicator led;
    led.resize(227, 52);
    led.applySettings({{"Shape", "Chip"}, {"Cells", 20}, {"Max", 32767}, {"Value", 5000.0}});
    ToggleSwitch sw;
    sw.resize(83, 47);
    sw.applySettings(kTextFace);
    show(led);
    show(sw);
    kvs::testing::RepaintSpy ledSpy(led), swSpy(sw);
    led.putProperty(controls::LED::ValueId, kvs::Variant(5000.0));
    led.setValue(5100);  // the same lamps lit
    sw.putProperty(kvs::dispid::Value, kvs::Variant(false));
    settle();
    EXPECT_EQ(ledSpy.paints, 0);
    EXPECT_EQ(swSpy.paints, 0);
    sw.putProperty(kvs::dispid::Value, kvs::Variant(true));
    settle();
    EXPECT_EQ(swSpy.paints, 1);
}

// A row repaints only the lamps whose look changed; a bitmap switch only its bitmap.
TEST_F(RepaintTest, AChangeRepaintsOnlyWhatItChanged) {
    LedIndicator row;
    row.resize(227, 52);
    row.applySettings({{"Shape", "Chip"}, {"Cells", 20}, {"Max", 20}, {"Value", 5.0}});
    show(row);
    kvs::testing::RepaintSpy spy(row);
    const double pitch = 227.0 / 20;
    struct Step {
        double value;
        int firstLamp, lastLamp;  // lamps that change
    };
    const Step steps[] = {{6, 5, 5}, {9, 6, 8}, {2, 2, 8}, {20, 2, 19}};
    for (const Step& s : steps) {
        spy.reset();
        row.setValue(s.value);
        settle();
        ASSERT_EQ(spy.paints, 1) << s.value;
        const QRect r = spy.region.boundingRect();
        EXPECT_GE(r.left(), std::floor(s.firstLamp * pitch) - 1) << s.value;
        EXPECT_LE(r.right(), std::ceil((s.lastLamp + 1) * pitch) + 1) << s.value;
    }

    ToggleSwitch sw;
    sw.resize(47, 46);
    sw.applySettings({{"Style", "Bitmap"}, {"Bitmap", "Lever"}, {"BitmapWidth", 34}, {"BitmapHeight", 34}});
    show(sw);
    kvs::testing::RepaintSpy swSpy(sw);
    sw.setOn(true);
    settle();
    ASSERT_EQ(swSpy.paints, 1);
    EXPECT_LE(swSpy.region.boundingRect().width(), 35);
    EXPECT_LE(swSpy.region.boundingRect().height(), 35);
}

// An LED or a switch with a colour of its own covers itself: its container is
// not repainted under it; a see-through one shows its container.
TEST_F(RepaintTest, AnOpaqueInstrumentLeavesItsContainerAlone) {
    struct Case {
        const char* what;
        bool led;
        Settings settings;
        bool containerPainted;
    };
    const Case cases[] = {
        {"opaque bar", true, with(kBar, {{"Value", 4.0}}), false},
        {"see-through bar", true, with(kBar, {{"Value", 4.0}, {"BackStyle", "Transparent"}}), true},
        {"opaque switch", false, with(kTextFace, {{"BackColor", kvs::Variant::longInt(0xC0C0C0)}}), false},
        {"see-through switch", false, kTextFace, true},
    };
    for (const Case& c : cases) {
        QWidget container;
        container.resize(200, 300);
        std::unique_ptr<kvs::Instrument> i;
        if (c.led) i = std::make_unique<LedIndicator>(&container);
        else i = std::make_unique<ToggleSwitch>(&container);
        i->applySettings(c.settings);
        i->setGeometry(10, 10, c.led ? 31 : 83, c.led ? 257 : 47);
        show(container);
        kvs::testing::RepaintSpy spy(container);
        if (c.led) static_cast<LedIndicator&>(*i).setValue(20);
        else static_cast<ToggleSwitch&>(*i).setOn(true);
        settle();
        EXPECT_EQ(spy.paints > 0, c.containerPainted) << c.what;
    }
}

// Lit lamps of a row show the all-lit look and the rest the all-dark one, cut
// at the gap after the last lit lamp, at 1x and 2x.
TEST(LedLook, RowShowsTheLitLookUpToItsLevelAndTheDarkLookAfter) {
    for (qreal dpr : {1.0, 2.0}) {
        auto row = [](double value) {
            auto led = std::make_unique<LedIndicator>();
            led->resize(311, 33);
            led->applySettings({{"Shape", "Chip"}, {"Cells", 24}, {"Max", 24}, {"Value", value}});
            return led;
        };
        const QImage lit = renderAt(*row(24), dpr), dark = renderAt(*row(0), dpr);
        const double pitch = 311.0 / 24 * dpr;
        for (int k : {1, 7, 16, 23}) {
            const QImage img = renderAt(*row(k), dpr);
            for (int x = 0; x < img.width(); ++x) {
                if (std::abs(x - k * pitch) < 1.5) continue;  // the cut, in the gap
                const QImage& want = x < k * pitch ? lit : dark;
                for (int y = 0; y < img.height(); ++y)
                    ASSERT_EQ(img.pixel(x, y), want.pixel(x, y)) << k << " lit, at " << x << "," << y << " @" << dpr;
            }
        }
    }
}

}  // namespace
