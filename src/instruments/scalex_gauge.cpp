#include "instruments/scalex_gauge.h"

#include "instruments/kit/box_polygon.h"
#include "platform/errors.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

namespace {

constexpr kvs::DispId kChange = 1;
constexpr kvs::DispId kSlide = 2;
constexpr int kMaxItems = 16;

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

[[noreturn]] void refuse(const QString& what) { kvs::raise(kvs::ErrorCode::InvalidPropertyValue, what); }

template <class T> void resizeTo(std::vector<T>& vec, const Variant& v, int minimum, int& sel) {
    const int n = v.toInteger();
    if (n < minimum || n > kMaxItems) refuse(QStringLiteral("count"));
    vec.resize(static_cast<size_t>(n));
    sel = std::clamp(sel, 0, std::max(0, n - 1));
}

}  // namespace

ScalexGauge::ScalexGauge(QWidget* parent) : Instrument(parent) {
    scales_.resize(1);
    pointers_.resize(1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildTable();
}

void ScalexGauge::buildTable() {
    auto& t = table_;
    // A gauge-wide property of the static face.
    auto prop = [this, &t](const char* name, PropType type, auto& member, const QString& page,
                           kvs::DispId id = kvs::kNoDispId) -> kvs::PropertyDef& {
        auto* m = &member;
        kvs::PropertyDef d;
        d.name = QString::fromLatin1(name);
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = [m] { return toVar(*m); };
        d.set = [this, m](const Variant& v) { fromVar(v, *m); faceChanged(); };
        return t.add(std::move(d));
    };
    // A property of the selected item of a set; `face`: part of the static face.
    auto item = [this, &t](const char* name, PropType type, auto vec, auto field, const int* sel, const QString& page,
                           bool face, kvs::DispId id = kvs::kNoDispId) -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = QString::fromLatin1(name);
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = [this, vec, field, sel] {
            auto& v = this->*vec;
            using Item = typename std::remove_reference_t<decltype(v)>::value_type;
            static const Item none;
            return toVar(v.empty() ? none.*field : v[static_cast<size_t>(*sel)].*field);
        };
        d.set = [this, vec, field, sel, face](const Variant& value) {
            auto& v = this->*vec;
            if (v.empty()) refuse(QStringLiteral("no item selected"));
            fromVar(value, v[static_cast<size_t>(*sel)].*field);
            if (face) faceChanged(); else update();
        };
        return t.add(std::move(d));
    };
    // The count of a set and its selector.
    auto set = [this, &t](const char* count, const char* index, auto vec, int* sel, int minimum, const QString& page,
                          kvs::DispId indexId = kvs::kNoDispId) {
        kvs::PropertyDef c;
        c.name = QString::fromLatin1(count);
        c.type = PropType::Integer;
        c.page = page;
        c.min = minimum;
        c.max = kMaxItems;
        c.get = [this, vec] { return toVar(static_cast<int>((this->*vec).size())); };
        c.set = [this, vec, sel, minimum](const Variant& v) { resizeTo(this->*vec, v, minimum, *sel); faceChanged(); };
        t.add(std::move(c));
        kvs::PropertyDef s;
        s.name = QString::fromLatin1(index);
        s.id = indexId;
        s.type = PropType::Integer;
        s.page = page;
        s.min = 0;
        s.max = kMaxItems - 1;
        s.get = [sel] { return toVar(*sel); };
        s.set = [this, vec, sel, index](const Variant& v) {
            const int i = v.toInteger();
            if (i < 0 || static_cast<size_t>(i) >= (this->*vec).size()) refuse(QString::fromLatin1(index));
            *sel = i;
        };
        t.add(std::move(s));
    };

    const QString gen = QStringLiteral("General"), sc = QStringLiteral("Scales"), pt = QStringLiteral("Pointers"),
                  bd = QStringLiteral("Bands"), tx = QStringLiteral("Texts"), col = QStringLiteral("Colors");

    {
        kvs::PropertyDef v;
        v.name = QStringLiteral("Value");
        v.id = kvs::dispid::Value;
        v.get = [this] { return Variant(pointers_[static_cast<size_t>(pointerSel_)].value); };
        v.set = [this](const Variant& x) { setPointerValueOf(pointerSel_, x.toDouble()); };
        v.onPages = false;
        t.add(std::move(v));
    }
    prop("Caption", PropType::Text, caption_, gen, kvs::dispid::Caption);
    prop("Orientation", PropType::Choice, orientation_, gen).choices = {QStringLiteral("Horizontal"),
                                                                        QStringLiteral("Vertical")};
    prop("CaptionX", PropType::Number, captionX_, gen);
    prop("CaptionY", PropType::Number, captionY_, gen);
    prop("CaptionSize", PropType::Number, captionSize_, gen);
    prop("BezelWidth", PropType::Number, bezelWidth_, gen);
    prop("FaceColor", PropType::Color, faceColor_, col);
    prop("BezelColor", PropType::Color, bezelColor_, col);
    prop("BackColor", PropType::Color, backColor_, col);
    prop("CaptionColor", PropType::Color, captionColor_, col);

    // Scales.
    const auto S = &ScalexGauge::scales_;
    const int* ss = &scaleSel_;
    set("ScaleCount", "ScaleIndex", S, &scaleSel_, 1, sc);
    item("ValueMin", PropType::Number, S, &Scale::min, ss, sc, true, 57);
    item("ValueMax", PropType::Number, S, &Scale::max, ss, sc, true, 56);
    item("ScaleFrom", PropType::Number, S, &Scale::from, ss, sc, true);
    item("ScaleTo", PropType::Number, S, &Scale::to, ss, sc, true);
    item("ScalePosition", PropType::Number, S, &Scale::position, ss, sc, true);
    item("ScaleFlip", PropType::Boolean, S, &Scale::flip, ss, sc, true);
    item("ScaleStep", PropType::Number, S, &Scale::step, ss, sc, true);
    item("ScaleMinor", PropType::Integer, S, &Scale::minors, ss, sc, true);
    item("ScaleNumeralStep", PropType::Integer, S, &Scale::numeralStep, ss, sc, true);
    item("ScaleTickLength", PropType::Number, S, &Scale::tickLength, ss, sc, true);
    item("ScaleFontSize", PropType::Number, S, &Scale::fontSize, ss, sc, true);
    item("ScaleColor", PropType::Color, S, &Scale::color, ss, sc, true);
    item("ScaleLine", PropType::Boolean, S, &Scale::line, ss, sc, true);
    item("ScaleNumerals", PropType::Boolean, S, &Scale::numerals, ss, sc, true);
    item("ScaleVisible", PropType::Boolean, S, &Scale::visible, ss, sc, true);

    // Pointers.
    const auto P = &ScalexGauge::pointers_;
    const int* ps = &pointerSel_;
    set("PointerCount", "PointerIndex", P, &pointerSel_, 1, pt, 38);
    {
        kvs::PropertyDef v;
        v.name = QStringLiteral("PointerValue");
        v.id = 51;
        v.page = pt;
        v.get = [this] { return Variant(pointers_[static_cast<size_t>(pointerSel_)].value); };
        v.set = [this](const Variant& x) { setPointerValueOf(pointerSel_, x.toDouble()); };
        t.add(std::move(v));
        kvs::PropertyDef lo;
        lo.name = QStringLiteral("RangeLow");
        lo.id = 47;
        lo.page = pt;
        lo.get = [this] { return Variant(pointers_[static_cast<size_t>(pointerSel_)].low); };
        lo.set = [this](const Variant& x) {
            const Pointer& p = pointers_[static_cast<size_t>(pointerSel_)];
            setRangeOf(pointerSel_, x.toDouble(), p.high);
        };
        t.add(std::move(lo));
        kvs::PropertyDef hi;
        hi.name = QStringLiteral("RangeHigh");
        hi.id = 48;
        hi.page = pt;
        hi.get = [this] { return Variant(pointers_[static_cast<size_t>(pointerSel_)].high); };
        hi.set = [this](const Variant& x) {
            const Pointer& p = pointers_[static_cast<size_t>(pointerSel_)];
            setRangeOf(pointerSel_, p.low, x.toDouble());
        };
        t.add(std::move(hi));
    }
    item("PointerScale", PropType::Integer, P, &Pointer::scale, ps, pt, false);
    item("PointerStyle", PropType::Choice, P, &Pointer::style, ps, pt, false).choices = {
        QStringLiteral("Needle"), QStringLiteral("Bar"), QStringLiteral("Triangle"), QStringLiteral("Shape"),
        QStringLiteral("Range")};
    item("PointerColor", PropType::Color, P, &Pointer::color, ps, pt, false);
    item("PointerPosition", PropType::Number, P, &Pointer::position, ps, pt, false);
    item("PointerSize", PropType::Number, P, &Pointer::size, ps, pt, false);
    item("PointerWidth", PropType::Number, P, &Pointer::width, ps, pt, false);
    {
        kvs::PropertyDef s;
        s.name = QStringLiteral("PointerShape");
        s.type = PropType::Text;
        s.page = pt;
        s.get = [this] { return Variant(pointers_[static_cast<size_t>(pointerSel_)].shape); };
        s.set = [this](const Variant& x) {
            Pointer& p = pointers_[static_cast<size_t>(pointerSel_)];
            const QString text = x.toString();
            std::optional<QPolygonF> box;
            if (!text.trimmed().isEmpty()) {
                box = kit::parseBoxPoints(text);
                if (!box || box->size() < 3) refuse(QStringLiteral("PointerShape"));
            }
            p.shape = text;
            p.box = box;
            update();
        };
        t.add(std::move(s));
    }
    item("PointerAnchor", PropType::Number, P, &Pointer::anchor, ps, pt, false).max = 1000;
    item("PointerMirror", PropType::Boolean, P, &Pointer::mirror, ps, pt, false);
    item("PointerDrag", PropType::Boolean, P, &Pointer::drag, ps, pt, false);
    item("PointerVisible", PropType::Boolean, P, &Pointer::visible, ps, pt, false);

    // Bands.
    const auto B = &ScalexGauge::bands_;
    const int* bs = &bandSel_;
    set("BandCount", "BandIndex", B, &bandSel_, 0, bd, 3);
    item("BandStart", PropType::Number, B, &Band::start, bs, bd, false);
    {
        kvs::PropertyDef v;
        v.name = QStringLiteral("BandValue");
        v.id = 11;
        v.page = bd;
        v.get = [this] { return Variant(bands_.empty() ? 0.0 : bands_[static_cast<size_t>(bandSel_)].value); };
        v.set = [this](const Variant& x) {
            if (bands_.empty()) refuse(QStringLiteral("BandIndex"));
            setBandValueOf(bandSel_, x.toDouble());
        };
        t.add(std::move(v));
    }
    item("BandScale", PropType::Integer, B, &Band::scale, bs, bd, true);
    item("BandStyle", PropType::Choice, B, &Band::style, bs, bd, true).choices = {QStringLiteral("Strip"),
                                                                                 QStringLiteral("Column")};
    item("BandColor", PropType::Color, B, &Band::color, bs, bd, true);
    item("BandPosition", PropType::Number, B, &Band::position, bs, bd, true);
    item("BandSize", PropType::Number, B, &Band::size, bs, bd, true);
    item("BandVisible", PropType::Boolean, B, &Band::visible, bs, bd, true);

    // Texts.
    const auto T = &ScalexGauge::texts_;
    const int* ts = &textSel_;
    set("TextCount", "TextIndex", T, &textSel_, 0, tx);
    item("Text", PropType::Text, T, &Text::text, ts, tx, true);
    item("TextX", PropType::Number, T, &Text::x, ts, tx, true);
    item("TextY", PropType::Number, T, &Text::y, ts, tx, true);
    item("TextSize", PropType::Number, T, &Text::size, ts, tx, true);
    item("TextColor", PropType::Color, T, &Text::color, ts, tx, true);
    item("TextPointer", PropType::Integer, T, &Text::pointer, ts, tx, true).min = -1;
    item("TextDecimals", PropType::Integer, T, &Text::decimals, ts, tx, true).min = 0;

    t.addMethod({QStringLiteral("ShowPropertyPages"), 89, [this](const std::vector<Variant>&) {
                     showPropertyPages();
                     return Variant();
                 }});
}

void ScalexGauge::faceChanged() {
    face_.invalidate();
    update();
}

void ScalexGauge::dropCaches() { faceChanged(); }

// ---- values -------------------------------------------------------------------

ScalexGauge::Scale& ScalexGauge::scaleOf(int i) {
    return scales_[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(scales_.size()) - 1))];
}
const ScalexGauge::Scale& ScalexGauge::scaleOf(int i) const {
    return scales_[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(scales_.size()) - 1))];
}

// A value held within its scale, as the pointer's stops would hold it.
double ScalexGauge::held(int scale, double v) const {
    const Scale& s = scaleOf(scale);
    return std::clamp(v, std::min(s.min, s.max), std::max(s.min, s.max));
}

bool ScalexGauge::setPointerValueOf(int i, double v) {
    if (!std::isfinite(v)) return false;  // no real value: the pointer stays
    Pointer& p = pointers_[static_cast<size_t>(i)];
    if (p.style == Range) {
        const double span = p.high - p.low;
        const double low = held(p.scale, std::min(v, std::max(scaleOf(p.scale).min, scaleOf(p.scale).max) - span));
        return setRangeOf(i, low, low + span);
    }
    v = held(p.scale, v);
    if (p.value == v) return false;
    p.value = v;
    update();
    raiseEvent(kChange);
    return true;
}

// A range's ends, each held within the scale, the low end never above the high end.
bool ScalexGauge::setRangeOf(int i, double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high)) return false;
    Pointer& p = pointers_[static_cast<size_t>(i)];
    high = held(p.scale, high);
    low = std::min(held(p.scale, low), high);
    if (p.low == low && p.high == high) return false;
    p.low = low;
    p.high = high;
    if (p.style == Range) p.value = low;
    update();
    raiseEvent(kChange);
    return true;
}

void ScalexGauge::setBandValueOf(int i, double v) {
    if (!std::isfinite(v)) return;
    Band& b = bands_[static_cast<size_t>(i)];
    v = held(b.scale, v);
    if (b.value == v) return;
    b.value = v;
    update();
}

// ---- geometry -----------------------------------------------------------------

QRectF ScalexGauge::faceArea() const {
    const QRectF r(rect());
    const double ring = std::max(1.0, bezelWidth_ * std::min(r.width(), r.height()));
    return r.adjusted(ring, ring, -ring, -ring);
}

double ScalexGauge::unit() const {
    const QRectF f = faceArea();
    return std::max(1.0, std::min(f.width(), f.height()));
}

double ScalexGauge::across(double fraction) const {
    const QRectF f = faceArea();
    return vertical() ? f.left() + fraction * f.width() : f.top() + fraction * f.height();
}

double ScalexGauge::alongOf(int scale, double value) const {
    const Scale& s = scaleOf(scale);
    const QRectF f = faceArea();
    const double range = s.max - s.min;
    const double frac = range == 0 ? 0 : std::clamp((value - s.min) / range, 0.0, 1.0);
    const double t = s.from + (s.to - s.from) * frac;
    return vertical() ? f.bottom() - t * f.height() : f.left() + t * f.width();
}

double ScalexGauge::valueAt(int scale, double along) const {
    const Scale& s = scaleOf(scale);
    const QRectF f = faceArea();
    const double t = vertical() ? (f.bottom() - along) / f.height() : (along - f.left()) / f.width();
    const double span = s.to - s.from;
    if (span == 0) return s.min;
    return s.min + (t - s.from) / span * (s.max - s.min);
}

QPointF ScalexGauge::pointAt(int scale, double value, double acrossFraction) const {
    const double a = alongOf(scale, value), c = across(acrossFraction);
    return vertical() ? QPointF(c, a) : QPointF(a, c);
}

QPainterPath ScalexGauge::pointerPath(int i) const {
    const Pointer& p = pointer(i);
    QPainterPath path;
    if (!p.visible) return path;
    const double u = unit();
    const double c = across(p.position);
    const double half = std::max(1.0, p.size * u / 2);
    const double w = std::max(1.0, p.width * u);
    // Builds the outline in (along, across) coordinates and turns it for the orientation.
    auto toWidget = [this](double a, double x) { return vertical() ? QPointF(x, a) : QPointF(a, x); };
    QPolygonF poly;
    switch (p.style) {
    case Needle: {
        const double a = alongOf(p.scale, p.value);
        poly << toWidget(a - w / 2, c - half) << toWidget(a + w / 2, c - half) << toWidget(a + w / 2, c + half)
             << toWidget(a - w / 2, c + half);
        break;
    }
    case Bar: {
        const Scale& s = scaleOf(p.scale);
        const double a0 = alongOf(p.scale, std::clamp(0.0, std::min(s.min, s.max), std::max(s.min, s.max)));
        const double a1 = alongOf(p.scale, p.value);
        poly << toWidget(a0, c - half) << toWidget(a1, c - half) << toWidget(a1, c + half) << toWidget(a0, c + half);
        break;
    }
    case Triangle: {
        const double a = alongOf(p.scale, p.value);
        const double tip = p.mirror ? c + half : c - half, back = p.mirror ? c - half : c + half;
        poly << toWidget(a, tip) << toWidget(a + w / 2, back) << toWidget(a - w / 2, back);
        break;
    }
    case Shape: {
        if (!p.box) {
            poly << toWidget(alongOf(p.scale, p.value), c - half) << toWidget(alongOf(p.scale, p.value), c + half);
            break;
        }
        const double a = alongOf(p.scale, p.value);
        // Box x runs toward higher values, so a flipped shape (and the upward
        // vertical axis) maps it through the sign of the along direction.
        const double dir = vertical() ? -1.0 : 1.0;
        for (const QPointF& b : *p.box) {
            const double bx = p.mirror ? 1000.0 - b.x() : b.x();
            const double anchor = p.mirror ? 1000.0 - p.anchor : p.anchor;
            poly << toWidget(a + dir * (bx - anchor) / 1000.0 * w, c - half + b.y() / 1000.0 * 2 * half);
        }
        break;
    }
    case Range: {
        const double a0 = alongOf(p.scale, p.low), a1 = alongOf(p.scale, p.high);
        poly << toWidget(a0, c - half) << toWidget(a1, c - half) << toWidget(a1, c + half) << toWidget(a0, c + half);
        break;
    }
    default:
        break;
    }
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// ---- mouse --------------------------------------------------------------------

// The draggable pointer under the mouse: the topmost one whose outline holds
// the point, else the topmost within a few pixels of it.
std::pair<int, ScalexGauge::Grip> ScalexGauge::gripAt(QPointF pos) const {
    constexpr double kReach = 4;
    int hit = -1;
    for (int pass = 0; pass < 2 && hit < 0; ++pass) {
        for (int i = pointerCount() - 1; i >= 0 && hit < 0; --i) {
            const Pointer& p = pointer(i);
            if (!p.drag || !p.visible) continue;
            const QPainterPath path = pointerPath(i);
            const QRectF r = path.boundingRect().adjusted(-kReach, -kReach, kReach, kReach);
            if (pass == 0 ? path.contains(pos) : r.contains(pos)) hit = i;
        }
    }
    if (hit >= 0) {
        const int i = hit;
        const Pointer& p = pointer(i);
        if (p.style != Range) return {i, Grip::Value};
        const double along = vertical() ? pos.y() : pos.x();
        const double a0 = alongOf(p.scale, p.low), a1 = alongOf(p.scale, p.high);
        const double ends = std::min(kReach + 2, std::abs(a1 - a0) / 3);
        if (std::abs(along - a0) <= ends) return {i, Grip::Low};
        if (std::abs(along - a1) <= ends) return {i, Grip::High};
        return {i, Grip::Body};
    }
    return {-1, Grip::None};
}

void ScalexGauge::mousePressEvent(QMouseEvent* e) {
    Instrument::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const auto [i, grip] = gripAt(e->position());
    if (i < 0) return;
    dragging_ = i;
    grip_ = grip;
    pointerSel_ = i;
    const Pointer& p = pointer(i);
    const double atMouse = valueAt(p.scale, vertical() ? e->position().y() : e->position().x());
    const double gripped = grip == Grip::High ? p.high : grip == Grip::Value ? p.value : p.low;
    grabOffset_ = atMouse - gripped;
}

void ScalexGauge::mouseMoveEvent(QMouseEvent* e) {
    Instrument::mouseMoveEvent(e);
    if (dragging_ < 0 || dragging_ >= pointerCount()) return;
    const int i = dragging_;
    pointerSel_ = i;
    const Pointer& p = pointer(i);
    const double v = valueAt(p.scale, vertical() ? e->position().y() : e->position().x()) - grabOffset_;
    bool moved = false;
    switch (grip_) {
    case Grip::Value: moved = setPointerValueOf(i, v); break;
    case Grip::Low: moved = setRangeOf(i, std::min(v, p.high), p.high); break;
    case Grip::High: moved = setRangeOf(i, p.low, std::max(v, p.low)); break;
    case Grip::Body: moved = setPointerValueOf(i, v); break;
    case Grip::None: break;
    }
    if (!moved) return;
    pointerSel_ = i;
    raiseEvent(kSlide);
}

void ScalexGauge::mouseReleaseEvent(QMouseEvent* e) {
    Instrument::mouseReleaseEvent(e);
    dragging_ = -1;
    grip_ = Grip::None;
}

}  // namespace instruments
