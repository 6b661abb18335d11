/*
 * Draws odometer digit drums and animates the value they show. drumPositions turns a value into
 * wheel positions, and drumWheelRects lays the wheels on device pixels. drumWindowRows turns
 * positions into strip rows, and drawDrumWheels cuts each wheel's window out of a cached
 * eleven-digit strip. A DrumRoll eases its shown value towards its target while it is joined to
 * one shared FrameClock, which calls frame() on every rolling instance until its duration has
 * passed.
 */
#include "instruments/kit/digit_drums.h"

#include "instruments/kit/pixels.h"
#include "platform/clock.h"
#include "platform/picture_cache.h"

#include <QHashFunctions>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {

// At 18 wheels the range 10^18 still fits the long long that holds the whole part in
// drumPositions.
constexpr int kMaxWheels = 18;

// Eleven digits, 0 to 9 and 0 again, one wheel height apart, on the wheel's face.
void paintStrip(QPainter& p, QSizeF size, const DrumColors& colors, const QFont& font, double digitScale) {
    // The strip has one extra 0 at the bottom, so a wheel at 9.x shows 9 rolling into 0 without
    // wrapping. Its height is eleven wheel heights, so pitch is one wheel height.
    const double pitch = size.height() / 11;
    p.fillRect(QRectF(QPointF(0, 0), size), colors.face);
    QFont f = font;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pitch * digitScale))));
    p.setFont(f);
    p.setPen(colors.digit);
    const QRectF area = kvs::paintedArea(p);
    for (int i = 0; i <= 10; ++i) {
        const QRectF cell(0, i * pitch, size.width(), pitch);
        // Cells outside the area kvs::paintedArea reports are not drawn.
        if (cell.intersects(area)) p.drawText(cell, Qt::AlignCenter, QString::number(i % 10));
    }
}

// Darkens a wheel towards its upper and lower edges, as a cylinder turns away.
void paintShade(QPainter& p, QSizeF size) {
    // The gradient is darkest at both edges and slightly light just above and below the middle.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0, 0, 0, 170));
    g.setColorAt(0.22, QColor(0, 0, 0, 40));
    g.setColorAt(0.45, QColor(255, 255, 255, 22));
    g.setColorAt(0.55, QColor(255, 255, 255, 10));
    g.setColorAt(0.78, QColor(0, 0, 0, 40));
    g.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(QRectF(QPointF(0, 0), size), g);
}

}  // namespace

DrumColors DrumStyle::colorsOf(int wheel) const {
    // A perWheel entry wins for its index. Otherwise the last `decimals` wheels take the fraction
    // colours: with 6 wheels and 1 decimal, only wheel 5 does.
    if (wheel >= 0 && wheel < static_cast<int>(perWheel.size())) return perWheel[static_cast<size_t>(wheel)];
    return wheel >= wheels - decimals ? fraction : whole;
}

std::vector<double> drumPositions(double value, int wheels, int decimals) {
    wheels = std::clamp(wheels, 1, kMaxWheels);
    decimals = std::clamp(decimals, 0, wheels);
    std::vector<double> out(static_cast<size_t>(wheels), 0.0);
    // NaN or infinity shows all zeros.
    if (!std::isfinite(value)) return out;
    const double range = std::pow(10.0, wheels);
    // Scaling by 10^decimals makes the shown decimals whole digits, and fmod wraps the value into
    // the wheels' range. Example: 12.34 on 4 wheels with 1 decimal gives u 123.4, and positions 0,
    // 1, 2, 3.4.
    double u = std::fmod(value * std::pow(10.0, decimals), range);
    // fmod keeps the sign, so -1 on three wheels becomes 999.
    if (u < 0) u += range;
    // A value a rounding step off a whole number shows that number, not a sliver of roll.
    if (std::abs(u - std::round(u)) < 1e-7) u = std::round(u);
    // Rounding can reach the range itself (999.99999999 on three wheels becomes 1000), which wraps
    // to 0.
    if (u >= range) u -= range;
    auto whole = static_cast<long long>(std::floor(u));
    double roll = u - static_cast<double>(whole);  // how far the lowest wheel has turned on
    for (int i = wheels - 1; i >= 0; --i) {
        const int digit = static_cast<int>(whole % 10);
        whole /= 10;
        out[static_cast<size_t>(i)] = digit + roll;
        // The wheel above rolls only while this one passes from 9 to 0.
        if (digit != 9) roll = 0;
    }
    return out;
}

// n wheels and n - 1 gaps fill the inner width, so pitch = width / (n - gap). Example: an inner
// width of 590 with 6 wheels and a gap of 0.1 gives a pitch of 100, wheels 90 wide and gaps 10
// wide.
std::vector<QRectF> drumWheelRects(const QRectF& r, const DrumStyle& s, qreal dpr) {
    std::vector<QRectF> out;
    const int n = std::clamp(s.wheels, 1, kMaxWheels);
    if (r.isEmpty()) return out;
    // The border is at least one pixel, even on a very low row.
    const double border = std::max(1.0, r.height() * s.border);
    const QRectF inner = r.adjusted(border, border, -border, -border);
    const double pitch = inner.width() / (n - s.gap);
    const double w = pitch * (1 - s.gap);
    // Edges sit on whole device pixels, so each strip slice maps onto whole device rows.
    auto snap = [dpr](double v) { return std::round(v * dpr) / dpr; };
    for (int i = 0; i < n; ++i) {
        const double left = snap(inner.left() + i * pitch), right = snap(inner.left() + i * pitch + w);
        out.emplace_back(QPointF(left, snap(inner.top())), QPointF(right, snap(inner.bottom())));
    }
    return out;
}

void drawDrumFrame(QPainter& p, const QRectF& r, const DrumStyle& s) {
    if (!r.isEmpty()) p.fillRect(r, s.frame);
}

std::vector<int> drumWindowRows(const QRectF& r, const std::vector<double>& positions, const DrumStyle& s, qreal dpr) {
    std::vector<int> rows;
    const std::vector<QRectF> wheels = drumWheelRects(r, s, dpr);
    // Only as many rows as there are both wheels and positions.
    for (size_t i = 0; i < wheels.size() && i < positions.size(); ++i)
        rows.push_back(static_cast<int>(std::lround(std::clamp(positions[i], 0.0, 10.0) * wheels[i].height() * dpr)));
    return rows;
}

void drawDrumWheels(QPainter& p, const QRectF& r, const std::vector<double>& positions, const DrumStyle& s,
                    const QRect& only) {
    if (r.isEmpty()) return;
    const qreal dpr = effectiveDpr(p);
    const std::vector<QRectF> wheels = drumWheelRects(r, s, dpr);
    const std::vector<int> rows = drumWindowRows(r, positions, s, dpr);
    // Hashes the font and scale that every strip depends on. The colours are added per key, so
    // differently coloured wheels get separate cached strips.
    const size_t look = qHashMulti(0, s.font.family(), static_cast<int>(s.font.weight()), s.font.italic(), s.digitScale);
    // Neighbouring wheels mostly share their strip and shade: looked up once for a run of them.
    struct Last {
        QRgb face = 0, digit = 0;
        QSizeF size;
        QPixmap strip, shade;
    } last;
    for (size_t i = 0; i < wheels.size() && i < rows.size(); ++i) {
        const QRectF& w = wheels[i];
        // Empty wheels, and wheels outside a given `only`, are skipped.
        if (w.isEmpty() || (!only.isEmpty() && !w.intersects(only))) continue;
        const DrumColors colors = s.colorsOf(static_cast<int>(i));
        // The strip is fetched again only when the size or colours differ from the previous
        // wheel's.
        if (last.strip.isNull() || last.size != w.size() || last.face != colors.face.rgba() ||
            last.digit != colors.digit.rgba()) {
            const QString key =
                QStringLiteral("drum|") + QString::number(qHashMulti(look, colors.face.rgba(), colors.digit.rgba()), 36);
            last.strip = kvs::PictureCache::shared().get(key, QSizeF(w.width(), w.height() * 11), dpr,
                                                         [&](QPainter& sp, QSizeF size) {
                                                             paintStrip(sp, size, colors, s.font, s.digitScale);
                                                         });
            // The shade depends only on size, so a colour change alone keeps it.
            if (s.shading && last.size != w.size())
                last.shade = kvs::PictureCache::shared().get(QStringLiteral("drum-shade"), w.size(), dpr, paintShade);
            last.face = colors.face.rgba();
            last.digit = colors.digit.rgba();
            last.size = w.size();
        }
        // The window shows one wheel height of the strip, from the wheel's position down.
        const QRectF source(0, rows[i], std::round(w.width() * dpr), std::round(w.height() * dpr));
        p.drawPixmap(w, last.strip, source);
        if (s.shading) p.drawPixmap(w.topLeft(), last.shade);
    }
}

void drawDrums(QPainter& p, const QRectF& r, const std::vector<double>& positions, const DrumStyle& s) {
    // The frame goes first so the wheels paint over it.
    drawDrumFrame(p, r, s);
    drawDrumWheels(p, r, positions, s);
}

namespace {

// The one frame clock of all rolls: it ticks while any roll rolls.
class FrameClock {
public:
    static FrameClock& shared() {
        // Never deleted, so a DrumRoll destroyed at program end can still leave it.
        static auto* clock = new FrameClock;  // outlives every roll, to the end of the program
        return *clock;
    }
    void join(DrumRoll* r) {
        // A roll already in the list is not added twice. The first roll starts the ticks.
        if (std::find(rolls_.begin(), rolls_.end(), r) == rolls_.end()) rolls_.push_back(r);
        if (!ticks_.isRunning()) ticks_.start(DrumRoll::kFrameMs);
    }
    void leave(DrumRoll* r) {
        rolls_.erase(std::remove(rolls_.begin(), rolls_.end(), r), rolls_.end());
        // The ticks stop once the last roll leaves.
        if (rolls_.empty()) ticks_.stop();
    }

private:
    FrameClock() : ticks_([this] { tick(); }) {}
    void tick() {
        // A frame may end its roll, or destroy or start another.
        const std::vector<DrumRoll*> now = rolls_;
        // Iterates a copy, and calls only rolls still in the live list, so a roll that an earlier
        // frame removed is skipped.
        for (DrumRoll* r : now)
            if (std::find(rolls_.begin(), rolls_.end(), r) != rolls_.end()) r->frame();
    }
    kvs::TickSource ticks_;
    std::vector<DrumRoll*> rolls_;
};

}  // namespace

DrumRoll::DrumRoll(int durationMs) : duration_(durationMs) {}

// Leaving the clock here keeps it from holding a destroyed roll.
DrumRoll::~DrumRoll() { stopRolling(); }

qint64 DrumRoll::nowMs() { return kvs::Clock::nowMs(); }

double DrumRoll::shown() const {
    if (!rolling_ || duration_ <= 0) return to_;
    const double t = std::clamp(static_cast<double>(nowMs() - start_) / duration_, 0.0, 1.0);
    if (t >= 1) return to_;
    // Smoothstep eases in and out. Example: from 0 to 100, t 0.25 shows 15.625, and t 0.5 shows
    // 50.
    const double eased = t * t * (3 - 2 * t);
    return from_ + (to_ - from_) * eased;
}

void DrumRoll::rollTo(double target) {
    // A jump also covers a non-finite shown value, so the ease never starts from NaN.
    if (duration_ <= 0 || !std::isfinite(target) || !std::isfinite(shown())) {
        jumpTo(target);
        return;
    }
    // While rolling, the same target restarts the ease from the shown value over a full duration.
    if (target == to_ && !rolling_) return;
    // shown() is read before to_ and start_ change, since it uses them.
    from_ = shown();
    to_ = target;
    start_ = nowMs();
    rolling_ = true;
    FrameClock::shared().join(this);
    // The first frame is drawn at once rather than on the next tick.
    if (onFrame_) onFrame_();
}

void DrumRoll::jumpTo(double target) {
    stopRolling();
    from_ = to_ = target;
    if (onFrame_) onFrame_();
}

void DrumRoll::stopRolling() {
    // Leaves the clock only once, however often it is called.
    if (!rolling_) return;
    rolling_ = false;
    FrameClock::shared().leave(this);
}

void DrumRoll::frame() {
    // After the duration it stops first, so the callback's shown() returns to_ exactly.
    if (nowMs() - start_ >= duration_) stopRolling();
    if (onFrame_) onFrame_();
}

}  // namespace instruments::kit
