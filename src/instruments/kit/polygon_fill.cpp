/*
 * Fills antialiased polygons straight into ARGB32 premultiplied pictures by exact pixel coverage.
 * For each edge, accumulateEdge adds signed area deltas into a per-thread float buffer with one
 * row per covered device row, and records each row's span of touched cells. fillPolygon then runs
 * a sum along each row, turns its absolute value into an alpha, blends the colour with over, and
 * clears the cells again. The painter overload admits only a raster-painted image with plain
 * source-over, antialiasing, full opacity and no rotation. It maps the points to device pixels and
 * calls the image overload.
 */
#include "instruments/kit/polygon_fill.h"

#include "instruments/kit/premultiplied.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace instruments::kit {

namespace {

// Adds the signed area that the edge p -> q covers in each cell of `acc`
// (`w` cells a row, the edge within [0, w - 1) x [0, h)), so that the running
// sum along a row is the coverage of each pixel; widens each row's `span` of
// touched cells.
void accumulateEdge(float* acc, std::pair<int, int>* span, int w, int h, QPointF p, QPointF q) {
    // A horizontal edge covers no area, and skipping it avoids dividing by zero in dxdy.
    if (p.y() == q.y()) return;
    float dir = 1;
    // Edges are walked downwards, and dir keeps their direction as the sign of the area they add.
    if (p.y() > q.y()) {
        std::swap(p, q);
        dir = -1;
    }
    const auto x0 = static_cast<float>(p.x()), y0 = static_cast<float>(p.y());
    const auto x1 = static_cast<float>(q.x()), y1 = static_cast<float>(q.y());
    const float dxdy = (x1 - x0) / (y1 - y0);
    float x = x0;
    const int rowEnd = std::min(h, static_cast<int>(std::ceil(y1)));
    for (int y = std::max(0, static_cast<int>(y0)); y < rowEnd; ++y) {
        float* row = acc + static_cast<ptrdiff_t>(y) * w;
        // dy is the edge's height inside this row: an edge from y 0.25 to 2.5 gives 0.75, 1 and
        // 0.5.
        const float dy = std::min(static_cast<float>(y + 1), y1) - std::max(static_cast<float>(y), y0);
        const float xnext = x + dxdy * dy;
        const float d = dy * dir;
        const float lo = std::min(x, xnext), hi = std::max(x, xnext);
        const float loFloor = std::floor(lo);
        const int i0 = static_cast<int>(loFloor);
        const float hiCeil = std::ceil(hi);
        const int i1 = static_cast<int>(hiCeil);
        span[y] = {std::min(span[y].first, i0), std::max(span[y].second, i1 + 1)};
        // The edge stays inside one pixel column, so that pixel takes d * (1 - mid) and every
        // pixel right of it takes all of d.
        if (i1 <= i0 + 1) {
            // Within one pixel across: split by where the edge crosses it on average.
            const float mid = 0.5f * (x + xnext) - loFloor;
            row[i0] += d - d * mid;
            row[i0 + 1] += d * mid;
        } else {
            // The covered area ramps linearly across [lo, hi] at s per pixel. For lo 0.5 and hi
            // 4.5, the running sums are 0.03125, 0.25, 0.5, 0.75, 0.96875 and then 1.
            const float s = 1 / (hi - lo);
            const float f0 = lo - loFloor;
            const float a0 = 0.5f * s * (1 - f0) * (1 - f0);
            const float f1 = hi - hiCeil + 1;
            const float am = 0.5f * s * f1 * f1;
            row[i0] += d * a0;
            if (i1 == i0 + 2) {
                row[i0 + 1] += d * (1 - a0 - am);
            } else {
                const float a1 = s * (1.5f - f0);
                row[i0 + 1] += d * (a1 - a0);
                for (int i = i0 + 2; i < i1 - 1; ++i) row[i] += d * s;
                const float a2 = a1 + static_cast<float>(i1 - i0 - 3) * s;
                row[i1 - 1] += d * (1 - a2 - am);
            }
            row[i1] += d * am;
        }
        x = xnext;
    }
}

}  // namespace

bool fillPolygon(QImage& image, const QRect& clip, const QPointF* points, int count, QRgb color) {
    if (count < 3 || image.format() != QImage::Format_ARGB32_Premultiplied) return false;
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    const QRect area = clip & image.rect();
    // Coordinates are pixel edges, so the right and bottom may equal the area's edge plus one.
    if (!(left >= area.left() && top >= area.top() && right <= area.right() + 1 && bottom <= area.bottom() + 1))
        return false;
    const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
    // row[i1] can reach ceil(right) - x0, so each row needs cells beyond that.
    const int w = static_cast<int>(std::ceil(right)) - x0 + 2, h = static_cast<int>(std::ceil(bottom)) - y0;
    // h is 0 only when the polygon is flat on a whole row line.
    if (h <= 0) return true;
    // Cells are nought between fills: each fill clears the cells it touched.
    thread_local std::vector<float> acc;
    thread_local std::vector<std::pair<int, int>> spans;
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The buffer only grows; new cells start at nought.
    if (acc.size() < cells) acc.resize(cells, 0.0f);
    // Each span starts empty, as {w, 0}, so the min and max in accumulateEdge can widen it.
    spans.assign(static_cast<size_t>(h), {w, 0});
    const QPointF origin(x0, y0);
    for (int i = 0; i < count; ++i)
        accumulateEdge(acc.data(), spans.data(), w, h, points[i] - origin, points[(i + 1) % count] - origin);
    // Outside a row's span the sum is nought; the last cell of a row only takes
    // what spills past the polygon's right end.
    const int columns = std::min(w - 1, area.right() + 1 - x0);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        float* row = acc.data() + static_cast<ptrdiff_t>(y) * w;
        auto* out = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y0 + y) * stride) + x0;
        const auto [first, last] = spans[static_cast<size_t>(y)];
        float sum = 0;
        const int end = std::min(columns, last);
        for (int x = first; x < end; ++x) {
            sum += row[x];
            // The absolute value lets polygons in either direction cover positively.
            const float cover = std::min(1.0f, std::fabs(sum));
            // Pixels whose alpha would round to 0 are left untouched.
            if (cover < 0.5f / 255) continue;
            const auto a = static_cast<uint32_t>(cover * 255 + 0.5f);
            out[x] = over(a >= 255 ? color : byteMul(color, a), out[x]);
        }
        // The whole span is cleared, including cells past end, so the next fill starts from
        // nought.
        if (first < last) std::fill(row + first, row + last, 0.0f);
    }
    return true;
}

bool fillPolygon(QPainter& p, const QTransform& local, const QPointF* points, int count, const QColor& color) {
    QPaintDevice* device = p.device();
    const QPaintEngine* engine = p.paintEngine();
    // Pixels can be written directly only on a QImage painted by the raster engine.
    if (!device || device->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster) return false;
    // Other modes, partial opacity or aliased filling would differ from this blend; the limit of
    // 64 points matches the fixed array.
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1 ||
        !p.testRenderHint(QPainter::Antialiasing) || count > 64)
        return false;
    const QTransform world = p.deviceTransform();
    // TxScale admits translation and scaling only.
    if (world.type() > QTransform::TxScale) return false;
    auto& image = *static_cast<QImage*>(device);
    QRect clip = image.rect();
    if (p.hasClipping()) {
        // Whole device pixels within the clip only.
        const QRectF c = world.mapRect(p.clipBoundingRect());
        // Only pixels wholly inside the clip are kept: a clip from 10.5 to 20.5 keeps pixels 11 to
        // 19.
        clip &= QRect(QPoint(static_cast<int>(std::ceil(c.left())), static_cast<int>(std::ceil(c.top()))),
                      QPoint(static_cast<int>(std::floor(c.right())) - 1, static_cast<int>(std::floor(c.bottom())) - 1));
        // A clip of several rectangles is not captured by its bounding rectangle.
        if (p.clipRegion().rectCount() > 1) return false;
    }
    std::array<QPointF, 64> mapped;
    // local maps first, then the painter's transform.
    const QTransform t = local * world;
    for (int i = 0; i < count; ++i) mapped[static_cast<size_t>(i)] = t.map(points[i]);
    return fillPolygon(image, clip, mapped.data(), count, qPremultiply(color.rgba()));
}

}  // namespace instruments::kit
