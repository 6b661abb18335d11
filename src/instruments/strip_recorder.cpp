/*
 * Builds the strip recorder's property and method table and handles its data. AddValue and
 * AddArray push points into one of five StripHistory rings and then dataChanged arms a single-shot
 * timer, so a burst of points costs one frame. Property changes either rebuild the cached face
 * (faceChanged) or only invalidate the paper (viewChanged); both end in update(). Pausing freezes
 * the view's end at the newest point while the histories keep filling.
 */
#include "instruments/strip_recorder.h"

#include "controls/strip.h"

#include "platform/errors.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::Variant;

namespace {

// dataChanged starts the frame timer with whatever is left of this interval since the last frame.
constexpr int kFrameMs = 16;        // at most one repaint per frame
constexpr size_t kMaxStamps = 2000;  // the oldest go first

// A missing argument raises InvalidProcedureCall rather than reading past the vector.
const Variant& arg(const std::vector<Variant>& args, size_t i) {
    if (i >= args.size()) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, QStringLiteral("missing argument"));
    return args[i];
}

// A whole number in [lo, hi], else refused.
int whole(const Variant& v, int lo, int hi, const char* what) {
    // Values outside [lo, hi] go to kit::refuseValue with the property's name.
    const int32_t i = v.toLong();
    if (i < lo || i > hi) kit::refuseValue(QString::fromLatin1(what));
    return i;
}

}  // namespace

StripRecorder::StripRecorder(QWidget* parent) : Instrument(parent) {
    // Every variable gets a ring of historySize_ points, 20000 unless set.
    for (auto& h : histories_) h.reset(historySize_);
    captions_.resize(2);
    captions_[0].text = QStringLiteral("Strip Chart");
    captions_[0].y = 0.05;
    const kvs::Color pens[kVariables] = {0x00DDFF, 0xFFD200, 0xC860FF, 0x60E660, 0x288CFF};
    for (int i = 0; i < kVariables; ++i) variables_[i].color = pens[i];
    frame_.setSingleShot(true);
    // The frame shows on screen only while the widget is visible.
    connect(&frame_, &QTimer::timeout, this, [this] { showFrame(isVisible()); });
    sinceFrame_.start();
    // Every pixel is covered by the face or the paper, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking without a pressed button lets mouseMoveEvent change the cursor over the handles.
    setMouseTracking(true);
    buildTable();
}

void StripRecorder::buildTable() {
    using controls::Strip;
    using kit::Redraw;
    using kvs::PropType;
    // Properties bound through b without their own redraw setting rebuild the face when set.
    kit::Binder b(*this, [this] { faceChanged(); });
    const kit::BindOptions view{.redraw = Redraw::None};
    auto viewBind = [this, &b](const char* name, PropType type, std::function<Variant()> get,
                               std::function<void(const Variant&)> set, kit::BindOptions o = {}) -> kvs::PropertyDef& {
        o.redraw = Redraw::None;
        // The setter is wrapped so the paper is redrawn while the cached face is kept.
        return b.bind(name, type, std::move(get), [this, set](const Variant& v) { set(v); viewChanged(); }, o);
    };

    b.page(QStringLiteral("General"));
    b.bind("YMin", PropType::Number, [this] { return Variant(yMin_); }, [this](const Variant& v) {
        const double m = v.toDouble();
        // Written as !(m < yMax_) so a NaN is refused as well.
        if (!(m < yMax_)) kit::refuseValue(QStringLiteral("YMin"));
        yMin_ = m;
    });
    b.bind("YMax", PropType::Number, [this] { return Variant(yMax_); }, [this](const Variant& v) {
        const double m = v.toDouble();
        if (!(m > yMin_)) kit::refuseValue(QStringLiteral("YMax"));
        yMax_ = m;
    });
    b.bind("YDivisions", PropType::Integer, [this] { return Variant(int16_t(yDivisions_)); },
           [this](const Variant& v) { yDivisions_ = whole(v, 1, 20, "YDivisions"); }, {.min = 1, .max = 20});
    b.bind("XDivisions", PropType::Integer, [this] { return Variant(int16_t(xDivisions_)); },
           [this](const Variant& v) { xDivisions_ = whole(v, 1, 20, "XDivisions"); }, {.min = 1, .max = 20});
    viewBind("VisiblePoints", PropType::Integer, [this] { return Variant::longInt(span_); },
             [this](const Variant& v) { span_ = whole(v, kMinSpan, historySize_, "VisiblePoints"); },
             {.min = kMinSpan, .max = 1000000});
    b.bind("HistorySize", PropType::Integer, [this] { return Variant::longInt(historySize_); },
           [this](const Variant& v) {
               historySize_ = whole(v, kMinSpan, 1000000, "HistorySize");
               // Shrinking the history shrinks the visible span with it; clearData then resizes
               // every ring to the new size, dropping all points and stamps.
               span_ = std::min(span_, historySize_);
               clearData();
           }, {.min = kMinSpan, .max = 1000000});
    b.field("SamplePeriod", samplePeriod_, view).set = [this](const Variant& v) {
        samplePeriod_ = v.toDouble();
        viewChanged();
    };
    b.field("AxisOrigin", axisOrigin_, {.id = Strip::AxisOriginId}).set = [this](const Variant& v) {
        axisOrigin_ = v.toDouble();
        viewChanged();
    };
    auto& mode = b.choice("DisplayMode", displayMode_, {QStringLiteral("Pan"), QStringLiteral("Wrap Around")},
                          {.id = Strip::DisplayModeId, .redraw = Redraw::None});
    // The binder's own setter is kept and only followed by a paper redraw.
    mode.set = [this, choose = mode.set](const Variant& v) {
        choose(v);
        viewChanged();
    };
    viewBind("Pause", PropType::Boolean, [this] { return Variant(paused_); },
             [this](const Variant& v) { setPaused(v.toBool()); }, {.id = Strip::PauseId, .onPages = false});
    b.choice("StampMode", stampMode_, {QStringLiteral("Fraction of the plot"), QStringLiteral("Data value")},
             {.id = Strip::StampModeId, .redraw = Redraw::None});

    b.page(QStringLiteral("Captions"));
    auto c = b.items(captions_, {.count = "CaptionCount", .selector = "CaptionIndex",
                                 .selectorId = Strip::CaptionIndexId, .firstItem = 1});
    c.field("Caption", &Caption::text, {.id = kvs::dispid::Caption});
    c.field("CaptionX", &Caption::x);
    c.field("CaptionY", &Caption::y);
    c.field("CaptionSize", &Caption::size);
    c.field("CaptionBold", &Caption::bold);
    c.color("CaptionColor", &Caption::color);

    b.page(QStringLiteral("Variables"));
    auto v = b.items(variables_, {.count = "VariableCount", .selector = "VariableIndex"});
    v.field("VariableName", &Variable::name);
    v.choice("VariableMarker", &Variable::marker, {QStringLiteral("None"), QStringLiteral("Dot"), QStringLiteral("Square")});
    v.color("VariableColor", &Variable::color);
    v.field("VariableWidth", &Variable::width, {.min = 0.5, .max = 6});
    v.field("VariableVisible", &Variable::visible);

    b.page(QStringLiteral("Colors"));
    b.color("BackColor", backColor_);
    b.color("PlotColor", plotColor_);
    b.color("GridColor", gridColor_);
    b.color("TextColor", textColor_);
    b.color("HandleColor", handleColor_);
    b.color("StampColor", stampColor_, {.id = Strip::StampColorId, .redraw = Redraw::None});

    b.method("AddValue", Strip::AddValueId, [this](const std::vector<Variant>& a) {
        historyOf(arg(a, 0)).add(arg(a, 1).toDouble());
        dataChanged();
        return Variant();
    });
    b.method("AddArray", Strip::AddArrayId, [this](const std::vector<Variant>& a) {
        StripHistory& h = historyOf(arg(a, 0));
        const std::vector<double>& block = arg(a, 1).doubleArray();
        h.add(block.data(), static_cast<int>(block.size()));
        dataChanged();
        return Variant();
    });
    b.method("Clear", Strip::ClearId, [this] { clearData(); });
    b.method("AddTextStamp", Strip::AddTextStampId, [this](const std::vector<Variant>& a) {
        // Arguments are position then text; the stamp is tied to the newest point, not to a given
        // sample.
        addStamp(false, arg(a, 0).toDouble(), arg(a, 1).toString());
        return Variant();
    });
    b.method("AddSymbolStamp", Strip::AddSymbolStampId, [this](const std::vector<Variant>& a) {
        addStamp(true, arg(a, 0).toDouble(), QString());
        return Variant();
    });
}

StripHistory& StripRecorder::historyOf(const Variant& variable) {
    // Only indices 0 to 4 are accepted.
    const int i = variable.toInteger();
    if (i < 0 || i >= kVariables) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, QStringLiteral("variable %1").arg(i));
    return histories_[static_cast<size_t>(i)];
}

int64_t StripRecorder::newest() const {
    int64_t n = 0;
    // Variables may be fed unevenly; the one furthest along sets the end of the view.
    for (const auto& h : histories_) n = std::max(n, h.total());
    return n;
}

int64_t StripRecorder::viewEnd() const { return paused_ ? pausedEnd_ : newest(); }

// Until the first span fills, the traces grow from the left edge; then the
// newest point stays at the right edge.
int64_t StripRecorder::panOrigin(int64_t end) const { return std::max<int64_t>(end - span_, 0) - 1; }

void StripRecorder::faceChanged() {
    face_.invalidate();
    // Time labels are dropped too, since their font and colour may have changed.
    timeLabels_.clear();
    viewChanged();
}

void StripRecorder::viewChanged() {
    paperValid_ = false;
    updatePending_ = true;
    update();
}

// Coalesced: at most one frame per display refresh, however many points arrive,
// and never before the running handler has added all of its points.
void StripRecorder::dataChanged() {
    // Later points in the same burst find framePending_ set and only wait for the frame already
    // scheduled. Last frame 10 ms ago: the timer waits 6 ms; 30 ms ago: 0 ms, which still fires
    // only after the running handler returns.
    if (paused_ || framePending_) return;  // paused, the points wait in the history
    framePending_ = true;
    frame_.start(static_cast<int>(std::max<qint64>(0, kFrameMs - sinceFrame_.elapsed())));
}

// What new points change: the plot and the time scale under it, labels whole.
QRect StripRecorder::dataArea() const { return plotArea().adjusted(-31, -3, 31, 28).toAlignedRect() & rect(); }

void StripRecorder::clearData() {
    // reset also applies a changed HistorySize.
    for (auto& h : histories_) h.reset(historySize_);
    stamps_.clear();
    pausedEnd_ = 0;
    viewChanged();
}

void StripRecorder::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    // Recorded on both pause and resume; after resume viewEnd ignores it and follows newest().
    pausedEnd_ = newest();
    // A pending frame is dropped; viewChanged redraws the paper whole instead.
    framePending_ = false;
    frame_.stop();
    viewChanged();
}

void StripRecorder::addStamp(bool symbol, double position, const QString& text) {
    // The stamp marks the newest point's number, 0 when nothing has arrived.
    stamps_.push_back({std::max<int64_t>(0, newest() - 1), symbol, stampMode_, position, stampColor_, text});
    // Past kMaxStamps the oldest stamp is removed.
    if (stamps_.size() > kMaxStamps) stamps_.erase(stamps_.begin());
    if (!paused_) viewChanged();  // drawn with the next frame, the paper whole
}

void StripRecorder::resizeEvent(QResizeEvent* e) {
    // Only a real size change drops the face, the labels and the paper.
    if (e->size() != e->oldSize()) {
        face_.invalidate();
        timeLabels_.clear();
        paperValid_ = false;
    }
    Instrument::resizeEvent(e);
}

}  // namespace instruments
