#pragma once
// The numeric LED display: a row of seven-segment digit cells behind a window,
// showing either a text (DisplayText) or a number (Value) laid out by its
// digits and decimals. Writing a text shows the text, writing a number shows
// the number; DisplayMode tells which is shown (0 the number, 1 the text).
//
// A number is shown with its configured decimals when it fits the digit
// cells, with fewer when its whole part needs them, and in exponent form
// ("1.66667E8") when even its whole part does not fit; dashes only when it
// fits in no form or is not a number.

#include "instruments/kit/face_cache.h"
#include "instruments/kit/segment_cell_pictures.h"
#include "instruments/kit/segment_digits.h"
#include "platform/color.h"
#include "platform/instrument.h"

namespace instruments {

class DigitelDisplay : public kvs::Instrument {
    Q_OBJECT
public:
    enum class Mode { Number, Text };
    enum class Border { None, Sunken, Bezel };
    enum class Alignment { Right, Center, Left };

    explicit DigitelDisplay(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Digitel"); }

    double value() const { return value_; }
    void setValue(double v);
    const QString& displayText() const { return text_; }
    void setDisplayText(const QString& t);
    Mode mode() const { return mode_; }
    // The characters the cells show now.
    QString shownText() const;
    // Where the digit cells lie (logical pixels).
    QRectF windowArea() const;
    // The area the cells of `text` are laid out in, right-aligned, so that
    // they stand where the alignment puts them.
    QRectF cellsArea(const QString& text) const;
    kit::SegmentStyle segmentStyle() const;

    int faceRenders() const { return face_.renders(); }
    int cellRenders() const { return cells_.renders(); }
    // Drops the cached face and cell pictures (benchmark of cold paints).
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    void setShown(Mode m, double v, const QString& t);
    void paintFace(QPainter& p) const;
    double borderWidth() const;

    Mode mode_ = Mode::Number;
    double value_ = 0;
    QString text_;
    int digits_ = 6, decimals_ = 0;
    Alignment align_ = Alignment::Center;
    Border border_ = Border::Bezel;
    kvs::Color backColor_ = 0x00000000, litColor_ = 0x002828FF, bezelColor_ = 0x00262626;
    double unlitLevel_ = 0.14;
    double slant_ = 0.05, thickness_ = 0.12, aspect_ = 0.56;
    kit::FaceCache face_;
    kit::SegmentCellPictures cells_;
};

}  // namespace instruments
