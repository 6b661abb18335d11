#pragma once
// The strip chart recorder: five pens over a gridded plot, fed point by point
// or in blocks into ring buffers, with captions at saved positions, text and
// symbol stamps, a pause that freezes the view while points keep coming, pan
// and wrap-around display, and white handles on the axes that stretch the
// scales. The static face is cached, traces are decimated to the plot's pixel
// columns and repaints are coalesced to frames.

#include "instruments/draw_kit.h"
#include "instruments/kit/binding.h"
#include "instruments/strip_history.h"
#include "platform/color.h"
#include "platform/instrument.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <array>
#include <vector>

namespace instruments {

class StripRecorder : public kvs::Instrument {
    Q_OBJECT
public:
    explicit StripRecorder(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("Strip"); }

    static constexpr int kVariables = 5;
    static constexpr int kMaxCaptions = 4;
    static constexpr int kMinSpan = 10;  // fewest visible points

    struct Caption {
        QString text;
        double x = 0.5, y = 0.5;  // centre, fractions of the control
        double size = 0.05;       // text height, fraction of the control's height
        bool bold = false;
        kvs::Color color = 0xF0F0F0;
    };
    struct Variable {
        QString name = QStringLiteral("Variable");
        int marker = 0;  // None, Dot, Square
        kvs::Color color = 0x00FFFF;
        double width = 1.5;
        bool visible = true;
    };
    struct Stamp {
        int64_t sample;  // the newest sample when it was made
        bool symbol;
        int mode;        // 0 a fraction of the plot from its top, 1 a value
        double position;
        kvs::Color color;
        QString text;
    };
    enum class Handle { None, Top, Bottom, Span };

    // The plot area in widget coordinates.
    QRectF plotArea() const;
    // Where a handle sits now.
    QRectF handleRect(Handle h) const;
    // Where a time label of that width under grid line x goes.
    QRectF timeLabelBox(double x, double textWidth) const;
    // Where the text of a stamp marked at (x, y) goes.
    QRectF textStampBox(double x, double y) const;
    Handle dragging() const { return drag_; }

    const StripHistory& history(int variable) const { return histories_[static_cast<size_t>(variable)]; }
    // x of sample n in the current view, and whether it is in view.
    bool xOf(int64_t n, double& x) const;
    // The newest sample shown: frozen while paused.
    int64_t viewEnd() const;
    int visiblePoints() const { return span_; }
    double yMin() const { return yMin_; }
    double yMax() const { return yMax_; }
    bool paused() const { return paused_; }
    int displayMode() const { return displayMode_; }
    const std::vector<Stamp>& stamps() const { return stamps_; }
    const Caption& caption(int index) const { return captions_[index - 1]; }

    // Paints so far and face renders (tests, benchmark).
    int paints() const { return paints_; }
    int faceRenders() const { return face_.renders(); }
    void dropCaches() { faceChanged(); }
    // Renders of the paper (grid, traces, stamps) and of those the ones drawn
    // whole, not scrolled on with only the new strip drawn.
    int traceRenders() const { return traceRenders_; }
    int traceRedraws() const { return traceRedraws_; }
    // Shows at once the points that the next frame would show (benchmark).
    void showPendingFrame() {
        if (framePending_) showFrame(isVisible());
    }
    // Frames whose new points were scrolled in on screen (tests).
    int screenScrolls() const { return screenScrolls_; }
    // Trace vertices of the last paper render, all variables (tests).
    int lastVertexCount() const { return lastVertices_; }
    // The plot's inside, the moving paper, and the strip of time labels under it.
    QRect paperRect() const;
    QRect labelWindow() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    // The traces, stamps or view changed: the paper is drawn afresh.
    void viewChanged();
    // New points or stamps: a frame within the next few milliseconds.
    void dataChanged();
    void addValue(int variable, double v);
    void addBlock(int variable, const std::vector<double>& block);
    void addStamp(bool symbol, double position, const QString& text);
    void clearData();
    void setPaused(bool on);
    int64_t newest() const;
    QRect dataArea() const;
    // Sample before the first one in view in pan mode: x = left + (n - s0) * step.
    int64_t panOrigin(int64_t end) const;
    StripHistory& historyOf(const kvs::Variant& variable);

    void paintFace(QPainter& p) const;
    // The paper's track: device columns per sample, and the whole device
    // columns the paper has moved (pan) since the first sample.
    struct Track {
        double step;
        int64_t scroll;
    };
    Track track(int64_t end, qreal dpr) const;
    // Device column on the paper of sample position n (fractional for grid lines).
    double paperX(double n, const Track& t) const;
    double paperAx() const;
    // Shows the points that came since the last frame: on screen the paper and
    // the time labels are scrolled and only the new strip is painted.
    void showFrame(bool onScreen);
    bool advancePaper(int64_t end, bool onScreen);
    // Draws the paper afresh, or its device columns [c0, c1), for the shown end.
    void redrawPaper(qreal dpr);
    void drawPaper(int c0, int c1);
    void drawPaperGrid(int c0, int c1);
    // The traces and stamps that reach into device columns [c0, c1), drawn
    // band by band of rows.
    void gatherTraces(double c0, double c1);
    void strokeTraces(QPainter& p, const QRectF& band) const;
    void paintStamps(QPainter& p, double c0, double c1, const QRectF& band) const;
    void paintSweep(QPainter& p) const;
    void paintTimeLabels(QPainter& p, const QRect& band) const;
    void paintHandles(QPainter& p) const;
    void paintOverlays(QPainter& p, const QRect& band) const;
    // Pixels a trace point's pen reaches on either side of it, markers included.
    double reach(qreal dpr) const;
    // Captions that reach into the plot or the time labels: drawn over them, and
    // the chart is then repainted instead of scrolled.
    bool captionOverData(const Caption& c) const;
    double yOf(double value) const;
    // The fonts follow the control's height; kept until it changes.
    struct Fonts {
        int height = -1;
        QFont scale, stamp;
        double stampHeight = 0;  // line height of the stamp font, whole pixels
    };
    const Fonts& fonts() const;
    const QFont& stampFont() const { return fonts().stamp; }
    const QFont& scaleFont() const { return fonts().scale; }
    // A time label's picture, kept by its text until the look or size changes.
    QPixmap timeLabel(const QString& text, double textTop, qreal dpr) const;
    Handle handleAt(QPointF pos) const;

    std::array<StripHistory, kVariables> histories_;
    kit::ItemSet<Variable> variables_{kVariables, kVariables};
    kit::ItemSet<Caption> captions_{1, kMaxCaptions};
    std::vector<Stamp> stamps_;

    double yMin_ = -10, yMax_ = 10, samplePeriod_ = 0.1, axisOrigin_ = 0;
    int span_ = 300, historySize_ = 20000, yDivisions_ = 4, xDivisions_ = 10;
    int displayMode_ = 0, stampMode_ = 0;
    kvs::Color stampColor_ = 0xFFFFFF;
    bool paused_ = false;
    int64_t pausedEnd_ = 0;
    kvs::Color backColor_ = 0x36302C, plotColor_ = 0x141010, gridColor_ = 0x3C462C, textColor_ = 0xD4CEC8;
    kvs::Color handleColor_ = 0xFFFFFF;

    kit::FaceCache face_;
    QImage paper_;  // the plot's inside at the device pixel ratio
    bool paperValid_ = false;
    struct Shown {
        int64_t end = 0;     // the newest sample on the paper
        int64_t scroll = 0;  // the paper's track then
        int span = 0;
    } shown_;
    int traceRenders_ = 0, traceRedraws_ = 0, screenScrolls_ = 0;
    std::vector<StripHistory::Vertex> vertices_;
    struct TracePoints {
        std::vector<QPointF> points;
        std::vector<int64_t> keys;  // the run of each point
    };
    std::array<TracePoints, kVariables> traces_;
    QTimer frame_;
    QElapsedTimer sinceFrame_;
    bool framePending_ = false;
    bool frameQueued_ = false;  // a frame asked for right after the running handler
    mutable Fonts fonts_;
    mutable QHash<QString, QPixmap> timeLabels_;
    mutable qreal timeLabelsDpr_ = 0;
    bool updatePending_ = false;  // asked for a repaint that has not come yet
    int paints_ = 0, lastVertices_ = 0;

    Handle drag_ = Handle::None;
    QPointF dragStart_;
    double dragMin_ = 0, dragMax_ = 0;
    int dragSpan_ = 0;
};

}  // namespace instruments
