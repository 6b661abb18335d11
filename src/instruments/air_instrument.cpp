#include "instruments/air_instrument.h"

#include "controls/air.h"
#include "platform/errors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;
using controls::Air;

namespace {

constexpr int kMaxBands = 6;

kvs::PropertyDef def(const QString& name, kvs::DispId id, PropType type, std::function<Variant()> get,
                     std::function<void(const Variant&)> set, const QString& page) {
    kvs::PropertyDef d;
    d.name = name;
    d.id = id;
    d.type = type;
    d.get = std::move(get);
    d.set = std::move(set);
    d.page = page;
    return d;
}

}  // namespace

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
    auto& t = table_;
    const QString gen = QStringLiteral("General"), val = QStringLiteral("Values"), sc = QStringLiteral("Scale"),
                  col = QStringLiteral("Colors");
    auto text = [this, &t](const char* name, QString& m, const QString& page) {
        QString* p = &m;
        t.add(def(QString::fromLatin1(name), kvs::kNoDispId, PropType::Text, [p] { return Variant(*p); },
                  [this, p](const Variant& v) { *p = v.toString(); faceChanged(); }, page));
    };
    auto number = [this, &t](const char* name, double& m, const QString& page) -> kvs::PropertyDef& {
        double* p = &m;
        return t.add(def(QString::fromLatin1(name), kvs::kNoDispId, PropType::Number, [p] { return Variant(*p); },
                         [this, p](const Variant& v) { *p = v.toDouble(); faceChanged(); }, page));
    };
    auto integer = [this, &t](const char* name, int& m, const QString& page) {
        int* p = &m;
        t.add(def(QString::fromLatin1(name), kvs::kNoDispId, PropType::Integer,
                  [p] { return Variant(static_cast<int16_t>(*p)); },
                  [this, p](const Variant& v) { *p = v.toInteger(); faceChanged(); }, page));
    };
    auto color = [this, &t](const char* name, kvs::Color& m) {
        kvs::Color* p = &m;
        t.add(def(QString::fromLatin1(name), kvs::kNoDispId, PropType::Color,
                  [p] { return Variant::longInt(static_cast<int32_t>(*p)); },
                  [this, p](const Variant& v) { *p = static_cast<kvs::Color>(v.toLong()); faceChanged(); },
                  QStringLiteral("Colors")));
    };
    // A value the instrument shows; only the moving parts are redrawn.
    auto value = [this, &t, &val](const char* name, kvs::DispId id, double& m) {
        double* p = &m;
        t.add(def(QString::fromLatin1(name), id, PropType::Number, [p] { return Variant(*p); },
                  [this, p](const Variant& v) { setValue(*p, v.toDouble()); }, val));
    };

    auto& f = t.add(def(QStringLiteral("Face"), kvs::kNoDispId, PropType::Choice,
                        [this] { return Variant(static_cast<int16_t>(face_)); },
                        [this](const Variant& v) {
                            const int i = v.toInteger();
                            if (i < 0 || i > Turn) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, QStringLiteral("Face"));
                            face_ = static_cast<Face>(i);
                            faceChanged();
                        },
                        gen));
    f.choices = faceNames();
    text("Legend", legend_, gen);
    text("Units", units_, gen);
    text("Legends", legends_, gen);
    text("Readouts", readouts_, gen);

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

    number("ScaleMin", scaleMin_, sc);
    number("ScaleMax", scaleMax_, sc);
    number("ScaleStart", scaleStart_, sc);
    number("ScaleSweep", scaleSweep_, sc);
    integer("ScaleMajor", majors_, sc);
    integer("ScaleMinor", minors_, sc);
    number("RateMark", rateMark_, sc);
    t.add(def(QStringLiteral("BandCount"), kvs::kNoDispId, PropType::Integer,
              [this] { return Variant(static_cast<int16_t>(bands_.size())); },
              [this](const Variant& v) {
                  const int n = v.toInteger();
                  if (n < 0 || n > kMaxBands) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, QStringLiteral("BandCount"));
                  bands_.resize(static_cast<size_t>(n));
                  bandSel_ = std::clamp(bandSel_, 0, std::max(0, n - 1));
                  faceChanged();
              },
              sc));
    t.add(def(QStringLiteral("BandIndex"), kvs::kNoDispId, PropType::Integer,
              [this] { return Variant(static_cast<int16_t>(bandSel_)); },
              [this](const Variant& v) {
                  const int i = v.toInteger();
                  if (i < 0 || i >= static_cast<int>(bands_.size()))
                      kvs::raise(kvs::ErrorCode::InvalidPropertyValue, QStringLiteral("BandIndex"));
                  bandSel_ = i;
              },
              sc));
    auto band = [this, &t, &sc](const char* name, PropType type, auto field) {
        t.add(def(QString::fromLatin1(name), kvs::kNoDispId, type,
                  [this, field] {
                      const Band b = bands_.empty() ? Band{} : bands_[static_cast<size_t>(bandSel_)];
                      if constexpr (std::is_same_v<std::remove_reference_t<decltype(b.*field)>, const kvs::Color>)
                          return Variant::longInt(static_cast<int32_t>(b.*field));
                      else
                          return Variant(b.*field);
                  },
                  [this, field](const Variant& v) {
                      if (bands_.empty()) kvs::raise(kvs::ErrorCode::InvalidPropertyValue, QStringLiteral("BandIndex"));
                      auto& m = bands_[static_cast<size_t>(bandSel_)].*field;
                      using M = std::remove_reference_t<decltype(m)>;
                      if constexpr (std::is_same_v<M, kvs::Color>) m = static_cast<kvs::Color>(v.toLong());
                      else if constexpr (std::is_same_v<M, bool>) m = v.toBool();
                      else m = v.toDouble();
                      faceChanged();
                  },
                  sc));
    };
    band("BandFrom", PropType::Number, &Band::from);
    band("BandTo", PropType::Number, &Band::to);
    band("BandColor", PropType::Color, &Band::color);
    band("BandInner", PropType::Boolean, &Band::inner);

    color("FaceColor", faceColor_);
    color("MarkColor", markColor_);
    color("PointerColor", pointerColor_);
    color("AccentColor", accentColor_);
    color("BezelColor", bezelColor_);
    color("BackColor", backColor_);
    color("SkyColor", skyColor_);
    color("GroundColor", groundColor_);
    (void)col;

    t.addMethod({QStringLiteral("Redraw"), Air::RedrawId, [this](const std::vector<Variant>&) {
                     update();
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("ShowPropertyPages"), kvs::kNoDispId, [this](const std::vector<Variant>&) {
                     showPropertyPages();
                     return Variant();
                 }});
}

void AirInstrument::faceChanged() {
    under_.invalidate();
    card_.invalidate();
    over_.invalidate();
    update();
}

void AirInstrument::dropCaches() { faceChanged(); }

// A written value is held as given and shown at once; repaints coalesce.
void AirInstrument::setValue(double& member, double v) {
    if (member == v) return;
    member = v;
    update();
}

// ---- geometry -------------------------------------------------------------------

bool AirInstrument::panelShape() const { return face_ == Hsi || face_ == Rmi || face_ == Adf || face_ == Obi; }

QPointF AirInstrument::centre() const { return QRectF(rect()).center(); }

double AirInstrument::radius() const {
    const double side = std::min(width(), height());
    const double outer = panelShape() ? side * 0.47 : side * 0.5 - 0.5;
    const double ring = panelShape() ? std::max(1.5, side * 0.02) : std::max(2.5, side * 0.06);
    return std::max(4.0, outer - ring);
}

bool AirInstrument::hasCard() const {
    return face_ == Heading || face_ == Hsi || face_ == Rmi || face_ == Obi || face_ == Attitude;
}

// ---- painting ------------------------------------------------------------------------

void AirInstrument::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    p.drawPixmap(QPointF(0, 0), under_.get(size(), dpr, [this](QPainter& fp) { paintUnder(fp); }));
    p.setRenderHint(QPainter::Antialiasing);
    if (hasCard()) {
        const double r = face_ == Attitude ? radius() * 1.9 : radius();
        const double half = std::ceil(r + 2);
        const QSize box(static_cast<int>(2 * half), static_cast<int>(2 * half));
        const QPixmap& card = card_.get(box, dpr, [this, half](QPainter& cp) { paintCard(cp, half); });
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(centre());
        if (face_ == Attitude) {
            // The ball moves down with the nose up and turns against the bank.
            p.rotate(-kit::wrapDegrees(roll_));
            p.translate(0, pitchOffset());
        } else {
            p.rotate(cardAngle());
        }
        p.drawPixmap(QRectF(-half, -half, 2 * half, 2 * half), card, QRectF(QPointF(0, 0), card.size()));
        p.restore();
    }
    // The OBI's needle and the attitude indicator's bank pointer lie above the fixed overlay.
    const bool aboveOver = face_ == Obi || face_ == Attitude;
    if (!aboveOver) paintMoving(p);
    if (hasOverlay()) p.drawPixmap(QPointF(0, 0), over_.get(size(), dpr, [this](QPainter& op) { paintOver(op); }));
    if (aboveOver) paintMoving(p);
}

bool AirInstrument::hasOverlay() const { return panelShape() || face_ == Heading || face_ == Attitude; }

double AirInstrument::cardAngle() const {
    switch (face_) {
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
    case Rmi: paintBearingNeedle(p, kit::wrapDegrees(rmiBearing_) + cardAngle(), kvs::toQColor(accentColor_), false); break;
    case Adf: paintBearingNeedle(p, kit::wrapDegrees(adfBearing_), kvs::toQColor(accentColor_), false); break;
    case Attitude: paintAttitudeMoving(p); break;
    case Turn: paintTurnMoving(p); break;
    default: break;
    }
}

}  // namespace instruments
