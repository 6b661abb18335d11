/*
 * The car gauge is a single-needle dial whose static face is cached in one picture, with the
 * needle, hub and optional digital readout drawn over it on each paint. The static face includes
 * the bezel, band, ticks, numerals, legends and optional odometer. The Value setter stores the
 * number and asks pacer_ for a paint instead of calling update, and paintEvent tells the pacer
 * when a paint happens. Every other property goes through the Binder callback, which invalidates
 * the cached face. radius feeds dialRadius, and dialRadius feeds tickRadius, needleSpec, hubRadius
 * and readoutRect. paintMoving and movingArea both use these, so the repainted area matches what
 * is drawn.
 */
#include "instruments/car_gauge.h"

#include "controls/car.h"
#include "instruments/kit/angles.h"
#include "instruments/kit/banded_paint.h"
#include "instruments/kit/digit_drums.h"
#include "instruments/kit/segment_digits.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

namespace {

QColor col(kvs::Color c) { return kvs::toQColor(c); }

}  // namespace

CarGauge::CarGauge(QWidget* parent) : Instrument(parent), pacer_(*this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void CarGauge::buildTable() {
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    b.bind("Value", PropType::Number, [this] { return Variant(value_); },
           [this](const Variant& v) {
               // The only short-cut is an exact repeat. Any other write updates value_ and
               // requests a paint, but leaves the cached face intact.
               const double x = v.toDouble();
               if (x == value_) return;
               value_ = x;
               pacer_.request();
           },
           {.id = controls::Car::ValueId});
    b.field("Legend", legend_);
    b.field("Units", units_);
    b.choice("Readout", readout_, {"None", "Digital", "Odometer"});
    // The odometer is drawn into the static face, so changing it rebuilds that picture through the
    // Binder callback.
    b.field("Odometer", odometer_, {.min = 0, .max = 999999.9});
    b.field("DialSize", dialSize_, {.min = 0.1, .max = 1});
    b.page("Scale");
    b.field("ScaleMin", min_);
    b.field("ScaleMax", max_);
    b.field("ScaleStart", start_);
    b.field("ScaleSweep", sweep_, {.min = 1, .max = 360});
    b.field("ScaleMajor", majors_, {.min = 1, .max = 50});
    b.field("ScaleMinor", minors_, {.min = 1, .max = 20});
    b.field("NumeralStep", numeralStep_, {.min = 1, .max = 10});
    b.field("Labels", labels_);
    b.field("BandFrom", bandFrom_);
    b.field("BandTo", bandTo_);
    b.color("BandColor", bandColor_);
    b.page("Colors");
    b.color("FaceColor", faceColor_);
    b.color("MarkColor", markColor_);
    b.color("NeedleColor", needleColor_);
    b.color("BezelColor", bezelColor_);
    b.color("BackColor", backColor_, {.id = kvs::dispid::BackColor});
    b.method("ShowPropertyPages", controls::Car::ShowPropertyPagesId, [this] { showPropertyPages(); });
}

void CarGauge::faceChanged() {
    face_.invalidate();
    update();
}

void CarGauge::dropCaches() { faceChanged(); }

QPointF CarGauge::centre() const { return QRectF(rect()).center(); }

double CarGauge::radius() const {
    // DialSize scales the dial within the short side. A 200×200 gauge with DialSize 1 gets 99.5,
    // and with 0.5 it gets 49.5.
    return std::max(4.0, std::min(width(), height()) * 0.5 * std::clamp(dialSize_, 0.1, 1.0) - 0.5);
}

// Dials under 64 pixels in radius count as small. They switch to shorter ticks, numerals outside
// the ticks and a needle sized to the ticks.
bool CarGauge::isSmall() const { return radius() < 64; }

// The outer ends of the ticks.
double CarGauge::tickRadius() const {
    const double r = dialRadius();
    return isSmall() ? r * 0.62 : r;
}

double CarGauge::needleAngle() const {
    const double range = max_ - min_;
    // A value that finiteOr rejects reads as min_, so the needle rests at the start.
    const double v = kit::finiteOr(value_, min_);
    // The fraction may overshoot the scale by 2 percent at either end. With min 0, max 200, start
    // 10 and sweep 320, a value of 100 gives 10 + 160 = 170 degrees, and 250 stops at 10 + 326.4 =
    // 336.4. A zero range keeps the needle at start_.
    const double f = range != 0 ? std::clamp((v - min_) / range, -0.02, 1.02) : 0.0;
    return start_ + std::clamp(sweep_, 1.0, 360.0) * f;
}

void CarGauge::paintFace(QPainter& p) const {
    p.fillRect(QRectF(rect()), col(backColor_));
    const QPointF c = centre();
    const double outer = radius();
    const double ring = std::max(2.0, outer * 0.07);
    kit::drawBezel(p, QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), kit::FaceShape::Round,
                   col(bezelColor_), col(faceColor_), ring);
    // This matches dialRadius(), so the face and the moving parts use the same radius.
    const double r = (outer - ring) * 0.94;
    // Small dials carry their numbers outside the ticks, clear of the needle.
    const bool small = isSmall();
    const double tr = tickRadius();
    const kit::ArcTrack a{c, tr, start_, std::clamp(sweep_, 1.0, 360.0)};
    const double range = max_ - min_;
    kit::TickSpec t;
    t.majors = std::max(1, majors_);
    t.minors = std::max(1, minors_);
    t.majorLength = std::max(3.0, r * (small ? 0.13 : 0.16));
    t.minorLength = std::max(2.0, r * (small ? 0.07 : 0.08));
    t.majorWidth = std::max(1.2, r * 0.032);
    t.minorWidth = std::max(0.8, r * 0.016);
    t.color = col(markColor_);
    // The band is drawn only when it has positive width, clamped to the scale. It is drawn before
    // the ticks so the ticks lie on top of it.
    if (bandTo_ > bandFrom_ && range != 0) {
        const double f0 = std::clamp((bandFrom_ - min_) / range, 0.0, 1.0), f1 = std::clamp((bandTo_ - min_) / range, 0.0, 1.0);
        kit::drawBand(p, a, f0, f1, tr - t.majorLength * 0.6, tr, col(bandColor_));
    }
    kit::drawTicks(p, a, t);
    QStringList texts;
    const QStringList labels = labels_.isEmpty() ? QStringList() : labels_.split(QLatin1Char(','));
    // There are majors + 1 positions. Labels, when given, replace the numerals outright, and
    // missing ones stay blank. Otherwise every numeralStep-th major gets a number: 8 majors over
    // 0…200 with step 2 number the values 0, 50, 100, 150 and 200.
    for (int i = 0; i <= t.majors; ++i) {
        if (!labels.isEmpty()) texts << (i < labels.size() ? labels[i].trimmed() : QString());
        else if (i % std::max(1, numeralStep_) != 0) texts << QString();
        else texts << kit::numeralText(min_ + range * i / t.majors);
    }
    const QFont nf = kit::faceFont(std::max(6.0, r * (small ? 0.15 : 0.14)), true);
    kit::drawNumerals(p, a, small ? r * 0.84 : tr - t.majorLength - r * 0.12, t.majors, texts, nf, col(markColor_));
    // Legends: below the pivot on the large dials, under the arc on the small ones.
    const QFont lf = kit::faceFont(std::max(6.0, r * (small ? 0.17 : 0.12)), true);
    const QFont uf = kit::faceFont(std::max(5.5, r * (small ? 0.14 : 0.09)), true);
    kit::drawText(p, c + QPointF(0, r * (small ? 0.42 : 0.3)), legend_, lf, col(markColor_));
    kit::drawText(p, c + QPointF(0, r * (small ? 0.62 : 0.44)), units_, uf, kit::shade(col(markColor_), 0.8));
    // Readout 2 is the odometer, part of the static face. Readout 1, the digital value, is drawn
    // with the moving parts because it follows value_.
    if (readout_ == 2) {
        // The box holds seven cells of 0.62·h each, centred below the pivot.
        const double h = r * 0.15, w = h * 0.62 * 7;
        paintOdometer(p, QRectF(c.x() - w / 2, c.y() + r * 0.56, w, h));
    }
}

// Six white-on-black drums and a tenths drum in black on white, in a dark
// window with a grey edge; between tenths the tenths drum stands rolled part way.
void CarGauge::paintOdometer(QPainter& p, const QRectF& box) const {
    // The mileage is kept within the six whole digits and one tenth that the seven drums can show.
    const double miles = std::clamp(kit::finiteOr(odometer_, 0), 0.0, 999999.9);
    const QRectF window = box.adjusted(-1, -1, 1, 1);
    kit::DrumStyle s;
    s.wheels = 7;
    s.decimals = 1;
    s.whole = {QColor(30, 30, 30), QColor(235, 235, 235)};
    s.fraction = {QColor(235, 235, 235), QColor(20, 20, 20)};
    s.frame = QColor(10, 10, 10);
    s.gap = 0.12;
    // The border is given as a fraction of the window's height, so this equals one pixel.
    s.border = 1 / window.height();  // the window's one-pixel dark edge
    s.font = kit::faceFont(box.height() * 0.8, true);
    s.digitScale = 0.8;
    kit::drawDrums(p, window, kit::drumPositions(miles, s.wheels, s.decimals), s);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(window);
}

void CarGauge::paintEvent(QPaintEvent* e) {
    // The pacer is told at the start of each paint, before any drawing.
    pacer_.painted();
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    const QPixmap& face = face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); });
    p.setRenderHint(QPainter::Antialiasing);
    const QRect moving = movingArea();
    kit::paintInBands(p, e->region(), dpr, [&](const QRect& band) {
        kit::drawFaceSlice(p, face, band);
        // The needle is drawn again in each band it crosses, which completes it band by band.
        if (band.intersects(moving)) paintMoving(p);  // only where the needle and readout are
    });
}

// The dial radius is the radius inside the bezel ring, scaled by 0.94, the same steps paintFace
// uses.
double CarGauge::dialRadius() const { return (radius() - std::max(2.0, radius() * 0.07)) * 0.94; }

kit::NeedleSpec CarGauge::needleSpec() const {
    const double r = dialRadius();
    kit::NeedleSpec n;
    n.shape = kit::NeedleShape::Lance;
    // A small dial's needle reaches just short of the tick ends at 0.62 of the dial. A large
    // dial's needle reaches 0.92 of it.
    n.length = isSmall() ? tickRadius() * 0.98 : r * 0.92;
    n.tail = r * (isSmall() ? 0.12 : 0.18);
    n.width = std::max(2.0, r * 0.07);
    n.color = col(needleColor_);
    n.shadowColor = QColor(0, 0, 0);
    return n;
}

QRectF CarGauge::readoutRect() const {
    const QPointF c = centre();
    const double h = dialRadius() * 0.2;
    // The readout box is 2.2·h wide and one h high, placed at 0.56 of the dial radius below the
    // centre.
    return {c.x() - h * 1.1, c.y() + dialRadius() * 0.56, h * 2.2, h};
}

double CarGauge::hubRadius() const { return std::max(2.5, dialRadius() * 0.1); }

QRect CarGauge::movingArea() const {
    QRectF a = kit::needleBounds(centre(), needleAngle(), needleSpec()) | kit::hubBounds(centre(), hubRadius());
    // The digital readout changes with value_, so its box, grown by a pixel, joins the repainted
    // area.
    if (readout_ == 1) a |= readoutRect().adjusted(-1, -1, 1, 1);
    return a.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void CarGauge::paintMoving(QPainter& p) const {
    if (readout_ == 1) {
        kit::SegmentStyle st;
        st.lit = QColor(255, 150, 30);
        st.background = QColor(15, 15, 15);
        st.digits = 3;
        // The value is drawn on three seven-segment digits over a dark background. The readout is
        // drawn before the needle, so the needle passes over it.
        kit::drawSegmentText(p, readoutRect(), kit::segmentNumberText(value_, 3, 0), st);
    }
    kit::drawNeedle(p, centre(), needleAngle(), needleSpec());
    kit::drawHub(p, centre(), hubRadius(), QColor(50, 50, 50));
}

}  // namespace instruments
