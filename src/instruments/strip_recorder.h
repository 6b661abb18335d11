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

    // Paints so far, face renders and renders of the moving layer (tests, benchmark).
    int paints() const { return paints_; }
    int faceRenders() const { return face_.renders(); }
    int layerRenders() const { return layerRenders_; }
    void dropCaches() { faceChanged(); }
    // Renders of the trace layer, and of those the ones drawn whole, not scrolled.
    int traceRenders() const { return traceRenders_; }
    int traceRedraws() const { return traceRedraws_; }
    // Trace vertices of the last paint, all variables (tests).
    int lastVertexCount() const { return lastVertices_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildTable();
    void faceChanged();
    // The traces, stamps or view changed: the moving layer is drawn afresh.
    void viewChanged();
    void dataChanged();
    void addValue(int variable, double v);
    void addBlock(int variable, const std::vector<double>& block);
    void addStamp(bool symbol, double position, const QString& text);
    void clearData();
    void setPaused(bool on);
    int64_t newest() const;
    QRect dataArea() const;
    // Sample before the first one in view in pan mode: x = left + (n - s0) * step.
    int64_t panOrigin() const;
    StripHistory& historyOf(const kvs::Variant& variable);

    void paintFace(QPainter& p) const;
    void paintLayer(qreal dpr);
    struct TraceGrid {
        double step;     // device columns per sample
        double x0;       // column of sample from0
        int64_t from0;
        int64_t scroll;  // whole columns the pan has moved since the first sample
    };
    TraceGrid traceGrid(qreal dpr) const;
    void paintTraceLayer(qreal dpr);
    // The traces from sample `since` on (all in view when it is older).
    void paintTraces(QPainter& p, qreal dpr, int64_t since);
    void paintTimeLabels(QPainter& p) const;
    void paintStamps(QPainter& p) const;
    void paintHandles(QPainter& p) const;
    double yOf(double value) const;
    QFont stampFont() const;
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
    QPixmap layer_;  // the face with everything that moves drawn over it
    bool layerDirty_ = true, layerAllDirty_ = true;
    struct Traces {
        QPixmap pixmap;  // the plot's box, transparent but for the traces
        qreal dpr = 0;
        int span = 0;
        int64_t end = 0, scroll = 0;
    } traces_;
    bool tracesDirty_ = true;
    int traceRenders_ = 0, traceRedraws_ = 0;
    int layerRenders_ = 0;
    std::vector<StripHistory::Vertex> vertices_;
    QTimer frame_;
    QElapsedTimer sincePaint_;
    bool repaintDue_ = false;
    int paints_ = 0, lastVertices_ = 0;


    Handle drag_ = Handle::None;
    QPointF dragStart_;
    double dragMin_ = 0, dragMax_ = 0;
    int dragSpan_ = 0;
};

}  // namespace instruments
