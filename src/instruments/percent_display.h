#pragma once
// The percent display: one value or several portions of a total, shown as a
// bar (horizontal or vertical, solid or in blocks) or as a pie (or a ring),
// each portion labelled with its percentage in the display's label format.
// With mouse input on, a press or a drag sets the portion under the mouse.
//
// The empty face is cached, and so is each portion's full-length fill: a bar
// repaints as the face and a slice of each fill; a pie draws its slices over
// the face under a cached overlay (the gloss and the ring's hole), composed per
// pixel where they moved.

#include "instruments/kit/binding.h"
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/item_drag.h"
#include "instruments/kit/pie_raster.h"
#include "instruments/kit/text_cache.h"
#include "platform/color.h"
#include "platform/printf_format.h"

#include <QPainterPath>
#include <QRegion>
#include <limits>
#include <vector>

namespace instruments {

class PercentDisplay : public kit::DragInstrument {
    Q_OBJECT
public:
    explicit PercentDisplay(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Percent"); }

    enum class Style { Bar, Pie };
    enum class Orientation { Horizontal, Vertical };
    enum class LabelPlace { Center, Below };
    enum class Bevel { None, Inset, Raised };
    enum class BackStyle { Transparent, Opaque };

    struct Portion {
        double amount = 0;
        kvs::Color color = 0x00C05A1E;
    };

    int portionCount() const { return portions_.count(); }
    int selectedPortion() const { return portions_.selected(); }
    double amountOf(int i) const { return portions_.at(static_cast<size_t>(i)).amount; }
    double total() const { return total_; }
    // The text a portion's label shows: its percentage of the total in the label format.
    QString labelOf(int i) const;
    // Where portion i starts and ends, as fractions of the bar or of the full turn.
    std::pair<double, double> spanOf(int i) const;
    // The bar's track, or the pie's square, in widget coordinates.
    QRectF trackRect() const;
    QRectF pieRect() const;
    // The fraction of the bar (from its start) or of the turn (clockwise from the top) at a point.
    double fractionAt(QPointF p) const;
    // The point of the widget at a fraction (the middle of the bar across, or the pie's rim).
    QPointF pointAt(double fraction) const;

    int faceRenders() const { return face_.renders(); }
    // Drops every cached picture (benchmark of cold paints).
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    QRect focusArea() const override { return {}; }  // no focus mark

private:
    void buildTable();
    void faceChanged();
    void updateCursor();
    // Writes an amount, limited to [0, total]; repaints what it changed (no event).
    void setAmountOf(int i, double v);
    // What the display shows of its portions: where each lies, and the label of portion i.
    struct Shown {
        std::vector<std::pair<double, double>> spans;
        QString label;
    };
    Shown shown(int i) const;
    // The part of the widget that differs between two states of portion i.
    QRegion changedArea(int i, const Shown& before, const Shown& after) const;
    QRectF labelBox(const QString& a, const QString& b, QPointF centre) const;
    double scale() const;  // the amount a full bar or a full turn stands for
    int portionAt(QPointF p) const;
    double amountAt(int i, QPointF p) const;
    bool isBar() const { return style_ == Style::Bar; }
    bool vertical() const { return orientation_ == Orientation::Vertical; }
    // The label font with its laid-out texts, and the caption's height, kept
    // until the look changes.
    kit::TextCache& labels() const;
    double labelAdvance(const QString& text) const { return labels().advance(text); }
    const QFont& labelFont() const { return labels().font(); }
    double captionHeight() const;
    double belowHeight() const;
    // A fraction of the bar snapped to whole blocks (as many as it lights) and to device pixels.
    QRectF barSlice(double from, double to, qreal dpr) const;
    QRectF blockRect(int k) const;

    void paintFace(QPainter& p) const;
    void paintBarTrack(QPainter& p) const;
    void paintPieBase(QPainter& p) const;
    void paintFill(QPainter& p, kvs::Color c) const;
    struct OverlayPaths {
        QPainterPath disc, gloss;
    };
    OverlayPaths overlayPaths() const;
    void paintOverlay(QPainter& p, const OverlayPaths& o) const;
    void paintBar(QPainter& p, qreal dpr);
    void paintPie(QPainter& p, const QPixmap& face, const QRegion& region, qreal dpr);
    void paintBarLabels(QPainter& p, const std::vector<QRectF>& slices) const;
    // The pie's (or ring's) area between two fractions of the turn.
    QPainterPath sectorPath(double from, double to, double inset = 0) const;
    QRectF sectorBounds(double from, double to) const;  // sectorPath(from, to).boundingRect()
    QRectF holeRect() const;
    void paintPieLabels(QPainter& p) const;

    kit::ItemSet<Portion> portions_{1, 16};
    Style style_ = Style::Bar;
    Orientation orientation_ = Orientation::Horizontal;
    LabelPlace labelPlace_ = LabelPlace::Center;
    Bevel bevel_ = Bevel::Inset;
    double total_ = 100;
    QString caption_;
    QString labelFormatText_ = QStringLiteral("%0.f %%");
    kvs::NumberFormat labelFormat_{labelFormatText_};
    bool showLabels_ = true;
    bool mouseInput_ = false;
    int blocks_ = 0;        // 0: a solid bar
    double holeSize_ = 0;   // pie: the hole's share of the radius (a ring)
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8.25;
    bool fontBold_ = true;
    kvs::Color backColor_ = 0x8000000F, trackColor_ = 0x00FFFFFF;
    kvs::Color labelColor_ = 0x00202020, labelFillColor_ = 0x00FFFFFF, captionColor_ = 0x00202020;

    struct LabelText {
        double percent = std::numeric_limits<double>::quiet_NaN();
        QString text;
    };
    mutable std::vector<LabelText> labelTexts_;  // per portion, as labelOf formatted it last
    mutable kit::TextCache labels_;
    mutable bool labelsFresh_ = false;
    mutable double captionHeight_ = -1;
    kit::FaceCache face_, overlay_;
    kit::PieRaster pie_;  // face, slices and overlay of a pie, as shown
    std::vector<kit::FaceCache> fills_;  // per portion: the whole track filled in its colour
    // Opaque pictures are copied, not blended; an opaque face hides what lies behind it.
    kit::OpacityMemo faceOpacity_;
    std::vector<kit::OpacityMemo> fillOpacity_;
    kit::ItemDrag drag_;
    BackStyle backStyle_ = BackStyle::Transparent;  // Opaque once BackColor is set: the face fills the widget
    bool dragWraps_ = false;  // a pie being dragged stops at the top instead of wrapping
};

}  // namespace instruments
