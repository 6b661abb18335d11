#pragma once
// The static part of a face, rendered once per size, device pixel ratio and
// content, and drawn as one picture on every paint after that.
//
//   kit::FaceCache face_;                                    // a member
//   p.drawPixmap(QPointF(0, 0), face_.get(size(), kit::effectiveDpr(p),
//                                         [this](QPainter& fp) { paintFace(fp); }));
//   face_.invalidate();                                      // the look changed
//
// Faces are painted in bands of a few device rows, each band a painter of its
// own on a slice of the picture: Qt's raster engine hands every fill taller
// than about a hundred rows to its thread pool, and on a busy machine that
// handoff costs more than the fill. Painting in bands keeps every fill on this
// thread.

#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

namespace instruments::kit {

class FaceCache {
public:
    using Painter = std::function<void(QPainter&)>;
    // How faces are rendered: Bands (the default, see above) or Whole, one
    // painter on the whole picture (kept to measure against).
    enum class Method { Bands, Whole };
    static void setMethod(Method m);
    static Method method();

    // The cached picture, rendered by `paint` (logical coordinates, antialiased)
    // when the size, the ratio or the content changed.
    const QPixmap& get(QSize logicalSize, qreal dpr, const Painter& paint);
    void invalidate() { dirty_ = true; }
    bool isValidFor(QSize logicalSize, qreal dpr) const;
    int renders() const { return renders_; }

    // Renders `paint` into a new transparent picture of `logicalSize` at `dpr`.
    static QPixmap render(QSize logicalSize, qreal dpr, const Painter& paint);

private:
    QPixmap pixmap_;
    QSize size_;
    qreal dpr_ = 0;
    bool dirty_ = true;
    int renders_ = 0;
};

}  // namespace instruments::kit
