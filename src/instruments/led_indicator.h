#pragma once
// The LED: one lamp or a row (or column) of lamps that light with the value,
// as round, rectangular or polygon lamps or as drawn bulbs, panel lamps and
// chip LEDs. A row lights from its start as the value rises towards `Max`;
// with a decay rate the lit part falls back slowly instead of at once.

#include "instruments/kit/lamp.h"
#include "platform/color.h"
#include "platform/instrument.h"

namespace instruments {

class LedIndicator : public kvs::Instrument {
    Q_OBJECT
public:
    explicit LedIndicator(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("LED"); }

    enum class Shape { Round, Rectangle, Polygon, Bulb, PanelLamp, Chip };
    // Transparent: the container shows between the lamps; a BackColor write makes it opaque.
    enum class BackStyle { Transparent, Opaque };

    double value() const { return value_; }
    void setValue(double v);
    // Lamps lit now, and the level (in lamps, fractional) the decaying display shows.
    int litCells() const;
    double shownLevel() const { return shown_; }
    int cells() const { return cells_; }

    // How lamp i shows now: 0 dark, kLit lit, between: eighths of a lamp still fading.
    static constexpr int kLit = 8;
    int cellShade(int i) const { return shadeOf(i, litCells(), shown_); }
    // The content key of the picture of every lamp at `shade`: LEDs that look
    // alike share their pictures.
    QString layerKey(int shade) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    int shadeOf(int i, int lit, double shown) const;
    QRectF cellRect(int i) const;
    // The part of the control that lamp i owns: the lamp and half the gaps
    // beside it (the whole control for the first and last lamp's outer side).
    QRectF slotRect(int i) const;
    QRect slotPixels(int first, int last, qreal dpr) const;
    QColor cellColor(int i) const;
    void paintLayer(QPainter& p, int shade) const;
    void paintCell(QPainter& p, const QRectF& r, int i, int shade) const;

    double value_ = 0, max_ = 1, decay_ = 0;
    double shown_ = 0;  // level in lamps, decayed
    int cells_ = 1;
    bool vertical_ = false, glow_ = true, mouseToggle_ = false;
    BackStyle backStyle_ = BackStyle::Transparent;
    Shape shape_ = Shape::Round;
    QString points_;
    QPolygonF boxPoints_;
    kvs::Color onColor_ = 0x2020F0, offColor_ = 0, backColor_ = 0x8000000F;
    kvs::Color onColor2_ = 0, onColor3_ = 0;
    double zone2_ = 0, zone3_ = 0, bevel_ = 0;
    bool autoOffColor_ = true;  // dark lamps: a dark version of the lit colour, not OffColor
    bool pressed_ = false;
    mutable QString lookKey_;  // what every lamp's look depends on; empty when the look changed
};

}  // namespace instruments
