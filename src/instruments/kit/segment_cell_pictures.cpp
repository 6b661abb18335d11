/*
 * Keeps the cell pixmaps of one segment display, grouped by look in a short list that puts the
 * most recently used look first. Each entry maps a cell key (segment bits plus point and colon
 * flags) to a pixmap. draw lays the cells out as segmentCellRects does and builds the look from
 * the style, the cell size and the device pixel ratio. It renders any missing cell picture once
 * through drawSegmentCell and blits each cell at its pixel-snapped place; no background is
 * painted.
 */
#include "instruments/kit/segment_cell_pictures.h"

#include "instruments/kit/picture_cache.h"
#include "instruments/kit/pixels.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {
// Dividing a colon cell's width by this gives the digit width, so a text that starts with a colon
// gets the same look as one that starts with a digit.
constexpr double kColonUnits = 0.45;  // as segmentCellRects lays colon cells out
// At most this many looks are kept; the least recently used is dropped first.
constexpr size_t kLooks = 4;
}  // namespace

void SegmentCellPictures::clear() { sets_.clear(); }

SegmentCellPictures::Set& SegmentCellPictures::setFor(const Look& look) {
    auto it = std::find_if(sets_.begin(), sets_.end(), [&](const Set& s) { return s.look == look; });
    // A look already at the front is returned without touching the list.
    if (it == sets_.begin() && it != sets_.end()) return sets_.front();
    // A found look is moved to the front. A new look evicts the back entry when the list is full.
    Set set = it != sets_.end() ? std::move(*it) : Set{look, {}};
    if (it != sets_.end()) sets_.erase(it);
    else if (sets_.size() >= kLooks) sets_.pop_back();
    sets_.insert(sets_.begin(), std::move(set));
    return sets_.front();
}

void SegmentCellPictures::draw(QPainter& p, const QRectF& r, const QString& text, const SegmentStyle& s) {
    const std::vector<SegmentCell> cells = segmentCells(text, s.digits);
    const std::vector<QRectF> rects = segmentCellRects(r, cells, s);
    if (rects.empty()) return;
    const qreal dpr = effectiveDpr(p);
    const double h = rects.front().height();
    // Always the width of a digit cell, whichever kind of cell comes first.
    const double w = rects.front().width() / (cells.front().colon ? kColonUnits : 1.0);
    // Sizes are rounded to 1/64 device pixel so that near-equal sizes share pictures; the unlit
    // colour is 0 when unlit segments are hidden.
    const Look look{s.lit.rgba(), s.showUnlit ? s.unlitColor().rgba() : 0u, s.thickness, s.slant,
                    std::lround(h * dpr * 64), std::lround(w * dpr * 64), dpr};
    auto& pictures = setFor(look).cells;
    // Whole device pixels around each cell: a pad for the antialiased edges
    // and the slant's overhang on its side.
    const int pad = static_cast<int>(std::ceil(dpr));
    // Example: slant 0.1, height 20 and dpr 2 give an overhang of 4 device pixels.
    const int overhang = static_cast<int>(std::ceil(std::abs(s.slant) * h * dpr));
    const int left = pad + (s.slant < 0 ? overhang : 0), right = pad + (s.slant > 0 ? overhang : 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const SegmentCell& c = cells[i];
        const QRectF cell = snappedToPixels(rects[i], dpr);
        // Segment bits fill the low byte, 0x100 marks a decimal point and 0x200 a colon.
        const auto key = static_cast<std::uint16_t>(c.segments | (c.point ? 0x100 : 0) | (c.colon ? 0x200 : 0));
        QPixmap& pm = pictures[key];
        if (pm.isNull()) {
            const QSize device(left + static_cast<int>(std::ceil(cell.width() * dpr)) + right,
                               2 * pad + static_cast<int>(std::ceil(cell.height() * dpr)));
            pm = QPixmap(device);
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QPainter cp(&pm);
            drawSegmentCell(cp, QRectF(left / dpr, pad / dpr, cell.width(), cell.height()), c, s);
            ++renders_;
        }
        // The same left and pad offsets used inside the picture are taken off here, so the drawn
        // cell lands exactly on cell.
        p.drawPixmap(QPointF(cell.left() - left / dpr, cell.top() - pad / dpr), pm);
    }
}

}  // namespace instruments::kit
