#pragma once
// Pictures of widgets at a pixel ratio, and a count of a widget's repaints.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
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

// Collects the regions a widget is asked to repaint, and how many paints.
class RepaintSpy : public QObject {
public:
    explicit RepaintSpy(QWidget& w) { w.installEventFilter(this); }
    QRegion region;
    int paints = 0;
    void reset() {
        region = QRegion();
        paints = 0;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

}  // namespace kvs::testing
