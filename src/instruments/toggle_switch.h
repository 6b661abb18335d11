#pragma once
// The toggle switch: flips when clicked (or with the space bar), shows a text
// face or a drawn bitmap face for each of its two states, and can play a sound
// for the state it turns to.

#include "platform/color.h"
#include "platform/instrument.h"

namespace instruments {

class ToggleSwitch : public kvs::Instrument {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Toggle"); }

    enum class Style { Text, Bitmap };
    enum class Bitmap { Rocker, Lever, Slide, PushButton };
    // Transparent: the container shows around the face; a BackColor write makes it opaque.
    enum class BackStyle { Transparent, Opaque };

    bool isOn() const { return on_; }
    // Sets the state; plays the sound of the new face when sounds are on.
    void setOn(bool on);
    // The sound file the switch plays when it turns on (or off), empty when silent.
    QString soundFor(bool on) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    // What the face shows now, as the key of its cached picture.
    const QString& faceKey() const;
    QString contentKey() const;
    QRectF bitmapRect(qreal dpr) const;
    void paintTextFace(QPainter& p, const QRectF& r) const;

    bool on_ = false;
    Style style_ = Style::Text;
    Bitmap bitmap_ = Bitmap::Rocker;
    int bitmapWidth_ = 34, bitmapHeight_ = 34;
    QString offText_ = QStringLiteral("Off"), onText_ = QStringLiteral("On");
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    kvs::Color textColor_ = 0x000000, faceColor_ = 0xC8C8C8, onColor_ = 0x30C040, accent_ = 0x2020C8;
    kvs::Color backColor_ = 0x8000000F;
    bool soundEnabled_ = false;
    QString offSound_, onSound_;
    bool pressed_ = false;
    BackStyle backStyle_ = BackStyle::Transparent;
    mutable QString keys_[2];  // faceKey() of the off and on face, empty when the look changed
};

}  // namespace instruments
