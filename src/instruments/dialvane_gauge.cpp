#include "instruments/dialvane_gauge.h"

#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "platform/errors.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

namespace {

constexpr kvs::DispId kChange = 1;
constexpr kvs::DispId kTurn = 2;
constexpr int kMaxItems = 8;

Variant toVar(double v) { return Variant(v); }
Variant toVar(int v) { return Variant(static_cast<int16_t>(v)); }
Variant toVar(bool v) { return Variant(v); }
Variant toVar(const QString& v) { return Variant(v); }
Variant toVar(kvs::Color v) { return Variant::longInt(static_cast<int32_t>(v)); }

void fromVar(const Variant& v, double& out) { out = v.toDouble(); }
void fromVar(const Variant& v, int& out) { out = v.toInteger(); }
void fromVar(const Variant& v, bool& out) { out = v.toBool(); }
void fromVar(const Variant& v, QString& out) { out = v.toString(); }
void fromVar(const Variant& v, kvs::Color& out) { out = static_cast<kvs::Color>(v.toLong()); }

kvs::PropertyDef def(const char* name, kvs::DispId id, PropType type, std::function<Variant()> get,
                     std::function<void(const Variant&)> set, const QString& page, double min = -1e9,
                     double max = 1e9) {
    kvs::PropertyDef d;
    d.name = QString::fromLatin1(name);
    d.id = id;
    d.type = type;
    d.get = std::move(get);
    d.set = std::move(set);
    d.page = page;
    d.min = min;
    d.max = max;
    return d;
}

[[noreturn]] void refuse(const QString& what) { kvs::raise(kvs::ErrorCode::InvalidPropertyValue, what); }

int checkedIndex(const Variant& v, size_t count, const char* what) {
    const int i = v.toInteger();
    if (i < 0 || static_cast<size_t>(i) >= count) refuse(QString::fromLatin1(what));
    return i;
}

template <class T> void resizeTo(std::vector<T>& vec, const Variant& v, int minimum, int& sel) {
    const int n = v.toInteger();
    if (n < minimum || n > kMaxItems) refuse(QStringLiteral("count"));
    vec.resize(static_cast<size_t>(n));
    sel = std::clamp(sel, 0, std::max(0, n - 1));
}

}  // namespace

DialvaneGauge::DialvaneGauge(QWidget* parent) : Instrument(parent) {
    scales_.resize(1);
    needles_.resize(1);
    layers_.resize(1);
    // The cached face covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void DialvaneGauge::buildTable() {
    auto& t = table_;
    // Gauge-wide properties; every one of them is part of the static face.
    auto prop = [this, &t](const QString& name, PropType type, auto& member, const QString& page,
                           kvs::DispId id = kvs::kNoDispId) -> kvs::PropertyDef& {
        using M = std::remove_reference_t<decltype(member)>;
        M* m = &member;
        kvs::PropertyDef d;
        d.name = name;
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = [m] { return toVar(*m); };
        d.set = [this, m](const Variant& v) { fromVar(v, *m); faceChanged(); };
        return t.add(std::move(d));
    };
    // Properties of the selected item of a set; `face`: part of the static face.
    auto item = [this, &t](const QString& name, PropType type, auto vec, auto field, const int* sel,
                           const QString& page, bool face = true) -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = name;
        d.type = type;
        d.page = page;
        d.get = [this, vec, field, sel] { return toVar((this->*vec)[static_cast<size_t>(*sel)].*field); };
        d.set = [this, vec, field, sel, face](const Variant& v) {
            fromVar(v, (this->*vec)[static_cast<size_t>(*sel)].*field);
            if (face) faceChanged(); else update();
        };
        return t.add(std::move(d));
    };

    const QString gen = QStringLiteral("General"), sc = QStringLiteral("Scales"),
                  nd = QStringLiteral("Needles"), mk = QStringLiteral("Markers"), col = QStringLiteral("Colors");

    t.add(def("Value", kvs::dispid::Value, PropType::Number,
              [this] { return Variant(needles_[static_cast<size_t>(needleSel_)].value); },
              [this](const Variant& v) { setNeedleValueOf(needleSel_, v.toDouble()); }, gen))
        .onPages = false;
    prop(QStringLiteral("Caption"), PropType::Text, caption_, gen, kvs::dispid::Caption);
    prop(QStringLiteral("Units"), PropType::Text, units_, gen);
    auto& shape = prop(QStringLiteral("FaceShape"), PropType::Choice, faceShape_, gen);
    shape.choices = {QStringLiteral("Round"), QStringLiteral("Rectangle")};
    prop(QStringLiteral("MouseTurn"), PropType::Boolean, mouseTurn_, gen);
    prop(QStringLiteral("CaptionX"), PropType::Number, captionX_, gen);
    prop(QStringLiteral("CaptionY"), PropType::Number, captionY_, gen);
    prop(QStringLiteral("CaptionSize"), PropType::Number, captionSize_, gen);
    prop(QStringLiteral("UnitsX"), PropType::Number, unitsX_, gen);
    prop(QStringLiteral("UnitsY"), PropType::Number, unitsY_, gen);
    prop(QStringLiteral("UnitsSize"), PropType::Number, unitsSize_, gen);
    prop(QStringLiteral("BezelWidth"), PropType::Number, bezelWidth_, gen);
    prop(QStringLiteral("HubSize"), PropType::Number, hubSize_, gen);
    prop(QStringLiteral("FaceColor"), PropType::Color, faceColor_, col);
    prop(QStringLiteral("BezelColor"), PropType::Color, bezelColor_, col);
    prop(QStringLiteral("BackColor"), PropType::Color, backColor_, col);
    prop(QStringLiteral("CaptionColor"), PropType::Color, captionColor_, col);
    prop(QStringLiteral("HubColor"), PropType::Color, hubColor_, col);

    // Scales.
    t.add(def("ScaleCount", kvs::kNoDispId, PropType::Integer,
           [this] { return toVar(static_cast<int>(scales_.size())); },
           [this](const Variant& v) { resizeTo(scales_, v, 1, scaleSel_); faceChanged(); }, sc, 1, kMaxItems));
    t.add(def("ScaleIndex", 44, PropType::Integer, [this] { return toVar(scaleSel_); },
           [this](const Variant& v) { scaleSel_ = checkedIndex(v, scales_.size(), "ScaleIndex"); }, sc, 0,
           kMaxItems - 1));
    const auto S = &DialvaneGauge::scales_;
    const int* ss = &scaleSel_;
    item(QStringLiteral("ScaleMin"), PropType::Number, S, &Scale::min, ss, sc);
    item(QStringLiteral("ScaleMax"), PropType::Number, S, &Scale::max, ss, sc);
    item(QStringLiteral("ScaleStart"), PropType::Number, S, &Scale::start, ss, sc);
    item(QStringLiteral("ScaleSweep"), PropType::Number, S, &Scale::sweep, ss, sc);
    item(QStringLiteral("ScaleCenterX"), PropType::Number, S, &Scale::centreX, ss, sc);
    item(QStringLiteral("ScaleCenterY"), PropType::Number, S, &Scale::centreY, ss, sc);
    item(QStringLiteral("ScaleRadius"), PropType::Number, S, &Scale::radius, ss, sc);
    item(QStringLiteral("ScaleMajor"), PropType::Integer, S, &Scale::majors, ss, sc);
    item(QStringLiteral("ScaleMinor"), PropType::Integer, S, &Scale::minors, ss, sc);
    item(QStringLiteral("ScaleNumeralStep"), PropType::Integer, S, &Scale::numeralStep, ss, sc);
    item(QStringLiteral("ScaleTickLength"), PropType::Number, S, &Scale::tickLength, ss, sc);
    item(QStringLiteral("ScaleFontSize"), PropType::Number, S, &Scale::fontSize, ss, sc);
    item(QStringLiteral("ScaleColor"), PropType::Color, S, &Scale::color, ss, sc);
    item(QStringLiteral("ScaleArc"), PropType::Boolean, S, &Scale::arc, ss, sc);
    item(QStringLiteral("ScaleNumerals"), PropType::Boolean, S, &Scale::numerals, ss, sc);
    item(QStringLiteral("ScaleShowMax"), PropType::Boolean, S, &Scale::showMax, ss, sc);
    item(QStringLiteral("ScaleVisible"), PropType::Boolean, S, &Scale::visible, ss, sc);
    item(QStringLiteral("ScaleTurns"), PropType::Boolean, S, &Scale::turns, ss, sc);
    item(QStringLiteral("ScaleSubFace"), PropType::Boolean, S, &Scale::subFace, ss, sc);
    item(QStringLiteral("ScaleSubFaceColor"), PropType::Color, S, &Scale::subFaceColor, ss, sc);
    item(QStringLiteral("ScaleLabels"), PropType::Text, S, &Scale::labels, ss, sc);
    item(QStringLiteral("ScaleCaption"), PropType::Text, S, &Scale::caption, ss, sc);
    item(QStringLiteral("ScaleBandFrom"), PropType::Number, S, &Scale::bandFrom, ss, sc);
    item(QStringLiteral("ScaleBandTo"), PropType::Number, S, &Scale::bandTo, ss, sc);
    item(QStringLiteral("ScaleBandColor"), PropType::Color, S, &Scale::bandColor, ss, sc);
    t.add(def("ScaleOffset", 31, PropType::Number,
           [this] { return Variant(scales_[static_cast<size_t>(scaleSel_)].offset); },
           [this](const Variant& v) {
               Scale& s = scales_[static_cast<size_t>(scaleSel_)];
               const double o = v.toDouble();
               if (o == s.offset) return;
               s.offset = o;
               if (s.turns) update(); else faceChanged();
           },
           sc));

    // Needles.
    t.add(def("NeedleCount", kvs::kNoDispId, PropType::Integer,
           [this] { return toVar(static_cast<int>(needles_.size())); },
           [this](const Variant& v) { resizeTo(needles_, v, 1, needleSel_); update(); }, nd, 1, kMaxItems));
    t.add(def("NeedleIndex", 66, PropType::Integer, [this] { return toVar(needleSel_); },
           [this](const Variant& v) { needleSel_ = checkedIndex(v, needles_.size(), "NeedleIndex"); }, nd, 0,
           kMaxItems - 1));
    t.add(def("NeedleValue", 77, PropType::Number,
           [this] { return Variant(needles_[static_cast<size_t>(needleSel_)].value); },
           [this](const Variant& v) { setNeedleValueOf(needleSel_, v.toDouble()); }, nd));
    const auto N = &DialvaneGauge::needles_;
    const int* ns = &needleSel_;
    item(QStringLiteral("NeedleScale"), PropType::Integer, N, &Needle::scale, ns, nd, false);
    auto& style = item(QStringLiteral("NeedleStyle"), PropType::Choice, N, &Needle::style, ns, nd, false);
    style.choices = {QStringLiteral("Lance"), QStringLiteral("Bar"), QStringLiteral("Sweep"), QStringLiteral("Pointer")};
    item(QStringLiteral("NeedleColor"), PropType::Color, N, &Needle::color, ns, nd, false);
    item(QStringLiteral("NeedleLength"), PropType::Number, N, &Needle::length, ns, nd, false);
    item(QStringLiteral("NeedleWidth"), PropType::Number, N, &Needle::width, ns, nd, false);
    item(QStringLiteral("NeedleTail"), PropType::Number, N, &Needle::tail, ns, nd, false);
    item(QStringLiteral("NeedleVisible"), PropType::Boolean, N, &Needle::visible, ns, nd, false);

    // Markers.
    t.add(def("MarkerCount", kvs::kNoDispId, PropType::Integer,
           [this] { return toVar(static_cast<int>(markers_.size())); },
           [this](const Variant& v) { resizeTo(markers_, v, 0, markerSel_); update(); }, mk, 0, kMaxItems));
    t.add(def("MarkerIndex", 52, PropType::Integer, [this] { return toVar(markerSel_); },
           [this](const Variant& v) { markerSel_ = checkedIndex(v, markers_.size(), "MarkerIndex"); }, mk, 0,
           kMaxItems - 1));
    auto marker = [this, &t, &mk](const QString& name, PropType type, auto field, kvs::DispId id = kvs::kNoDispId)
        -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = name;
        d.id = id;
        d.type = type;
        d.page = mk;
        d.get = [this, field] {
            static const Marker none;
            return toVar(markers_.empty() ? none.*field : markers_[static_cast<size_t>(markerSel_)].*field);
        };
        d.set = [this, field](const Variant& v) {
            if (markers_.empty()) refuse(QStringLiteral("MarkerIndex"));
            fromVar(v, markers_[static_cast<size_t>(markerSel_)].*field);
            update();
        };
        return t.add(std::move(d));
    };
    marker(QStringLiteral("MarkerValue"), PropType::Number, &Marker::value, 54);
    marker(QStringLiteral("MarkerScale"), PropType::Integer, &Marker::scale);
    marker(QStringLiteral("MarkerStyle"), PropType::Choice, &Marker::style).choices = {
        QStringLiteral("Triangle"), QStringLiteral("Dot"), QStringLiteral("Bar")};
    marker(QStringLiteral("MarkerColor"), PropType::Color, &Marker::color);
    marker(QStringLiteral("MarkerRadius"), PropType::Number, &Marker::radius);
    marker(QStringLiteral("MarkerSize"), PropType::Number, &Marker::size);
    marker(QStringLiteral("MarkerVisible"), PropType::Boolean, &Marker::visible);

    t.addMethod({QStringLiteral("ShowPropertyPages"), 95, [this](const std::vector<Variant>&) {
                     showPropertyPages();
                     return Variant();
                 }});
}

void DialvaneGauge::faceChanged() {
    face_.invalidate();
    layers_.resize(scales_.size());
    for (auto& l : layers_) l.invalidate();
    update();
}

void DialvaneGauge::dropCaches() { faceChanged(); }

void DialvaneGauge::setNeedleValueOf(int i, double v) {
    Needle& n = needles_[static_cast<size_t>(i)];
    if (n.value == v) return;
    n.value = v;
    update();
    raiseEvent(kChange);
}

// ---- geometry -------------------------------------------------------------

QRectF DialvaneGauge::outerArea() const {
    QRectF outer(rect());
    if (faceShape_ == 0) {
        const double side = std::min(outer.width(), outer.height());
        outer = QRectF(outer.center().x() - side / 2, outer.center().y() - side / 2, side, side);
    }
    return outer;
}

double DialvaneGauge::ringWidth() const {
    const QRectF o = outerArea();
    return std::max(2.0, bezelWidth_ * std::min(o.width(), o.height()));
}

QRectF DialvaneGauge::faceArea() const {
    const double ring = ringWidth();
    return outerArea().adjusted(0.5 + ring, 0.5 + ring, -0.5 - ring, -0.5 - ring);
}

kit::ArcTrack DialvaneGauge::arcOf(int index) const {
    const Scale& s = scales_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(scales_.size()) - 1))];
    const QRectF f = faceArea();
    kit::ArcTrack a;
    a.centre = QPointF(f.left() + s.centreX * f.width(), f.top() + s.centreY * f.height());
    a.radius = s.radius * std::min(f.width(), f.height()) / 2;
    a.start = s.start;
    a.sweep = std::clamp(s.sweep, 1.0, 360.0);
    return a;
}

kit::ScaleMap DialvaneGauge::mapOf(const Scale& s) const {
    kit::ScaleMap m(s.min + s.offset, s.max + s.offset);
    if (s.sweep < 359.999) m.setLimits(-0.02, 1.02);  // pinned at the stops
    return m;
}

double DialvaneGauge::angleOfValue(const Scale& s, double v) const {
    return s.start + std::clamp(s.sweep, 1.0, 360.0) * mapOf(s).fraction(v);
}

double DialvaneGauge::needleAngle(int i) const {
    const Needle& n = needles_.at(static_cast<size_t>(i));
    const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
    return angleOfValue(scales_[static_cast<size_t>(si)], n.value);
}

QPointF DialvaneGauge::needleTip(int i) const {
    const Needle& n = needles_.at(static_cast<size_t>(i));
    const kit::ArcTrack a = arcOf(n.scale);
    return kit::polar(a.centre, n.length * a.radius, needleAngle(i));
}

// ---- painting -------------------------------------------------------------

void DialvaneGauge::paintScale(QPainter& p, const Scale& s, const kit::ArcTrack& a) const {
    const double R = a.radius;
    kit::TickSpec t;
    t.majors = std::max(0, s.majors);
    t.minors = std::max(1, s.minors);
    t.majorLength = std::max(2.5, s.tickLength * R);
    t.minorLength = t.majorLength * 0.55;
    t.majorWidth = std::max(1.0, R * 0.024);
    t.minorWidth = std::max(0.6, R * 0.011);
    t.color = kvs::toQColor(s.color);
    const kit::ScaleMap values(s.min, s.max);
    if (s.bandTo > s.bandFrom && !values.degenerate())
        kit::drawBand(p, a, values.fraction(s.bandFrom), values.fraction(s.bandTo), R - t.majorLength * 0.6, R,
                      kvs::toQColor(s.bandColor));
    if (s.arc) kit::drawArc(p, a, t.color, std::max(0.8, t.majorWidth * 0.6));
    kit::drawTicks(p, a, t);
    if (!s.numerals || t.majors == 0) return;
    QStringList texts;
    if (!s.labels.isEmpty()) {
        const QStringList labels = s.labels.split(QLatin1Char(','));
        for (int i = 0; i <= t.majors; ++i) texts << (i < labels.size() ? labels[i].trimmed() : QString());
    } else {
        texts = kit::numeralTexts(values, t.majors, s.numeralStep);
        if (a.fullCircle() && s.showMax) texts[0] = kit::numeralText(s.max);
    }
    const QFont f = kit::faceFont(std::max(6.0, s.fontSize * R), R < 40);
    kit::drawNumerals(p, a, R - t.majorLength - std::max(1.0, R * 0.04), t.majors, texts, f, t.color);
}

void DialvaneGauge::paintFace(QPainter& p) const {
    const QRectF r(rect());
    p.fillRect(r, kvs::toQColor(backColor_));
    const QRectF face = faceArea();
    kit::drawBezel(p, outerArea(),
                   faceShape_ == 0 ? kit::FaceShape::Round : kit::FaceShape::Rect, kvs::toQColor(bezelColor_),
                   kvs::toQColor(faceColor_), ringWidth());
    const QFont capFont = kit::faceFont(std::max(7.0, captionSize_ * std::min(face.width(), face.height())), true);
    for (size_t i = 0; i < scales_.size(); ++i) {
        const Scale& s = scales_[i];
        if (!s.visible) continue;
        const kit::ArcTrack a = arcOf(static_cast<int>(i));
        if (s.subFace) kit::drawSubFace(p, a.centre, a.radius * 1.05, kvs::toQColor(s.subFaceColor),
                                        kvs::toQColor(bezelColor_));
        if (!s.turns) paintScale(p, s, a);
        if (!s.caption.isEmpty())
            kit::drawText(p, a.centre + QPointF(0, a.radius * 0.7), s.caption,
                          kit::faceFont(std::max(7.0, a.radius * 0.16), true), kvs::toQColor(captionColor_));
    }
    const QColor cc = kvs::toQColor(captionColor_);
    kit::drawText(p, QPointF(face.left() + captionX_ * face.width(), face.top() + captionY_ * face.height()), caption_,
                  capFont, cc);
    kit::drawText(p, QPointF(face.left() + unitsX_ * face.width(), face.top() + unitsY_ * face.height()), units_,
                  kit::faceFont(std::max(6.5, unitsSize_ * std::min(face.width(), face.height()))), cc);
}

void DialvaneGauge::paintTurningScale(QPainter& p, int index, qreal dpr) {
    const Scale& s = scales_[static_cast<size_t>(index)];
    const kit::ArcTrack a = arcOf(index);
    const double half = std::ceil(a.radius + 4);
    const QSize box(static_cast<int>(2 * half), static_cast<int>(2 * half));
    const QPixmap& layer = layers_[static_cast<size_t>(index)].get(box, dpr, [&](QPainter& lp) {
        kit::ArcTrack local = a;
        local.centre = QPointF(half, half);
        paintScale(lp, s, local);
    });
    const double range = s.max - s.min;
    const double turn = range != 0 ? std::clamp(s.sweep, 1.0, 360.0) * s.offset / range : 0.0;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(a.centre);
    p.rotate(-turn);
    p.drawPixmap(QRectF(-half, -half, 2 * half, 2 * half), layer, QRectF(QPointF(0, 0), layer.size()));
    p.restore();
}

void DialvaneGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = kit::effectiveDpr(p);
    p.drawPixmap(QPointF(0, 0), face_.get(size(), dpr, [this](QPainter& fp) { paintFace(fp); }));
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(faceArea().adjusted(-1, -1, 1, 1));
    layers_.resize(scales_.size());
    for (size_t i = 0; i < scales_.size(); ++i)
        if (scales_[i].turns && scales_[i].visible) paintTurningScale(p, static_cast<int>(i), dpr);

    for (const Marker& m : markers_) {
        if (!m.visible) continue;
        const int si = std::clamp(m.scale, 0, static_cast<int>(scales_.size()) - 1);
        const kit::ArcTrack a = arcOf(si);
        kit::drawMarker(p, a.centre, m.radius * a.radius, angleOfValue(scales_[static_cast<size_t>(si)], m.value),
                        std::max(3.0, m.size * a.radius), static_cast<kit::MarkerShape>(std::clamp(m.style, 0, 2)),
                        kvs::toQColor(m.color));
    }
    std::vector<bool> hub(scales_.size(), false);
    for (int i = 0; i < needleCount(); ++i) {
        const Needle& n = needles_[static_cast<size_t>(i)];
        if (!n.visible) continue;
        const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
        const kit::ArcTrack a = arcOf(si);
        kit::NeedleSpec spec;
        spec.shape = static_cast<kit::NeedleShape>(std::clamp(n.style, 0, 3));
        spec.length = n.length * a.radius;
        spec.tail = n.tail * a.radius;
        spec.width = std::max(1.2, n.width * a.radius);
        spec.color = kvs::toQColor(n.color);
        const Scale& s = scales_[static_cast<size_t>(si)];
        spec.shadowColor = kit::mix(kvs::toQColor(s.subFace ? s.subFaceColor : faceColor_), Qt::black, 0.22);
        kit::drawNeedle(p, a.centre, needleAngle(i), spec);
        if (spec.shape != kit::NeedleShape::Pointer) hub[static_cast<size_t>(si)] = true;
    }
    for (size_t i = 0; i < scales_.size(); ++i) {
        if (!hub[i]) continue;
        const kit::ArcTrack a = arcOf(static_cast<int>(i));
        kit::drawHub(p, a.centre, std::max(2.5, hubSize_ * a.radius), kvs::toQColor(hubColor_));
    }
}

// ---- mouse ----------------------------------------------------------------

int DialvaneGauge::needleAt(QPointF pos) const {
    int best = -1;
    double bestDist = 1e9;
    for (int i = needleCount() - 1; i >= 0; --i) {
        const Needle& n = needles_[static_cast<size_t>(i)];
        if (!n.visible) continue;
        const kit::ArcTrack a = arcOf(n.scale);
        const double d = kit::distanceToSegment(pos, a.centre, needleTip(i));
        const double reach = std::max(6.0, n.width * a.radius);
        if (d <= reach && d < bestDist - 0.5) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

double DialvaneGauge::valueAtPoint(int i, QPointF pos) const {
    const Needle& n = needles_[static_cast<size_t>(i)];
    const int si = std::clamp(n.scale, 0, static_cast<int>(scales_.size()) - 1);
    const Scale& s = scales_[static_cast<size_t>(si)];
    const kit::ArcTrack a = arcOf(si);
    const double v = mapOf(s).value(a.fractionAt(pos));
    // A full circle reads values of one turn, whatever the offset.
    const double range = s.max - s.min;
    if (!a.fullCircle() || !(range > 0)) return v;
    return s.min + std::fmod(std::fmod(v - s.min, range) + range, range);
}

void DialvaneGauge::mousePressEvent(QMouseEvent* e) {
    Instrument::mousePressEvent(e);
    if (!mouseTurn_ || e->button() != Qt::LeftButton) return;
    const int i = needleAt(e->position());
    if (i < 0) return;
    dragging_ = i;
    needleSel_ = i;
}

void DialvaneGauge::mouseMoveEvent(QMouseEvent* e) {
    Instrument::mouseMoveEvent(e);
    if (dragging_ < 0 || dragging_ >= needleCount()) return;
    needleSel_ = dragging_;
    const double v = valueAtPoint(dragging_, e->position());
    if (v == needleValue(dragging_)) return;
    setNeedleValueOf(dragging_, v);
    needleSel_ = dragging_;
    raiseEvent(kTurn);
}

void DialvaneGauge::mouseReleaseEvent(QMouseEvent* e) {
    Instrument::mouseReleaseEvent(e);
    dragging_ = -1;
}

}  // namespace instruments
