#pragma once
// The static part of a face, rendered once per size, device pixel ratio and
// content, and drawn as one picture on every paint after that.
//
//   kit::FaceCache face_;                                    // a member
//   p.drawPixmap(QPointF(0, 0), face_.get(size(), kit::effectiveDpr(p),
//                                         [this](QPainter& fp) { paintFace(fp); }));
//   face_.invalidate();                                      // the look changed
//
// Faces are painted in one go on the paint thread (platform/paint_thread.h),
// where Qt's raster engine keeps every fill on its own thread instead of
// handing the tall ones to its pool piece by piece.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

namespace instruments::kit {

class FaceCache {
public:
    using Painter = std::function<void(QPainter&)>;
    // How faces are rendered: PaintThread (the default, see above) or Whole,
    // one painter on the calling thread (kept to measure against).
    enum class Method { PaintThread, Whole };
    static void setMethod(Method m);
    static Method method();

    // The cached picture, rendered by `paint` (logical coordinates, antialiased)
    // when the size, the ratio or the content changed.
    const QPixmap& get(QSize logicalSize, qreal dpr, const Painter& paint);
    // A job that renders the picture get() would render, for running beside other
    // faces' jobs (runTogetherOnPaintThreads) while nothing else runs; get() then
    // takes it. Empty when the cached picture is still good or already prepared.
    std::function<void()> prepare(QSize logicalSize, qreal dpr, Painter paint);
    void invalidate() {
        dirty_ = true;
        prepared_ = {};
    }
    bool isValidFor(QSize logicalSize, qreal dpr) const;
    int renders() const { return renders_; }
    bool hasPrepared() const { return !prepared_.isNull(); }

    // Renders `paint` into a new transparent picture of `logicalSize` at `dpr`.
    static QPixmap render(QSize logicalSize, qreal dpr, const Painter& paint);

private:
    QPixmap pixmap_;
    QImage prepared_;  // rendered by a prepare() job, for preparedSize_ and preparedDpr_
    QSize preparedSize_;
    qreal preparedDpr_ = 0;
    QSize size_;
    qreal dpr_ = 0;
    bool dirty_ = true;
    int renders_ = 0;
};

}  // namespace instruments::kit
