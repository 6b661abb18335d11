// How the knobs look and repaint: the face is cached, a turn repaints only the
// knob once, the cap points where the value says, and the page's faces are crisp
// at 2x. With KNOB_SHOTS=<dir> the page and the property pages are saved there.
#include "demos/knob_page.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/knob_cap.h"
#include "instruments/knob_rotary.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/pixel_compare.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QDialog>
#include <QPainter>

namespace {

using instruments::KnobRotary;
using kvs::testing::renderAt;

// The brightest pixel's direction from the cap's centre, within a ring of the cap.
double brightestAngle(const QImage& img, QPointF centre, double r0, double r1) {
    // best starts at -1 so the first pixel in the ring is always taken. On a tie, the earlier
    // pixel in the row-by-row scan wins.
    double best = -1, angle = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The pixel's centre is used, so distances and angles are measured from mid-pixel.
            const QPointF p(x + 0.5, y + 0.5);
            const double d = std::hypot(p.x() - centre.x(), p.y() - centre.y());
            if (d < r0 || d > r1) continue;
            const double v = qGray(img.pixel(x, y));
            if (v > best) {
                best = v;
                angle = instruments::kit::angleOf(centre, p);
            }
        }
    return angle;
}

// Smallest separation on a circle. For a=350 and b=-5: |a-b| is 355, fmod leaves 355, and min(355,
// 5) gives 5.
double angleGap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(KnobLook, TheIndicatorPointsAtTheValueInEveryStyle) {
    for (const char* style : {"Plain", "Knurled", "Skirted", "Pointer", "Soft"}) {
        KnobRotary k;
        k.resize(120, 120);
        // Knob and cap are dark and the indicator is white on a black background, so the brightest
        // pixel in the ring is the indicator. TickCount 0 keeps ticks out of that ring.
        k.applySettings({{"Style", style}, {"Min", 0}, {"Max", 100}, {"StartAngle", -150}, {"SweepAngle", 300},
                         {"TickCount", 0}, {"KnobColor", kvs::Variant::longInt(0x202020)},
                         {"CapColor", kvs::Variant::longInt(0x202020)},
                         {"IndicatorColor", kvs::Variant::longInt(0xFFFFFF)}, {"BackColor", kvs::Variant::longInt(0)}});
        for (double v : {0.0, 25.0, 50.0, 90.0}) {
            k.setValue(v);
            const QImage img = renderAt(k, 2);
            // The cap radius and, below, the centre are doubled to match the 2x render.
            const double r = k.capSpec().radius * 2;
            // A 300 degree sweep over 0..100 is 3 degrees per unit starting at -150. So v=25
            // expects -75 and v=90 expects 120.
            const double expected = -150 + 3 * v;
            // The ring from 0.35 to 0.7 of the cap radius skips the cap's centre and its rim.
            const double seen = brightestAngle(img, k.centre() * 2, r * 0.35, r * 0.7);
            EXPECT_LT(angleGap(seen, expected), 12) << style << " at " << v << ": " << seen;
        }
    }
}

TEST(KnobLook, TheFaceIsRenderedOnceAndATurnRepaintsOnlyTheKnob) {
    KnobRotary k;
    k.resize(100, 120);
    k.applySettings({{"Caption", "Gain"}, {"CaptionPosition", "Top"}, {"Min", 0}, {"Max", 10}});
    k.show();
    kvs::testing::processEvents();
    // The counter is attached after the first show and event pass, so the initial paints are not
    // counted.
    kvs::testing::PaintCounter paints(k);
    // Baseline number of face renders after the first paint.
    const int faces = k.faceRenders();
    for (double v : {1.0, 2.0, 3.0, 4.5}) k.setValue(v);
    kvs::testing::processEvents();
    EXPECT_EQ(paints.paints, 1) << "changes coalesce into one repaint";
    EXPECT_EQ(k.faceRenders(), faces) << "the face stays cached while the value changes";
    // With the caption at Top, (50,3) lies in the caption row, which must fall outside movingRect.
    EXPECT_FALSE(k.movingRect().contains(QPoint(50, 3))) << "the caption is not repainted";
    EXPECT_TRUE(k.movingRect().contains(k.capSpec().radius > 0 ? k.centre().toPoint() : QPoint()));
    // The value is already 4.5, so no repaint may follow.
    k.setValue(4.5);
    kvs::testing::processEvents();
    EXPECT_EQ(paints.paints, 1) << "an unchanged value repaints nothing";
    // A colour change counts as a look setting, unlike a value change.
    k.applySettings({{"KnobColor", kvs::Variant::longInt(0x4080C0)}});
    kvs::testing::processEvents();
    EXPECT_EQ(k.faceRenders(), faces + 1) << "a look setting renders the face afresh";
}

TEST(KnobLook, CapStylesLookDifferent) {
    std::vector<QImage> faces;
    for (auto style : {instruments::kit::CapStyle::Plain, instruments::kit::CapStyle::Knurled,
                       instruments::kit::CapStyle::Skirted, instruments::kit::CapStyle::Pointer,
                       instruments::kit::CapStyle::Soft}) {
        QImage img(80, 80, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::lightGray);
        QPainter p(&img);
        // Fields not named keep their defaults.
        instruments::kit::CapSpec s{.style = style, .radius = 30, .body = QColor(60, 60, 60)};
        instruments::kit::drawCapBase(p, QPointF(40, 40), s);
        // The third argument is the turn angle, here 30 degrees.
        instruments::kit::drawCapTop(p, QPointF(40, 40), 30, s);
        p.end();
        // Each style must differ from every earlier one in more than 200 pixels by more than 24
        // levels.
        for (const QImage& other : faces) EXPECT_GT(kvs::testing::differingPixels(img, other, 24), 200);
        // What turns stays within the bounds a turn repaints.
        QImage top(80, 80, QImage::Format_ARGB32_Premultiplied);
        top.fill(Qt::transparent);
        QPainter tp(&top);
        // Eight turns at 45 degree steps are stacked on one transparent layer. Any ink outside
        // capBounds then shows up as nonzero alpha.
        for (double deg = 0; deg < 360; deg += 45) instruments::kit::drawCapTop(tp, QPointF(40, 40), deg, s);
        tp.end();
        // toAlignedRect rounds outward to whole pixels, so antialiased edge pixels count as
        // inside.
        const QRect bounds = instruments::kit::capBounds(QPointF(40, 40), s).toAlignedRect();
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                if (!bounds.contains(x, y)) { ASSERT_EQ(qAlpha(top.pixel(x, y)), 0) << x << "," << y; }
        faces.push_back(img);
    }
}

class KnobPageLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Registering the instrument classes before each test lets the page load them when it is
        // created.
        instruments::registerAll();
    }
};

TEST_F(KnobPageLookTest, PageRendersCrispAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::Knob>();
    page.load();
    QWidget* client = page.client();
    // When KNOB_SHOTS is empty or unset, nothing is saved.
    const QByteArray dir = qgetenv("KNOB_SHOTS");
    QImage one;
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = renderAt(*client, dpr);
        EXPECT_EQ(img.width(), static_cast<int>(client->width() * dpr));
        // The console is black between its knobs; the colour knobs show their colour.
        const QPoint console = page.instrument("Knob2", 12).widget()->geometry().topLeft() + QPoint(3, 40);
        EXPECT_LT(img.pixelColor(console * dpr).value(), 20);
        const QPoint red = page.instrument("Knob3", 4).widget()->geometry().center();
        // A point just left of and below Knob3(4)'s centre, on its cap.
        const QColor cap = img.pixelColor(red * dpr + QPoint(-4, 4) * dpr);
        EXPECT_GT(cap.red(), cap.green() + 60);
        if (dpr == 1) one = img;
        else {
            // At 2x the faces are drawn afresh, not scaled up: edges are sharper.
            const QImage up = one.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_GT(kvs::testing::differingPixels(img, up, 40), img.width() * img.height() / 50);
        }
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/knob_page_%1x.png").arg(dpr));
    }
    // Builds the property pages of Knob1 and checks that a dialog is returned; its picture is
    // saved only when KNOB_SHOTS is set.
    std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(page.instrument("Knob1").instrument()));
    ASSERT_NE(pages, nullptr);
    pages->adjustSize();
    if (!dir.isEmpty()) pages->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/knob_pages.png"));
}

}  // namespace
