/*
 * The aircraft instrument is built as a property table whose writes either rebuild the whole face
 * or repaint only its moving parts. Settings bound through the Binder call faceChanged, which
 * invalidates all three cached pictures: the static under picture, the turning card (or the
 * attitude ladder) and the static overlay. Value properties go through setValue, which repaints
 * the union of movingArea before and after the write, and only when shows() says the current face
 * draws that value. paintEvent fetches the caches, then for each band blits the under picture.
 * Where the band meets the moving area it draws the turned card or attitude ball and the moving
 * parts, then blits the overlay; the OBI and attitude faces draw their moving parts above it.
 */
#include "instruments/air_instrument.h"

#include "controls/air.h"
#include "platform/errors.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::DispId;
using kvs::PropType;
using kvs::Variant;
using controls::Air;

QStringList AirInstrument::faceNames() {
    return {QStringLiteral("Heading indicator"), QStringLiteral("Airspeed indicator"), QStringLiteral("Altimeter"),
            QStringLiteral("Vertical speed indicator"), QStringLiteral("HSI"), QStringLiteral("Attitude indicator"),
            QStringLiteral("RMI"), QStringLiteral("ADF"), QStringLiteral("OBI"), QStringLiteral("Turn indicator")};
}

AirInstrument::AirInstrument(QWidget* parent) : Instrument(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void AirInstrument::buildTable() {
    // The callback is run for the fields and choices bound through b, so any of them rebuilds
    // every cached picture.
    kit::Binder b(*this, [this] { faceChanged(); });
    b.page("General");
    b.choice("Face", face_, faceNames());
    b.field("Legend", legend_);
    b.field("Units", units_);
    b.field("Legends", legends_);
    b.field("Readouts", readouts_);

    // The values: a write repaints the moving parts only.
    b.page("Values");
    // The setter captures the member's address so that setValue can tell which member changed;
    // shows() compares addresses.
    auto value = [this, &b](const char* name, DispId id, double& m) {
        double* p = &m;
        b.bind(name, PropType::Number, [p] { return Variant(*p); }, [this, p](const Variant& v) { setValue(*p, v.toDouble()); },
               {.id = id});
    };
    value("CompassHeading", Air::CompassHeadingId, compassHeading_);
    value("Altitude", Air::AltitudeId, altitude_);
    value("AirSpeed", Air::AirSpeedId, airSpeed_);
    value("ClimbRate", Air::ClimbRateId, climbRate_);
    value("HSIHeading", Air::HSIHeadingId, hsiHeading_);
    value("AHPitch", Air::AHPitchId, pitch_);
    value("AHRoll", Air::AHRollId, roll_);
    value("TurnRate", Air::TurnRateId, turnRate_);
    value("ADFBearing", Air::ADFBearingId, adfBearing_);
    value("OBICourse", Air::OBICourseId, obiCourse_);
    value("RMIBearing", Air::RMIBearingId, rmiBearing_);
    value("Course", kvs::kNoDispId, course_);

    b.page("Scale");
    b.field("ScaleMin", scaleMin_);
    b.field("ScaleMax", scaleMax_);
    b.field("ScaleStart", scaleStart_);
    b.field("ScaleSweep", scaleSweep_, {.min = 1, .max = 360});
    b.field("ScaleMajor", majors_, {.min = 1, .max = 50});
    b.field("ScaleMinor", minors_, {.min = 1, .max = 20});
    b.field("RateMark", rateMark_);
    auto band = b.items(bands_, {.count = "BandCount", .selector = "BandIndex"});
    band.field("BandFrom", &Band::from);
    band.field("BandTo", &Band::to);
    band.color("BandColor", &Band::color);
    band.field("BandInner", &Band::inner);

    b.page("Colors");
    b.color("FaceColor", faceColor_);
    b.color("MarkColor", markColor_);
    b.color("PointerColor", pointerColor_);
    b.color("AccentColor", accentColor_);
    b.color("BezelColor", bezelColor_);
    b.color("BackColor", backColor_, {.id = kvs::dispid::BackColor});
    b.color("SkyColor", skyColor_);
    b.color("GroundColor", groundColor_);

    // Every write is shown as it is made (repaints coalesce): nothing is left to redraw.
    b.method("Redraw", Air::RedrawId, [] {});
    b.method("ShowPropertyPages", kvs::kNoDispId, [this] { showPropertyPages(); });
}

void AirInstrument::faceChanged() {
    under_.invalidate();
    card_.invalidate();
    over_.invalidate();
    update();
}

void AirInstrument::dropCaches() { faceChanged(); }

// A written value is held as given and shown at once, by a repaint of where
// the moving parts were and are; repaints coalesce.
void AirInstrument::setValue(double& member, double v) {
    // NaN never compares equal to itself, so a repeated NaN write is caught separately. Without
    // that check it would repaint every time.
    if (member == v || (std::isnan(member) && std::isnan(v))) return;
    // A value the face does not draw is stored with no repaint. A later face change repaints
    // everything anyway.
    if (!shows(member)) {
        member = v;
        return;
    }
    // The old area must be taken before the write, because movingArea depends on the value, for
    // example a needle's angle.
    const QRect before = movingArea();
    member = v;
    update(QRegion(before).united(movingArea()));
}

bool AirInstrument::shows(const double& m) const {
    switch (face_) {
    // The comparison is by address, so it only works for the very members bound in buildTable, not
    // for copies.
    case Heading: return &m == &compassHeading_;
    case Airspeed: return &m == &airSpeed_;
    case Altimeter: return &m == &altitude_;
    case Climb: return &m == &climbRate_;
    case Hsi: return &m == &hsiHeading_ || &m == &course_;
    case Attitude: return &m == &pitch_ || &m == &roll_;
    // The RMI's card turns with the compass heading, so a heading write moves its card as well as
    // its needle.
    case Rmi: return &m == &compassHeading_ || &m == &rmiBearing_;
    case Adf: return &m == &adfBearing_;
    case Obi: return &m == &obiCourse_;
    case Turn: return &m == &turnRate_;
    }
    // Reached only for a face value outside the enum; such a face counts as drawing every value.
    return true;
}

// ---- geometry -------------------------------------------------------------------

bool AirInstrument::panelShape() const { return face_ == Hsi || face_ == Rmi || face_ == Adf || face_ == Obi; }

QPointF AirInstrument::centre() const { return QRectF(rect()).center(); }

double AirInstrument::radius() const {
    const double side = std::min(width(), height());
    // Plate faces leave margin for the plate and screws (0.47 of the side); the others fill the
    // widget. For a 200×200 plate face, outer = 94 and ring = 4, giving r = 90. The 4.0 floor
    // keeps geometry positive on tiny widgets.
    const double outer = panelShape() ? side * 0.47 : side * 0.5 - 0.5;
    const double ring = panelShape() ? std::max(1.5, side * 0.02) : std::max(2.5, side * 0.06);
    return std::max(4.0, outer - ring);
}

bool AirInstrument::hasCard() const { return face_ == Heading || face_ == Hsi || face_ == Rmi || face_ == Obi; }

// Needles with their shadows and hubs, or the whole dial where a card turns;
// with room for antialiased edges.
QRect AirInstrument::movingArea() const {
    const QPointF c = centre();
    const double r = radius();
    QRectF a;
    switch (face_) {
    case Heading:
    case Hsi:
    case Rmi:
    // Faces with a turning card repaint the whole dial square plus 2 pixels, since any value that
    // turns the card moves every mark on it.
    case Obi: a = QRectF(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 2 * r + 4); break;
    case Attitude: a = ballWindow(); break;
    case Airspeed:
    case Climb: {
        a = sweepNeedleBounds(face_ == Airspeed ? airspeedAngle() : climbAngle());
        break;
    }
    case Altimeter: a = altimeterHandsBounds(); break;
    case Adf: a = bearingNeedleBounds(kit::wrapDegrees(adfBearing_)) | kit::hubBounds(c, r * 0.08); break;
    case Turn: a = turnSymbolBounds(); break;
    }
    // The 2-pixel growth covers antialiased edges, and the intersection keeps the area inside the
    // widget.
    return a.toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
}

// ---- painting ------------------------------------------------------------------------

void AirInstrument::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    // The cached pictures first, so that every band below only blits them.
    const QPixmap& under = under_.get(size(), dpr, [this](QPainter& fp) { paintUnder(fp); });
    const QPixmap* card = nullptr;
    double half = 0;
    if (hasCard()) {
        // The card pixmap is a square just covering the dial plus 2 pixels, rounded up. r = 87.5
        // gives half = 90 and a 180×180 box.
        half = std::ceil(radius() + 2);
        const QSize box(static_cast<int>(2 * half), static_cast<int>(2 * half));
        card = &card_.get(box, dpr, [this, half](QPainter& cp) { paintCard(cp, half); });
    } else if (face_ == Attitude) {
        card = &card_.get(ladderSize(), dpr, [this](QPainter& cp) { paintLadder(cp, QSizeF(ladderSize())); });
    }
    const QPixmap* over = hasOverlay() ? &over_.get(size(), dpr, [this](QPainter& op) { paintOver(op); }) : nullptr;
    p.setRenderHint(QPainter::Antialiasing);
    // The OBI's needle and the attitude indicator's bank pointer lie above the fixed overlay.
    const bool aboveOver = face_ == Obi || face_ == Attitude;
    const QRect moving = movingArea();
    // Bands are drawn in order, so each band is complete before the next starts: under picture,
    // card, moving parts and overlay.
    kit::paintInBands(p, e->region(), dpr, [&](const QRect& band) {
        kit::drawFaceSlice(p, under, band);
        // The moving parts only where they are.
        const bool here = band.intersects(moving);
        if (here && face_ == Attitude) {
            paintAttitudeBall(p, *card);
        } else if (here && card) {
            // The card's edges are transparent: no antialiasing, so that each row is one span.
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.translate(centre());
            p.rotate(cardAngle());
            // The pixmap is drawn centred on the origin after the turn, so the card spins about
            // the widget centre whatever its pixel size.
            p.drawPixmap(QRectF(-half, -half, 2 * half, 2 * half), *card, QRectF(QPointF(0, 0), card->size()));
            p.restore();
        }
        if (here && !aboveOver) paintMoving(p);
        if (over) kit::drawFaceSlice(p, *over, band);
        if (here && aboveOver) paintMoving(p);
    });
}

bool AirInstrument::hasOverlay() const { return panelShape() || face_ == Heading || face_ == Attitude; }

double AirInstrument::cardAngle() const {
    switch (face_) {
    // The card turns opposite to the heading. At heading 90 it turns 90 degrees counter-clockwise,
    // bringing E under the top index.
    case Heading: return -kit::wrapDegrees(compassHeading_);
    case Hsi: return -kit::wrapDegrees(hsiHeading_);
    case Rmi: return -kit::wrapDegrees(compassHeading_);
    case Obi: return -kit::wrapDegrees(obiCourse_);
    default: return 0;
    }
}

void AirInstrument::paintUnder(QPainter& p) const {
    p.fillRect(QRectF(rect()), kvs::toQColor(backColor_));
    switch (face_) {
    case Airspeed: paintAirspeedUnder(p); break;
    case Altimeter: paintAltimeterUnder(p); break;
    case Climb: paintClimbUnder(p); break;
    case Attitude: break;  // the ball and the overlay cover it
    case Turn: paintTurnUnder(p); break;
    default:
        // Plate faces draw the plate first so the dial sits on it, and the corner legends last so
        // they sit on the plate. The heading indicator gets only the round dial.
        if (panelShape()) paintPanel(p);
        paintRoundDial(p);
        if (panelShape()) paintLegendCorners(p);
        break;
    }
}

void AirInstrument::paintMoving(QPainter& p) const {
    switch (face_) {
    case Airspeed: paintAirspeedMoving(p); break;
    case Altimeter: paintAltimeterMoving(p); break;
    case Climb: paintClimbMoving(p); break;
    case Hsi: paintHsiMoving(p); break;
    case Obi: paintObiMoving(p); break;
    // The RMI needle is set relative to the card. At heading 90 and bearing 120 it points 30
    // degrees clockwise from the top. The ADF's card is fixed, so its needle uses the bearing
    // alone.
    case Rmi: paintBearingNeedle(p, kit::wrapDegrees(rmiBearing_) + cardAngle(), kvs::toQColor(accentColor_), false); break;
    case Adf: paintBearingNeedle(p, kit::wrapDegrees(adfBearing_), kvs::toQColor(accentColor_), false); break;
    case Attitude: paintAttitudeMoving(p); break;
    case Turn: paintTurnMoving(p); break;
    default: break;
    }
}

}  // namespace instruments
