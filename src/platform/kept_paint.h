#pragma once
// A widget whose paint is kept as a picture: painted once per look (what
// `paintLook` returns, with the size, ratio, font, palette and state) and
// blitted on every paint after that. Labels and frames repaint under every
// moving instrument that shows its container; their text costs a layout and
// glyph blits each time, the picture one copy.
//
// Only opaque widgets keep a picture (`keepsPicture`): the picture starts as
// their background, so it holds exactly what painting over that background
// would leave.

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <QString>
#include <QWidget>
#include <cmath>

namespace kvs {

// Whether widgets keep their pictures (on unless switched off to measure against).
inline bool& keptPaintEnabled() {
    static bool on = true;
    return on;
}

// What a kept paint shows beyond size, ratio, font, palette and state: a text
// and the widget's own settings packed into one number.
struct PaintLook {
    QString text;
    quint64 settings = 0;
    bool operator==(const PaintLook&) const = default;
};

template <class Base> class KeptPaint : public Base {
public:
    using Base::Base;
    // Pictures painted so far (a fresh look or size paints one).
    int pictureRenders() const { return renders_; }

protected:
    virtual PaintLook paintLook() const = 0;
    // The paint as the widget does it without a picture.
    virtual void paintWidget(QPaintEvent* e) = 0;
    // The same onto the picture's painter (the widget's font set).
    virtual void paintPicture(QPainter& p) = 0;
    // Whether the widget fills all of itself with one opaque colour first.
    virtual bool keepsPicture() const {
        return this->autoFillBackground() && this->palette().brush(this->backgroundRole()).style() == Qt::SolidPattern &&
               this->palette().color(this->backgroundRole()).alpha() == 255;
    }

    void paintEvent(QPaintEvent* e) override {
        if (!keptPaintEnabled() || !keepsPicture()) {
            if (keptPaintEnabled()) picture_ = QPixmap();
            paintWidget(e);
            return;
        }
        QPainter p(this);
        // The device's ratio as the painter maps to it (a backing store, a grab, a
        // render into an image of another ratio); anything but a plain scale onto
        // whole device pixels paints directly.
        const QTransform t = p.deviceTransform();
        const qreal dpr = t.m11();
        if (t.type() > QTransform::TxScale || dpr <= 0 || t.m22() != dpr || t.dx() != std::round(t.dx()) ||
            t.dy() != std::round(t.dy())) {
            p.end();
            paintWidget(e);
            return;
        }
        const QSize px(static_cast<int>(std::ceil(this->width() * dpr - 1e-9)),
                       static_cast<int>(std::ceil(this->height() * dpr - 1e-9)));
        const PaintLook look = paintLook();
        const int state = (this->isEnabled() ? 2 : 0) | (this->isActiveWindow() ? 1 : 0);
        const qint64 palette = this->palette().cacheKey();
        if (picture_.isNull() || look != look_ || state != state_ || palette != palette_ || this->font() != font_ ||
            picture_.devicePixelRatio() != dpr || picture_.size() != px) {
            picture_ = QPixmap(px);
            picture_.setDevicePixelRatio(dpr);
            picture_.fill(this->palette().color(this->backgroundRole()));
            look_ = look;
            state_ = state;
            palette_ = palette;
            font_ = this->font();
            ++renders_;
            QPainter pp(&picture_);
            pp.setFont(this->font());
            paintPicture(pp);
        }
        p.drawPixmap(QPointF(0, 0), picture_);
    }

private:
    QPixmap picture_;
    PaintLook look_;
    int state_ = 0;
    qint64 palette_ = 0;
    QFont font_;
    int renders_ = 0;
};

}  // namespace kvs
