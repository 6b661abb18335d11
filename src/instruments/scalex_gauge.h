#pragma once
// The linear gauge: a horizontal or vertical face with one or more straight
// scales, pointers on those scales (needles, bars, triangles, shapes from point
// lists, ranges with two ends), bands (strips beside a scale or a liquid column
// in a tube) and texts that may show a pointer's value. Pointers are held within
// their scale. The static face is cached; bands, pointers and value texts are
// drawn over it. Pointers marked draggable follow the mouse and raise Slide.

#include "instruments/draw_kit.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/item_drag.h"
#include "instruments/kit/pointers.h"
#include "platform/color.h"

#include <QPainterPath>
#include <QPolygonF>
#include <optional>
#include <vector>

namespace instruments {

class ScalexGauge : public kit::DragInstrument {
    Q_OBJECT
public:
    explicit ScalexGauge(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Scalex"); }

    enum PointerStyle { Needle, Bar, Triangle, Shape, Range };
    enum BandStyle { Strip, Column };

    // Fractions: along the face (from/to), across it (position), and sizes in
    // units of the face's shorter side.
    struct Scale {
        double min = 0, max = 100;
        double from = 0.06, to = 0.94, position = 0.5;
        bool flip = false;  // ticks and numerals toward the start of the cross axis
        double step = 10;   // value between major ticks (whole multiples of it)
        int minors = 5, numeralStep = 1;
        double tickLength = 0.12, fontSize = 0.14;
        kvs::Color color = 0x202020;
        bool line = true, numerals = true, visible = true;
    };
    struct Pointer {
        double value = 0;
        double low = 0, high = 0;  // a range's ends
        int scale = 0;
        int style = Triangle;
        kvs::Color color = 0x2020C0;
        double position = 0.5, size = 0.2, width = 0.08;
        QString shape;          // "x,y, x,y, ..." in a 0..1000 box, x along the scale
        double anchor = 500;    // the box's x that sits at the value
        bool mirror = false;    // triangles point the other way, shapes flip along
        bool drag = false, visible = true;
        std::optional<QPolygonF> box;  // the parsed shape
    };
    struct Band {
        double start = 0, value = 0;
        int scale = 0;
        int style = Strip;
        kvs::Color color = 0x2020C0;
        double position = 0.5, size = 0.05;
        bool visible = true;
    };
    struct Text {
        QString text;
        double x = 0.5, y = 0.5, size = 0.1;
        kvs::Color color = 0x202020;
        int pointer = -1;  // the pointer whose value follows the text, or none
        int decimals = 2;
    };

    int pointerCount() const { return pointers_.count(); }
    int selectedPointer() const { return pointers_.selected(); }
    const Pointer& pointer(int i) const { return pointers_[i]; }
    const Band& band(int i) const { return bands_[i]; }
    bool vertical() const { return orientation_ == 1; }

    QRectF faceArea() const;
    // Where a value of a scale lies along the face, in widget coordinates (x
    // when horizontal, y when vertical), and back.
    double alongOf(int scale, double value) const;
    double valueAt(int scale, double along) const;
    // The point at a value of a scale and a cross-axis fraction of the face.
    QPointF pointAt(int scale, double value, double across) const;
    // Outline of pointer i in widget coordinates (empty when hidden).
    QPainterPath pointerPath(int i) const;

    int faceRenders() const { return face_.renders(); }
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;
    QRect focusArea() const override { return {}; }  // no focus mark

private:
    // What a press took hold of: a pointer's value, or a range's end or body.
    enum class Grip { Value, Low, High, Body };
    void buildTable();
    void faceChanged();
    Scale& scaleOf(int pointerOrBandScale);
    const Scale& scaleOf(int pointerOrBandScale) const;
    double held(int scale, double v) const;
    bool setPointerValueOf(int i, double v);
    bool setRangeOf(int i, double low, double high);
    void setBandValueOf(int i, double v);
    QRectF pointerDirty(int i) const;
    QRectF bandDirty(const Band& b, double from) const;
    void repaintArea(const QRectF& r);
    double unit() const;
    double across(double fraction) const;
    double fractionOf(int scale, double value) const;
    kit::LineTrack trackAt(int scale, double acrossPx) const;
    struct Placement {
        kit::LineTrack track;
        kit::Side side;
        double length, width;
    };
    Placement placementOf(int i) const;
    kit::PointerSpec pointerSpec(int i) const;
    kit::RangeSpec rangeSpec(int i) const;

    void paintFace(QPainter& p) const;
    void paintScale(QPainter& p, const Scale& s, int index) const;
    void paintTube(QPainter& p, const Band& b) const;
    // Moving parts within `area`: tall rectangles are cut to it, since the
    // raster engine hands tall fills to its thread pool whatever the clip.
    void paintBand(QPainter& p, const Band& b, const QRectF& area) const;
    QRectF bandBounds(const Band& b) const;
    void paintPointer(QPainter& p, int i, const QPainterPath& path, const QRectF& area) const;
    // The static texts, or the texts with values (those in `area` when given).
    void paintTexts(QPainter& p, bool values, const QRect* area = nullptr) const;
    QRectF textRect(const Text& t) const;
    QRectF bandRect(const Band& b, double from, double to) const;
    QRectF tubeRect(const Band& b) const;

    int pointerAt(QPointF pos);
    double grippedValue(int i) const;
    void setGrippedValue(int i, double v);

    kit::ItemSet<Scale> scales_{1, 8};
    kit::ItemSet<Pointer> pointers_{1, 16};
    kit::ItemSet<Band> bands_{0, 8};
    kit::ItemSet<Text> texts_{0, 8};

    int orientation_ = 0;
    QString caption_;
    double captionX_ = 0.5, captionY_ = 0.12, captionSize_ = 0.15;
    kvs::Color captionColor_ = 0x202020, faceColor_ = 0xF4F4F4, bezelColor_ = 0xB0B0B0, backColor_ = 0xC0C0C0;
    double bezelWidth_ = 0.05;

    kit::FaceCache face_;
    Grip grip_ = Grip::Value;
    kit::ItemDrag drag_;
};

}  // namespace instruments
