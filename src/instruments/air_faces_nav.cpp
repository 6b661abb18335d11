// The compass faces of the aircraft instrument: heading indicator, HSI, RMI,
// ADF and OBI, with the round dial and the plate they share.
#include "instruments/air_instrument.h"

#include "instruments/kit/segment_digits.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace instruments {

namespace {

// Cardinal angles get a letter and the other angles their tens, so 30 gives "3" and 120 gives
// "12"; paintCompassCard only ever passes multiples of 30.
QColor col(kvs::Color c) { return kvs::toQColor(c); }

// Card texts every 30 degrees.
QString cardText(int degrees) {
    switch (degrees) {
    case 0: return QStringLiteral("N");
    case 90: return QStringLiteral("E");
    case 180: return QStringLiteral("S");
    case 270: return QStringLiteral("W");
    default: return QString::number(degrees / 10);
    }
}

// A filled triangle pointing at `tip` from `depth` farther out along direction `degrees`.
void drawIndex(QPainter& p, QPointF centre, double tipRadius, double degrees, double depth, double width,
               const QColor& color) {
    // The painter is turned clockwise by `degrees` about `centre`, so 0 points at the top of the
    // dial and 90 at the right. The tip sits `tipRadius` above the centre and the base `depth`
    // farther out. A negative depth puts the base inside the tip, so the triangle then points
    // outward.
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    QPolygonF t;
    t << QPointF(0, -tipRadius) << QPointF(width / 2, -tipRadius - depth) << QPointF(-width / 2, -tipRadius - depth);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(t);
    p.restore();
}

}  // namespace

// ---- shared pieces ---------------------------------------------------------------------

// A dark plate with rounded corners and four screws around a round dial.
void AirInstrument::paintPanel(QPainter& p) const {
    // The half-pixel inset keeps the one-pixel outline inside the widget instead of half clipped
    // at its edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double rr = std::min(r.width(), r.height()) * 0.08;
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kit::shade(col(bezelColor_), 1.35));
    g.setColorAt(1, kit::shade(col(bezelColor_), 0.7));
    p.setPen(QPen(kit::shade(col(bezelColor_), 0.5), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, rr, rr);
    // Screw radius and corner inset scale with the short side. For a 200×200 plate, s = 5.6 and
    // each screw centre sits 12.32 in from both edges; the 2.0 floor keeps screws visible on tiny
    // widgets.
    const double s = std::max(2.0, std::min(r.width(), r.height()) * 0.028);
    const double in = s * 2.2;
    for (QPointF c : {r.topLeft() + QPointF(in, in), r.topRight() + QPointF(-in, in), r.bottomLeft() + QPointF(in, -in),
                      r.bottomRight() + QPointF(-in, -in)}) {
        // The gradient centre is offset up and to the left of the screw, so the highlight falls on
        // that side.
        QRadialGradient sg(c - QPointF(s * 0.3, s * 0.3), s * 1.2);
        sg.setColorAt(0, QColor(190, 190, 190));
        sg.setColorAt(1, QColor(70, 70, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(sg);
        p.drawEllipse(c, s, s);
        p.setPen(QPen(QColor(40, 40, 40), std::max(0.6, s * 0.3)));
        // The slot is a short line drawn across the screw head.
        p.drawLine(c + QPointF(-s * 0.7, s * 0.35), c + QPointF(s * 0.7, -s * 0.35));
    }
}

// The bezel ring and the black face of a round dial.
void AirInstrument::paintRoundDial(QPainter& p) const {
    const double r = radius();
    // For plate faces the bezel is a thin ring just outside radius(); for the others it reaches
    // half the short side. Either way outer - r is the bezel width. For a 200×200 heading
    // indicator that is 99.5 - 12 = 87.5 for r, so the bezel is 12 wide.
    const double outer = panelShape() ? r + std::max(1.5, std::min(width(), height()) * 0.02) : std::min(width(), height()) * 0.5 - 0.5;
    const QPointF c = centre();
    kit::drawBezel(p, QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), kit::FaceShape::Round,
                   col(bezelColor_), col(faceColor_), outer - r);
    // The ADF is the only round-dial face whose card does not turn (hasCard excludes it), so its
    // card goes into the static under picture here. The turning cards are cached separately by
    // paintCard.
    if (face_ == Adf) paintCompassCard(p, c, r, false);
}

// A compass card: ticks every 5 degrees, texts every 30, turned with the card.
void AirInstrument::paintCompassCard(QPainter& p, QPointF c, double r, bool fine) const {
    const QColor mark = col(markColor_);
    const double major = r * 0.13, minor = r * 0.07;
    p.save();
    p.translate(c);
    // There are 72 ticks, one every 5 degrees, drawn inward from radius r. Multiples of 10 get the
    // longer, thicker stroke.
    for (int d = 0; d < 360; d += 5) {
        const bool ten = d % 10 == 0;
        p.setPen(QPen(mark, ten ? std::max(1.0, r * 0.022) : std::max(0.7, r * 0.014), Qt::SolidLine, Qt::FlatCap));
        const double len = ten ? major : minor;
        p.drawLine(kit::polar(QPointF(0, 0), r, d), kit::polar(QPointF(0, 0), r - len, d));
    }
    // `fine` picks smaller fonts for the crowded faces. The 6.5 and 6.0 point floors keep text
    // legible on small dials.
    const QFont letters = kit::faceFont(std::max(6.5, r * (fine ? 0.2 : 0.22)), true);
    const QFont numbers = kit::faceFont(std::max(6.0, r * (fine ? 0.16 : 0.19)), true);
    for (int d = 0; d < 360; d += 30) {
        p.save();
        p.rotate(d);
        const bool cardinal = d % 90 == 0;
        // The texts sit a fixed gap inside the long ticks. Because each text is drawn after
        // p.rotate(d), it is turned with its angle rather than kept upright.
        const double tr = r - major - r * 0.14;
        kit::drawText(p, QPointF(0, -tr), cardText(d), cardinal ? letters : numbers,
                      cardinal && d == 0 ? kit::mix(mark, col(accentColor_), 0.0) : mark);
        p.restore();
    }
    p.restore();
}

// A small airplane seen from above, nose up, `span` wide.
void AirInstrument::paintAircraftSymbol(QPainter& p, QPointF c, double span, const QColor& color) const {
    // The outline is in coordinates around `c`, with negative y as the nose. It is traced from the
    // nose down the right side, across the tail and back up the left, so the path is
    // mirror-symmetric.
    const double s = span / 2;
    QPainterPath a;
    a.moveTo(0, -s * 0.85);                              // nose
    a.cubicTo(s * 0.09, -s * 0.8, s * 0.1, -s * 0.5, s * 0.1, -s * 0.25);
    a.lineTo(s, -s * 0.05);                              // right wing
    a.lineTo(s, s * 0.12);
    a.lineTo(s * 0.1, s * 0.08);
    a.lineTo(s * 0.07, s * 0.6);
    a.lineTo(s * 0.38, s * 0.72);                        // tail
    a.lineTo(s * 0.38, s * 0.84);
    a.lineTo(0, s * 0.8);
    a.lineTo(-s * 0.38, s * 0.84);
    a.lineTo(-s * 0.38, s * 0.72);
    a.lineTo(-s * 0.07, s * 0.6);
    a.lineTo(-s * 0.1, s * 0.08);
    a.lineTo(-s, s * 0.12);
    a.lineTo(-s, -s * 0.05);
    a.lineTo(-s * 0.1, -s * 0.25);
    a.cubicTo(-s * 0.1, -s * 0.5, -s * 0.09, -s * 0.8, 0, -s * 0.85);
    p.save();
    p.translate(c);
    p.setPen(QPen(kit::shade(color, 0.55), std::max(0.6, span * 0.012)));
    p.setBrush(color);
    p.drawPath(a);
    p.restore();
}

// Legend and readouts in the corners of the plate: the legend at the top left,
// then each of Legends with its readout at the bottom left, top right and bottom right.
void AirInstrument::paintLegendCorners(QPainter& p) const {
    const QRectF r = QRectF(rect());
    // Every size here is a fraction of the plate's short side. `side` keeps the texts inside the
    // screws: 0.11 of the side against screws at about 0.09.
    const double u = std::min(r.width(), r.height());
    const double pad = u * 0.05, side = u * 0.11;  // clear of the screws
    const QColor green(80, 230, 110);
    if (!legend_.isEmpty()) {
        const QFont f = kit::faceFont(std::max(7.0, u * 0.085), true);
        p.setFont(f);
        p.setPen(face_ == Hsi ? green : col(markColor_));
        p.drawText(QRectF(side, pad * 0.4, r.width() / 2, u * 0.12), Qt::AlignLeft | Qt::AlignVCenter, legend_);
    }
    // An empty string splits to one empty item in Qt, so empty lists are tested first to mean "no
    // corners".
    const QStringList names = legends_.isEmpty() ? QStringList() : legends_.split(QLatin1Char(','));
    const QStringList values = readouts_.isEmpty() ? QStringList() : readouts_.split(QLatin1Char(','));
    const QFont nf = kit::faceFont(std::max(6.0, u * 0.07), true);
    // Only the first three names are used. i = 0 goes bottom-left, i = 1 top-right and i = 2
    // bottom-right.
    for (int i = 0; i < std::min<int>(3, names.size()); ++i) {
        const bool right = i > 0, bottom = i != 1;
        const double w = r.width() * 0.3, h = u * 0.1;
        const double x = right ? r.width() - side - w : side;
        // For bottom corners, yName is the upper of two rows: the readout goes there and the name
        // on the row below it. Top corners put the name first and the readout beneath.
        const double yName = bottom ? r.height() - pad * 0.6 - 2 * h : pad * 0.6;
        const Qt::Alignment al = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p.setFont(nf);
        p.setPen(col(markColor_));
        p.drawText(QRectF(x, bottom ? yName + h : yName, w, h), al, names[i].trimmed());
        // A readout is drawn only when a name exists at the same index, so surplus readouts are
        // ignored.
        if (i < values.size()) {
            kit::SegmentStyle st;
            st.lit = QColor(255, 176, 40);
            st.showUnlit = false;
            st.margin = 0.1;
            st.thickness = 0.16;
            const QString v = values[i].trimmed();
            const double cellW = h * 0.62;
            // The readout box is 0.62·h per character and is anchored to the outer side. A
            // 4-character value at h = 20 is therefore 49.6 wide, right-aligned on the right
            // corners.
            const double tw = cellW * v.size();
            const QRectF box(right ? r.width() - side - tw : side, bottom ? yName : yName + h, tw, h);
            kit::drawSegmentText(p, box, v, st);
        }
    }
}

void AirInstrument::paintCard(QPainter& p, double half) const {
    // The card is painted into its own pixmap, whose centre is (half, half) rather than the widget
    // centre. paintEvent later turns it about centre().
    const QPointF c(half, half);
    const double r = radius();
    if (face_ == Obi) {
        // The azimuth ring: ticks and texts around a fixed inner face.
        paintCompassCard(p, c, r, true);
        return;
    }
    // The heading card nearly fills the dial with the larger fonts. The HSI and RMI cards sit a
    // little further in with the fine fonts, leaving room for the fixed outer indices.
    paintCompassCard(p, c, face_ == Heading ? r * 0.97 : r * 0.95, face_ != Heading);
}

void AirInstrument::paintOver(QPainter& p) const {
    const QPointF c = centre();
    const double r = radius();
    const QColor accent = col(accentColor_), mark = col(markColor_);
    switch (face_) {
    case Attitude: paintAttitudeOver(p); return;
    case Heading:
        // This gives seven fixed marks at 45, 90 … 315, touching the card edge. The top mark is
        // skipped because the larger accent index below replaces it.
        for (int d = 45; d < 360; d += 45) drawIndex(p, c, r * 1.0, d, r * 0.09, r * 0.08, mark);
        drawIndex(p, c, r * 0.84, 0, r * 0.16, r * 0.14, accent);
        paintAircraftSymbol(p, c, r * 0.9, accent);
        return;
    case Hsi:
        for (int d = 45; d < 360; d += 45) drawIndex(p, c, r * 0.97, d, r * 0.07, r * 0.06, mark);
        drawIndex(p, c, r * 0.8, 0, r * 0.14, r * 0.12, accent);
        paintAircraftSymbol(p, c, r * 0.42, mark);
        return;
    case Rmi:
        // The RMI and ADF share the same top index and a grey hub that covers the bearing needle's
        // pivot.
        drawIndex(p, c, r * 0.8, 0, r * 0.14, r * 0.12, accent);
        kit::drawHub(p, c, r * 0.08, QColor(70, 70, 70));
        return;
    case Adf:
        drawIndex(p, c, r * 0.8, 0, r * 0.14, r * 0.12, accent);
        kit::drawHub(p, c, r * 0.08, QColor(70, 70, 70));
        return;
    case Obi: {
        // The fixed inner face with the deviation dots and the course index.
        const double inner = r * 0.66;
        // The inner face is opaque and drawn over the turning azimuth card, so only the outer ring
        // of the card shows.
        p.setPen(QPen(kit::shade(col(faceColor_), 2.2), 1));
        p.setBrush(col(faceColor_));
        p.drawEllipse(c, inner, inner);
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        // This draws five dots on each side of centre, 0.16·inner apart, with the centre itself
        // skipped.
        for (int i = -5; i <= 5; ++i) {
            if (i == 0) continue;
            p.drawEllipse(c + QPointF(i * inner * 0.16, 0), r * 0.025, r * 0.025);
        }
        p.setPen(QPen(mark, std::max(1.0, r * 0.02)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, inner * 0.1, inner * 0.1);
        // With depth negative, this accent triangle has its base inside and its tip at 0.99·r,
        // pointing out at the course on the top of the ring.
        drawIndex(p, c, r * 0.99, 0, -r * 0.12, r * 0.12, accent);
        // The mark-coloured triangle at 180 marks the reciprocal, at the bottom of the ring.
        drawIndex(p, c, r * 0.87, 180, r * 0.1, r * 0.1, mark);
        // The TO flag.
        const QRectF flag(c.x() + inner * 0.3, c.y() - inner * 0.55, inner * 0.42, inner * 0.24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(flag);
        kit::drawText(p, flag.center(), QStringLiteral("TO"), kit::faceFont(std::max(6.0, flag.height() * 0.8), true),
                      QColor(20, 20, 20));
        return;
    }
    default: return;
    }
}

// ---- moving parts -------------------------------------------------------------------------

// The HSI's course pointer with its deviation bar, turning with the card.
void AirInstrument::paintHsiMoving(QPainter& p) const {
    const QPointF c = centre();
    const double r = radius();
    const QColor course(230, 60, 220);
    p.save();
    p.translate(c);
    // The pointer turns with the card. With heading 90 (cardAngle −90) and course 120, it is drawn
    // 30 degrees clockwise from the top, which is where 120 lies on the turned card.
    p.rotate(kit::wrapDegrees(course_) + cardAngle());
    const double w = std::max(1.5, r * 0.045);
    p.setPen(Qt::NoPen);
    p.setBrush(course);
    QPolygonF head;
    // The arrow head spans −0.78·r to −0.58·r. A stem continues to −0.36·r, a tail stub is at
    // 0.36…0.78·r, and the gap between them holds the deviation bar.
    head << QPointF(0, -r * 0.78) << QPointF(w * 2.2, -r * 0.58) << QPointF(w * 0.55, -r * 0.58)
         << QPointF(w * 0.55, -r * 0.36) << QPointF(-w * 0.55, -r * 0.36) << QPointF(-w * 0.55, -r * 0.58)
         << QPointF(-w * 2.2, -r * 0.58);
    p.drawPolygon(head);
    p.drawRect(QRectF(-w * 0.55, r * 0.36, w * 1.1, r * 0.42));
    p.drawRect(QRectF(-w * 0.6, -r * 0.33, w * 1.2, r * 0.66));  // the deviation bar, centred
    p.setBrush(col(markColor_));
    // The four deviation dots lie across the pointer at 0.16·r steps in the turned frame, so they
    // stay square to the course.
    for (int i : {-2, -1, 1, 2}) p.drawEllipse(QPointF(i * r * 0.16, 0), r * 0.028, r * 0.028);
    p.restore();
}

// The OBI's deviation needle (centred: the page sets no deviation).
void AirInstrument::paintObiMoving(QPainter& p) const {
    const QPointF c = centre();
    const double r = radius();
    // The needle is a vertical line through centre, within the inner face (0.62·r against 0.66·r).
    // paintEvent draws it above the overlay.
    p.setPen(QPen(col(pointerColor_), std::max(1.2, r * 0.035), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -r * 0.62), c + QPointF(0, r * 0.62));
}

// A bearing needle: an arrow head at `degrees`, a tail behind the hub.
QRectF AirInstrument::bearingNeedleBounds(double degrees) const {
    const double r = radius();
    // This must match the polygon in paintBearingNeedle. The unturned box covers x = ±1.8·w and y
    // from −0.84·r to 0.8·r, each grown by one pixel, before turnedRect turns it by `degrees`
    // about centre(). movingArea relies on it for the ADF repaint.
    const double w = std::max(1.4, r * 0.05);
    return kit::turnedRect(QRectF(-w * 1.8 - 1, -r * 0.84 - 1, w * 3.6 + 2, r * 1.64 + 2), centre(), degrees);
}

void AirInstrument::paintBearingNeedle(QPainter& p, double degrees, const QColor& color, bool doubleBar) const {
    const QPointF c = centre();
    const double r = radius();
    const double w = std::max(1.4, r * 0.05);
    p.save();
    p.translate(c);
    p.rotate(degrees);
    p.setPen(QPen(kit::shade(color, 0.55), 0.6));
    p.setBrush(color);
    QPolygonF n;
    // The outline runs from the tip down the right of the shaft to a splayed tail at 0.8·r, then
    // back up the left. Nose and tail share the one polygon.
    n << QPointF(0, -r * 0.84) << QPointF(w * 1.8, -r * 0.6) << QPointF(w * 0.5, -r * 0.6)
      << QPointF(w * 0.5, r * 0.62) << QPointF(w * 1.6, r * 0.8) << QPointF(-w * 1.6, r * 0.8)
      << QPointF(-w * 0.5, r * 0.62) << QPointF(-w * 0.5, -r * 0.6) << QPointF(-w * 1.8, -r * 0.6);
    p.drawPolygon(n);
    // The optional crossbar sits on the shaft just forward of the hub; the callers here pass
    // false.
    if (doubleBar) p.drawRect(QRectF(-w * 1.5, -r * 0.2, w * 3, r * 0.05));
    p.restore();
}

}  // namespace instruments
