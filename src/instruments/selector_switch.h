#pragma once
// The selector switch: a rotary switch with labelled positions around a knob.
// Each item is a position with its text, colour and font number (one of the
// switch's saved fonts). The user turns it by clicking a position, dragging the
// knob, the wheel and the arrow keys; Change is raised when the position moves.
// Control-wide: AppliedColor and AppliedAttribute give the captions' colour and
// font, AppliedColor2 the knob's pointer colour.

#include "instruments/kit/binding.h"
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/item_drag.h"
#include "instruments/kit/knob_cap.h"
#include "platform/color.h"
#include "platform/instrument.h"

#include <QFont>

namespace instruments {

class SelectorSwitch : public kit::DragInstrument {
    Q_OBJECT
public:
    explicit SelectorSwitch(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Selector"); }
    kvs::Variant defaultValue() override;

    struct Item {
        QString text;
        kvs::Color color = 0x000000;
        int attribute = 0;  // font number
    };
    struct Font {
        QString name = QStringLiteral("MS Sans Serif");
        double size = 8.25;
        bool bold = true, italic = false;
        int charset = 0;
    };

    int position() const { return position_; }
    int positionCount() const { return items_.count(); }
    // Direction of position i, degrees clockwise from 12 o'clock.
    double positionAngle(int i) const;
    QPointF knobCentre() const;
    double knobRadius() const;
    // Where the text of position i is drawn (logical pixels).
    QRectF labelRect(int i) const;
    // The position a point means: the label under it, else the nearest direction.
    int positionAt(QPointF p) const;
    QRect knobRegion() const;
    // The knob's cap: its style, size and colours.
    kit::CapSpec capSpec() const;
    // Face renders so far (tests, benchmark).
    int faceRenders() const { return face_.renders(); }
    // Drops the cached face (benchmark of cold paints).
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Turns to position p (bounded); true when it moved.
    bool turnTo(double p);
    // Direction of position i within the sweep, not wrapped into one turn.
    double sweepAngle(int i) const;
    void buildTable();
    void faceChanged();
    const Font& fontOf(int number) const;
    QFont qFontOf(int number) const;
    // A text in one of the saved fonts: its size, and drawn from the left of `r`.
    QSizeF textSize(int font, const QString& text) const;
    void drawTextIn(QPainter& p, const QRectF& r, int font, const QString& text, const QColor& color) const;
    void paintFace(QPainter& p) const;
    void paintLabels(QPainter& p) const;
    void paintCaption(QPainter& p, const QString& text, double x, double y) const;

    // The one thing the user drags: the knob.
    class Knob : public kit::ItemSelection {
    public:
        Knob() : ItemSelection(1, 1) {}
        int count() const override { return 1; }
    };

    kit::ItemSet<Item> items_{1, 32};
    kit::ItemSet<Font> fonts_{1, 8};
    int position_ = 0;
    QString caption_, caption2_;
    double captionX_ = 0.5, captionY_ = 0.1, caption2X_ = 0.5, caption2Y_ = 0.9;
    int faceStyle_ = 0;  // Plain, Panel, Bitmap
    int bitmap_ = 0;     // Machine
    int knobStyle_ = 0;  // Bar, Round, Pointer, Handle
    double knobX_ = 0.5, knobY_ = 0.55, knobSize_ = 0.45;
    double startAngle_ = -45, sweep_ = 90;
    double labelRadiusX_ = 0.8, labelRadiusY_ = 0.8;
    int markStyle_ = 0;  // Dot, Tick, None
    double markRadius_ = 1.2;
    kvs::Color backColor_ = 0x8000000F, faceColor_ = 0x8000000F, knobColor_ = 0x303030, markColor_ = 0x202020;
    kvs::Color appliedColor_ = 0x000000, appliedColor2_ = 0xFFFFFF;
    int appliedAttribute_ = 0;

    kit::FaceCache face_;
    Knob knob_;
    kit::ItemDrag drag_;
};

}  // namespace instruments
