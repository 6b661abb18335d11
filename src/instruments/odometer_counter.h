#pragma once
// The odometer: a row of digit drums on a plate, with an optional caption
// above them. A new value rolls the drums over to it; what is read back is the
// number last written, exactly. A value that outgrows the drums wraps round as
// on a real counter (999999 + 1 shows 000000). The plate, the caption and the
// drum window are a cached face; a rolling frame repaints only the wheels it
// turned. On a plain container the counter paints its corners in the
// container's colour, so that a frame does not repaint the container too.

#include "instruments/kit/digit_drums.h"
#include "instruments/kit/face_cache.h"
#include "platform/color.h"
#include "platform/instrument.h"

#include <optional>

namespace instruments {

class OdometerCounter : public kvs::Instrument {
    Q_OBJECT
public:
    explicit OdometerCounter(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Odometer"); }

    double value() const { return value_; }
    void setValue(double v);
    // The value the drums show now (between the old and the new while rolling).
    double shown() const { return roll_.shown(); }
    bool rolling() const { return roll_.rolling(); }
    // Where the drum row sits (logical pixels).
    QRectF drumArea() const;
    int faceRenders() const { return face_.renders(); }
    // Drops every cached picture (benchmark of cold paints).
    void dropCaches();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    // The container's colour where the plate's round corners leave it showing,
    // when it is a plain one: then the counter paints all of itself.
    std::optional<QColor> containerColor() const;
    // Asks for a repaint of the wheels whose window the roll has turned.
    void rollFrame();
    std::vector<int> windowRows() const;
    void paintFace(QPainter& p) const;
    kit::DrumStyle makeDrumStyle() const;
    QRectF captionArea() const;

    double value_ = 0;
    QString caption_;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    int wheels_ = 6, decimals_ = 0;
    kvs::Color plateColor_ = 0x00303030, captionColor_ = 0x00F0F0F0;
    kvs::Color wheelColor_ = 0x001E1C1C, digitColor_ = 0x00EEF2F2;
    kvs::Color fractionWheelColor_ = 0x001418C4, fractionDigitColor_ = 0x00FAFAFA;
    kit::DrumRoll roll_;
    int rollTime_ = 350;
    kit::FaceCache face_;
    kit::DrumStyle style_;              // from the settings, kept until they change
    std::optional<QColor> backdrop_;    // painted under the plate's corners
    std::vector<int> rows_;  // the wheels' window rows, as last asked to repaint
};

}  // namespace instruments
