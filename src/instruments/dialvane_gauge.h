#pragma once
// The angular gauge: a face with one or more scales (each with its own centre,
// radius, range and angles, so sub-dials fit side by side or inside one another),
// needles on those scales, markers, caption and unit text, all configured from
// the property table. The static face is cached; needles, markers and turning
// scales are drawn over it.

#include "instruments/kit/binding.h"
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/item_drag.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/scale_map.h"
#include "instruments/kit/turned_picture.h"
#include "instruments/kit/widget_paint.h"
#include "platform/color.h"
#include "platform/instrument.h"

#include <vector>

namespace instruments {

class DialvaneGauge : public kit::DragInstrument {
    Q_OBJECT
public:
    explicit DialvaneGauge(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Dialvane"); }
    void prepareFirstFrame(std::vector<std::function<void()>>& jobs) override;

    struct Scale {
        double min = 0, max = 100;
        double start = -135, sweep = 270;       // degrees clockwise from 12 o'clock
        double centreX = 0.5, centreY = 0.5;    // fractions of the face area
        double radius = 0.9;                    // fraction of half the face's shorter side
        int majors = 10, minors = 5, numeralStep = 1;
        double tickLength = 0.11, fontSize = 0.15;  // fractions of the scale radius
        kvs::Color color = 0x202020;
        bool arc = true, numerals = true, showMax = true, visible = true, turns = false;
        bool subFace = false;
        kvs::Color subFaceColor = 0xF4F4F4;
        QString labels;   // comma-separated texts for the major ticks instead of numbers
        QString caption;  // text under the scale's centre
        double bandFrom = 0, bandTo = 0;
        kvs::Color bandColor = 0x0000D0;
        double offset = 0;  // value turned to the scale's start (ScaleOffset)
        bool operator==(const Scale&) const = default;
    };
    struct Needle {
        double value = 0;
        int scale = 0;
        int style = 0;  // kit::NeedleShape
        kvs::Color color = 0x1010C0;
        double length = 0.88, width = 0.07, tail = 0.15;  // fractions of the scale radius
        bool visible = true;
        bool operator==(const Needle&) const = default;
    };
    struct Marker {
        double value = 0;
        int scale = 0;
        int style = 0;  // triangle, dot, bar
        kvs::Color color = 0x00C0FF;
        double radius = 1.0, size = 0.12;  // fractions of the scale radius
        bool visible = true;
    };

    // Where a needle's scale sits in the widget (logical pixels).
    kit::ArcTrack arcOf(int scale) const;
    // Where needle i points now, in degrees.
    double needleAngle(int i) const;
    // Tip of needle i in widget coordinates.
    QPointF needleTip(int i) const;
    // What needle i looks like, and the area it covers with its hub and shadow.
    kit::NeedleSpec needleSpecOf(int i) const;
    QRect needleRegion(int i) const;
    // What changes have asked to repaint since the last paint (one rectangle).
    QRect pendingRepaint() const { return dirty_; }

    int needleCount() const { return static_cast<int>(needles_.size()); }
    int selectedNeedle() const { return needles_.selected(); }
    double needleValue(int i) const { return needles_.at(static_cast<size_t>(i)).value; }
    // Face renders so far (tests, benchmark).
    int faceRenders() const { return face_.renders(); }
    bool facePrepared() const { return face_.hasPrepared(); }
    // Drops the cached face and layers (benchmark of cold paints).
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    void setNeedleValueOf(int i, double v);
    // Values of a scale to fractions of its sweep (painting and the mouse).
    kit::ScaleMap mapOf(const Scale& s) const;
    double angleOfValue(const Scale& s, double v) const;
    QRectF outerArea() const;
    double ringWidth() const;
    QRectF faceArea() const;
    void paintFace(QPainter& p) const;
    void paintScale(QPainter& p, const Scale& s, const kit::ArcTrack& a) const;
    double turnOf(const Scale& s) const;
    void paintTurningScales(kit::WidgetPaint& paint, const QRectF& clip);
    // Markers, and the needles and hubs that reach into `area`, over the cached face and turning scales.
    void paintMoving(kit::WidgetPaint& p, const QRect& area);
    // Schedules a repaint of `r` together with what is already waiting.
    void repaintArea(const QRect& r);
    // What a turn of the turning scales repaints: the square about their
    // layers' ink (the whole gauge until every layer has been painted once).
    QRect turningArea() const;
    // The needles and markers on a scale, where they are now.
    QRect movingOn(int scale) const;
    void setMarkerValueOf(int i, double v);
    // Sets an item's value and repaints where `where()` put it before and
    // after; false when it held that value already.
    template <class Where> bool moveValue(double& value, double v, Where where);
    QRect markerRegion(int i) const;
    int needleAt(QPointF pos) const;
    double valueAtPoint(int needle, QPointF pos) const;

    static constexpr int kMaxItems = 8;
    kit::ItemSet<Scale> scales_{1, kMaxItems};
    kit::ItemSet<Needle> needles_{1, kMaxItems};
    kit::ItemSet<Marker> markers_{0, kMaxItems};

    QString caption_, units_;
    double captionX_ = 0.5, captionY_ = 0.7, captionSize_ = 0.1;
    double unitsX_ = 0.5, unitsY_ = 0.32, unitsSize_ = 0.08;
    kvs::Color captionColor_ = 0x303030;
    kvs::Color faceColor_ = 0xF2F2F2, bezelColor_ = 0xA8A8A8, backColor_ = 0x8000000F;
    kvs::Color hubColor_ = 0x404040;
    int faceShape_ = 0;  // kit::FaceShape
    double bezelWidth_ = 0.06, hubSize_ = 0.09;
    bool mouseTurn_ = false;

    kit::FaceCache face_;
    kit::OpacityMemo faceOpacity_;
    std::vector<kit::FaceCache> layers_;         // turning scales, by the first of each group
    std::vector<std::vector<int>> layerGroups_;  // the scales each layer holds
    // Each layer as it is turned, and its centre (widget coordinates): its
    // ink's reach about that centre is all a turn can change.
    struct TurnedLayer {
        kit::TurnedPicture picture;
        QPointF centre;
    };
    std::vector<TurnedLayer> turned_;
    kit::ItemDrag drag_;
    QRect dirty_;  // waiting to be repainted
    // Per needle, its look with what it was worked out from, and the last region
    // at the last angle (needles are written and painted many times between
    // changes of the look).
    struct RegionMemo {
        Needle needle;
        Scale scale;
        QSize size;
        int faceShape = -1;
        double bezelWidth = 0, hubSize = 0;
        QPointF centre;
        kit::NeedleSpec spec;  // what its bounds are worked out from
        QRectF hub;
        double angle = 0;  // of `region`; not a number until it is worked out
        QRect region;
    };
    mutable std::vector<RegionMemo> regionMemo_;
};

}  // namespace instruments
