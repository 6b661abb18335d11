/*
 * Renders a face picture and keeps it until the size, the ratio or the content changes. get()
 * returns the cached pixmap while isValidFor holds. Otherwise it takes an image that a prepare()
 * job rendered for the same size and ratio, or it renders one at once through render(). prepare()
 * records the size and ratio it is for and drops any older image, so get() only takes an image
 * that matches.
 */
#include "instruments/kit/face_cache.h"

#include "platform/picture_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {
// Shared by every cache, so setMethod switches all of them at once.
FaceCache::Method gMethod = FaceCache::Method::PaintThread;
void setUp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}
}  // namespace

void FaceCache::setMethod(Method m) { gMethod = m; }
FaceCache::Method FaceCache::method() { return gMethod; }

bool FaceCache::isValidFor(QSize s, qreal dpr) const {
    return !dirty_ && !pixmap_.isNull() && s == size_ && qFuzzyCompare(dpr, dpr_);
}

QPixmap FaceCache::render(QSize s, qreal dpr, const Painter& paint) {
    // Device pixels are rounded up and are at least 1 each way: 100x40 at 1.5 gives 150x60, and a
    // width of 10.2 at ratio 1 gives 11.
    const QSize px(std::max(1, static_cast<int>(std::ceil(s.width() * dpr))),
                   std::max(1, static_cast<int>(std::ceil(s.height() * dpr))));
    // An empty size always takes this branch, so it still gets a transparent picture at least one
    // device pixel a side.
    if (gMethod == Method::Whole || s.isEmpty()) {
        QPixmap pm(px);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        setUp(p);
        paint(p);
        return pm;
    }
    return kvs::drawPicture(QSizeF(s), dpr, [&paint](QPainter& p, QSizeF) { paint(p); });
}

std::function<void()> FaceCache::prepare(QSize s, qreal dpr, Painter paint) {
    // There is no job when the cache is still good, when Whole renders in get() anyway, or for an
    // empty size, which render() paints directly.
    if (isValidFor(s, dpr) || gMethod == Method::Whole || s.isEmpty()) return {};
    if (!prepared_.isNull() && preparedSize_ == s && qFuzzyCompare(preparedDpr_, dpr)) return {};  // done already
    // Until the job stores its image, prepared_ stays null and get() renders on its own.
    prepared_ = {};
    preparedSize_ = s;
    preparedDpr_ = dpr;
    // The job keeps its own copy of paint but writes into this cache, so the cache has to outlive
    // the job's run.
    return [this, s, dpr, paint = std::move(paint)] {
        QImage img = kvs::paintPicture(QSizeF(s), dpr, [&paint](QPainter& p, QSizeF) { paint(p); });
        // Published by the caller's wait for the job.
        prepared_ = std::move(img);
    };
}

const QPixmap& FaceCache::get(QSize s, qreal dpr, const Painter& paint) {
    if (isValidFor(s, dpr)) return pixmap_;
    // A prepared image is taken only for the size and ratio it was rendered for, and it is moved
    // into the pixmap without a format conversion.
    if (!prepared_.isNull() && preparedSize_ == s && qFuzzyCompare(preparedDpr_, dpr))
        pixmap_ = QPixmap::fromImage(std::move(prepared_), Qt::NoFormatConversion);
    else
        pixmap_ = render(s, dpr, paint);
    // Any leftover image is dropped either way. renders_ counts each rebuild, including one that
    // takes a prepared image.
    prepared_ = {};
    size_ = s;
    dpr_ = dpr;
    dirty_ = false;
    ++renders_;
    return pixmap_;
}

}  // namespace instruments::kit
