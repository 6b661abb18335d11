#pragma once
// The aircraft instrument: one class whose Face setting makes it a heading
// indicator, airspeed indicator, altimeter, vertical speed indicator, HSI,
// attitude indicator, RMI, ADF, OBI or turn indicator. Every written value is
// held as given (a get reads it back) and shown at once; angles that grow
// without limit are drawn modulo 360. The static face and the turning cards are
// cached pictures; a value write repaints only where the face's moving parts
// were and are, and a value the face does not show repaints nothing.

#include "instruments/kit/bezel.h"
#include "instruments/kit/colors.h"
#include "instruments/kit/face_cache.h"
#include "instruments/kit/face_text.h"
#include "instruments/kit/geometry.h"
#include "instruments/kit/pixels.h"
#include "instruments/kit/pointers.h"
#include "instruments/kit/round_scale.h"
#include "instruments/kit/angles.h"
#include "instruments/kit/binding.h"
#include "instruments/kit/banded_paint.h"
#include "platform/color.h"
#include "platform/instrument.h"

#include <vector>

namespace instruments {

class AirInstrument : public kvs::Instrument {
    Q_OBJECT
public:
    enum Face { Heading, Airspeed, Altimeter, Climb, Hsi, Attitude, Rmi, Adf, Obi, Turn };
    static QStringList faceNames();

    explicit AirInstrument(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Air"); }

    Face face() const { return face_; }
    // Face renders so far (tests, benchmark).
    int faceRenders() const { return under_.renders() + card_.renders() + over_.renders(); }
    // Drops the cached pictures (benchmark of cold paints).
    void dropCaches();
    // What the moving parts (needles, turning cards, the attitude ball) cover
    // now, in widget coordinates: a value write repaints this before and after.
    QRect movingArea() const;

    // A coloured arc of a scale (the airspeed ranges).
    struct Band {
        double from = 0, to = 0;
        kvs::Color color = 0x30B030;
        bool inner = false;  // a narrower arc inside the scale
    };

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    void setValue(double& member, double v);
    bool shows(const double& member) const;  // the face draws this value

    // Geometry: the round dial of every face but the turn indicator.
    QPointF centre() const;
    double radius() const;  // of the dial inside the bezel
    bool panelShape() const;  // a rectangular plate around the dial

    // Painting, one set per face (the faces' own files).
    void paintUnder(QPainter& p) const;                // static, below the moving parts
    void paintOver(QPainter& p) const;                 // static, above them
    bool hasCard() const;                              // a turning card or ball
    bool hasOverlay() const;
    double pitchOffset() const;                        // of the horizon, in pixels down
    void paintCard(QPainter& p, double half) const;    // the card around (half, half)
    double cardAngle() const;                          // degrees the card turns clockwise
    void paintMoving(QPainter& p) const;               // needles, pointers, the horizon

    void paintPanel(QPainter& p) const;
    void paintRoundDial(QPainter& p) const;
    void paintCompassCard(QPainter& p, QPointF c, double r, bool fine) const;
    void paintLegendCorners(QPainter& p) const;
    void paintAircraftSymbol(QPainter& p, QPointF c, double span, const QColor& color) const;

    void paintAirspeedUnder(QPainter& p) const;
    void paintAltimeterUnder(QPainter& p) const;
    void paintClimbUnder(QPainter& p) const;
    void paintAirspeedMoving(QPainter& p) const;
    void paintAltimeterMoving(QPainter& p) const;
    void paintClimbMoving(QPainter& p) const;
    void paintHsiMoving(QPainter& p) const;
    void paintObiMoving(QPainter& p) const;
    void paintBearingNeedle(QPainter& p, double degrees, const QColor& color, bool doubleBar) const;
    void paintAttitudeOver(QPainter& p) const;
    QSize ladderSize() const;
    void paintLadder(QPainter& p, QSizeF size) const;
    void paintAttitudeBall(QPainter& p, const QPixmap& ladder) const;
    QRectF ballWindow() const;
    QRectF altimeterHandsBounds() const;
    QRectF bearingNeedleBounds(double degrees) const;
    QRectF turnSymbolBounds() const;
    double airspeedAngle() const;
    double climbAngle() const;
    QRectF sweepNeedleBounds(double degrees) const;  // the airspeed and climb needle with its hub
    void paintAttitudeMoving(QPainter& p) const;
    void paintTurnUnder(QPainter& p) const;
    void paintTurnMoving(QPainter& p) const;

    Face face_ = Heading;
    // Values (members of the class).
    double compassHeading_ = 0, altitude_ = 0, airSpeed_ = 0, climbRate_ = 0, hsiHeading_ = 0;
    double pitch_ = 0, roll_ = 0, turnRate_ = 0, adfBearing_ = 0, obiCourse_ = 0, rmiBearing_ = 0;
    double course_ = 0;  // the HSI's course pointer
    // Legends and readouts.
    QString legend_, units_, legends_, readouts_;
    // Scales of the airspeed, climb and turn faces.
    double scaleMin_ = 0, scaleMax_ = 200, scaleStart_ = 10, scaleSweep_ = 320, rateMark_ = 10;
    int majors_ = 8, minors_ = 4;
    kit::ItemSet<Band> bands_{0, 6};
    // Colours.
    kvs::Color faceColor_ = 0x141414, markColor_ = 0xF0F0F0, pointerColor_ = 0xF4F4F4, accentColor_ = 0x0090FF;
    kvs::Color bezelColor_ = 0x3A3A3A, backColor_ = 0xC0C0C0, skyColor_ = 0xD89A3C, groundColor_ = 0x1E4A7A;

    kit::FaceCache under_, card_, over_;
};

}  // namespace instruments
