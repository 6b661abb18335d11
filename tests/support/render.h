#pragma once
// Pictures of widgets at a pixel ratio, and a count of a widget's repaints.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

namespace kvs::testing {

// The widget rendered on white at `dpr` device pixels per logical pixel.
inline QImage renderAt(QWidget& w, qreal dpr = 1) {
    QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace kvs::testing
