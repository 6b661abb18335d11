/*
 * Implements the drawn controls and the non-visual ones: shape, line and image widgets that paint
 * from their control's fields, a timer that raises Timer on each tick, and menu items that raise
 * Click. Each control keeps its own state and creates a widget that reads it back through a back
 * pointer at paint time. Setters store the value, then ask for a repaint or a new geometry. Shape
 * and line widgets let mouse events pass through and are lowered beneath their siblings.
 */
#include "platform/click_sequence.h"
#include "platform/clock.h"
#include "platform/control_look.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/intrinsic_controls.h"
#include "platform/pictures.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>

namespace kvs {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* s, QWidget* parent) : QWidget(parent), s_(s) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is at least one pixel wide, and the rectangle is inset by half the pen so the
        // stroke, centred on the path, stays inside the widget; a 3-pixel border insets each side
        // by 1.5.
        const int bw = std::max(1, s_->borderWidth_);
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
        p.setPen(QPen(toQColor(s_->border_), bw));
        p.setBrush(s_->fillStyle_ == FillStyle::Solid ? QBrush(toQColor(s_->fill_)) : Qt::NoBrush);
        switch (s_->shape_) {
        case ShapeKind::Oval: p.drawEllipse(r); break;
        case ShapeKind::Circle: {
            // A circle takes the shorter side of the inset rectangle as its diameter and is
            // centred in it.
            const double d = std::min(r.width(), r.height());
            p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
            break;
        }
        case ShapeKind::RoundedRectangle:
        case ShapeKind::RoundedSquare: {
            // The corner radius is one sixth of the shorter side, e.g. 10 pixels for a 60 by 90
            // rectangle.
            const double rad = std::min(r.width(), r.height()) / 6.0;
            p.drawRoundedRect(r, rad, rad);
            break;
        }
        default: p.drawRect(r); break;
        }
    }

private:
    Shape* s_;
};

Shape::Shape(Form& form, const ControlDef& def, QWidget* parent)
    : Control(form, def),
      shape_(def.shape),
      fillStyle_(def.fillStyle),
      fill_(def.fillColor),
      border_(def.borderColor),
      borderWidth_(def.borderWidth) {
    setWidget(new ShapeWidget(this, parent));
    widget()->lower();
}

void Shape::setFillColor(Color c) {
    fill_ = c;
    if (widget()) widget()->update();
}
void Shape::setBorderColor(Color c) {
    border_ = c;
    if (widget()) widget()->update();
}
void Shape::setBackColor(Color c) { setFillColor(c); }

class LineWidget : public QWidget {
public:
    LineWidget(LineControl* l, QWidget* parent) : QWidget(parent), l_(l) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The end points are in twips relative to the parent; subtracting the widget's own
        // top-left turns them into widget coordinates.
        const QPoint origin = geometry().topLeft();
        p.setPen(QPen(toQColor(l_->color_), std::max(1, l_->width_), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPoint(twipsToPixels(l_->x1_), twipsToPixels(l_->y1_)) - origin,
                   QPoint(twipsToPixels(l_->x2_), twipsToPixels(l_->y2_)) - origin);
    }

private:
    LineControl* l_;
};

// For a line, the design's left, top, width and height fields hold the two end points, not a box.
LineControl::LineControl(Form& form, const ControlDef& def, QWidget* parent)
    : Control(form, def),
      x1_(def.left),
      y1_(def.top),
      x2_(def.width),
      y2_(def.height),
      color_(def.borderColor),
      width_(def.borderWidth) {
    setWidget(new LineWidget(this, parent));
    widget()->lower();
}

void LineControl::setPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    applyGeometry();
}

void LineControl::applyGeometry() {
    if (!widget()) return;
    // The widget covers the points' bounding box grown by the pen width on every side, so a
    // horizontal or vertical line still has room to paint in.
    const int pad = std::max(1, width_);
    const QRect r = QRect(QPoint(twipsToPixels(std::min(x1_, x2_)), twipsToPixels(std::min(y1_, y2_))),
                          QPoint(twipsToPixels(std::max(x1_, x2_)), twipsToPixels(std::max(y1_, y2_))))
                        .adjusted(-pad, -pad, pad, pad);
    widget()->setGeometry(r);
    widget()->update();
}

class ImageWidget : public QWidget {
public:
    ImageWidget(Image* i, QWidget* parent) : QWidget(parent), i_(i) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (i_->picture_.isEmpty()) return;
        // Drawn at the size shown, once per size and ratio.
        const QPixmap pm = i_->stretch_ ? picture(i_->picture_, QSizeF(size()), devicePixelRatioF())
                                        : picture(i_->picture_, devicePixelRatioF());
        if (pm.isNull()) return;
        QPainter p(this);
        p.drawPixmap(QPoint(0, 0), pm);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A left release raises Click only when clicks_ accepts it; left double clicks are
        // reported to clicks_ beforehand.
        if (e->button() == Qt::LeftButton && clicks_.released()) i_->raiseClick();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) clicks_.doubleClicked();
    }

private:
    Image* i_;
    ClickSequence clicks_;
};

Image::Image(Form& form, const ControlDef& def, QWidget* parent)
    : Control(form, def), picture_(def.picture), stretch_(def.stretch) {
    setWidget(new ImageWidget(this, parent));
}

void Image::setPicture(const QString& name) {
    picture_ = name;
    if (widget()) widget()->update();
}

void Image::raiseClick() { raise(QStringLiteral("Click")); }

Timer::Timer(Form& form, const ControlDef& def) : Control(form, def), interval_(def.interval) {
    // Each tick raises the control's Timer event; restart starts the ticks only when enabled with
    // a positive interval.
    ticks_ = std::make_unique<TickSource>([this] { raise(QStringLiteral("Timer")); });
    restart();
}

Timer::~Timer() = default;

void Timer::setInterval(int ms) {
    // Intervals outside 0 to 65535 milliseconds raise an invalid property value error and leave
    // the old interval in place.
    if (ms < 0 || ms > 65535) kvs::raise(ErrorCode::InvalidPropertyValue);
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

void Timer::restart() {
    // An interval of 0 stops the timer even while it is enabled.
    if (enabled_ && interval_ > 0) ticks_->start(interval_);
    else ticks_->stop();
}

MenuItem::MenuItem(Form& form, const MenuDef& def, QAction* action)
    : Control(form, ControlDef::make(ControlKind::Label, def.name, -1)), action_(action) {
    // Without an action only trigger() raises Click, and caption reads empty.
    if (action_) connect(action_, &QAction::triggered, this, [this] { raise(QStringLiteral("Click")); });
}

QString MenuItem::caption() const { return action_ ? action_->text() : QString(); }

void MenuItem::trigger() { raise(QStringLiteral("Click")); }

}  // namespace kvs
