#include "instruments/strip_recorder.h"

#include "platform/errors.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

namespace {

constexpr kvs::DispId kAxisOrigin = 24, kStampColor = 39, kCaptionIndex = 58, kPause = 63, kDisplayMode = 71;
constexpr kvs::DispId kStampMode = 76, kAddValue = 85, kClear = 86, kAddArray = 87, kAddTextStamp = 92;
constexpr kvs::DispId kAddSymbolStamp = 93;
constexpr int kFrameMs = 16;        // at most one repaint per frame
constexpr size_t kMaxStamps = 2000;  // the oldest go first

Variant toVar(double v) { return Variant(v); }
Variant toVar(int v) { return Variant(static_cast<int16_t>(v)); }
Variant toVar(bool v) { return Variant(v); }
Variant toVar(const QString& v) { return Variant(v); }
Variant toVar(kvs::Color v) { return Variant::longInt(static_cast<int32_t>(v)); }

void fromVar(const Variant& v, double& out) { out = v.toDouble(); }
void fromVar(const Variant& v, bool& out) { out = v.toBool(); }
void fromVar(const Variant& v, QString& out) { out = v.toString(); }
void fromVar(const Variant& v, kvs::Color& out) { out = static_cast<kvs::Color>(v.toLong()); }

[[noreturn]] void refuse(const QString& what) { kvs::raise(kvs::ErrorCode::InvalidPropertyValue, what); }

int inRange(const Variant& v, int lo, int hi, const char* what) {
    const int i = v.toInteger();
    if (i < lo || i > hi) refuse(QString::fromLatin1(what));
    return i;
}

const Variant& arg(const std::vector<Variant>& args, size_t i) {
    if (i >= args.size()) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, QStringLiteral("missing argument"));
    return args[i];
}

}  // namespace

StripRecorder::StripRecorder(QWidget* parent) : Instrument(parent) {
    for (auto& h : histories_) h.reset(historySize_);
    captions_[0].text = QStringLiteral("Strip Chart");
    captions_[0].y = 0.05;
    const kvs::Color pens[kVariables] = {0x00DDFF, 0xFFD200, 0xC860FF, 0x60E660, 0x288CFF};
    for (int i = 0; i < kVariables; ++i) variables_[static_cast<size_t>(i)].color = pens[i];
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, [this] { update(); });
    sincePaint_.start();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    buildTable();
}

void StripRecorder::buildTable() {
    auto& t = table_;
    const QString gen = QStringLiteral("General"), cap = QStringLiteral("Captions"),
                  var = QStringLiteral("Variables"), col = QStringLiteral("Colors");
    // A chart-wide property; `face`: part of the cached face.
    auto prop = [this, &t](const char* name, PropType type, auto& member, const QString& page,
                           kvs::DispId id = kvs::kNoDispId, bool face = true) -> kvs::PropertyDef& {
        auto* m = &member;
        kvs::PropertyDef d;
        d.name = QString::fromLatin1(name);
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = [m] { return toVar(*m); };
        d.set = [this, m, face](const Variant& v) {
            fromVar(v, *m);
            if (face) faceChanged(); else update();
        };
        return t.add(std::move(d));
    };
    // A property of the selected item of an array.
    auto item = [this, &t](const char* name, PropType type, auto& items, auto field, const int* sel, int base,
                           const QString& page) -> kvs::PropertyDef& {
        auto* a = &items;
        kvs::PropertyDef d;
        d.name = QString::fromLatin1(name);
        d.type = type;
        d.page = page;
        d.get = [a, field, sel, base] { return toVar((*a)[static_cast<size_t>(*sel - base)].*field); };
        d.set = [this, a, field, sel, base](const Variant& v) {
            fromVar(v, (*a)[static_cast<size_t>(*sel - base)].*field);
            faceChanged();
        };
        return t.add(std::move(d));
    };
    auto number = [&t](const char* name, kvs::DispId id, PropType type, std::function<Variant()> get,
                       std::function<void(const Variant&)> set, const QString& page) -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = QString::fromLatin1(name);
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = std::move(get);
        d.set = std::move(set);
        return t.add(std::move(d));
    };

    // Captions, counted from 1.
    number("CaptionCount", kvs::kNoDispId, PropType::Integer, [this] { return toVar(captionCount_); },
           [this](const Variant& v) {
               captionCount_ = inRange(v, 1, kMaxCaptions, "CaptionCount");
               captionSel_ = std::min(captionSel_, captionCount_);
               faceChanged();
           }, cap).max = kMaxCaptions;
    number("CaptionIndex", kCaptionIndex, PropType::Integer, [this] { return toVar(captionSel_); },
           [this](const Variant& v) { captionSel_ = inRange(v, 1, captionCount_, "CaptionIndex"); }, cap)
        .min = 1;
    item("Caption", PropType::Text, captions_, &Caption::text, &captionSel_, 1, cap).id = kvs::dispid::Caption;
    item("CaptionX", PropType::Number, captions_, &Caption::x, &captionSel_, 1, cap);
    item("CaptionY", PropType::Number, captions_, &Caption::y, &captionSel_, 1, cap);
    item("CaptionSize", PropType::Number, captions_, &Caption::size, &captionSel_, 1, cap);
    item("CaptionBold", PropType::Boolean, captions_, &Caption::bold, &captionSel_, 1, cap);
    item("CaptionColor", PropType::Color, captions_, &Caption::color, &captionSel_, 1, cap);

    // Variables, counted from 0 as AddValue counts them.
    number("VariableIndex", kvs::kNoDispId, PropType::Integer, [this] { return toVar(variableSel_); },
           [this](const Variant& v) { variableSel_ = inRange(v, 0, kVariables - 1, "VariableIndex"); }, var)
        .max = kVariables - 1;
    item("VariableName", PropType::Text, variables_, &Variable::name, &variableSel_, 0, var);
    auto& marker = number("VariableMarker", kvs::kNoDispId, PropType::Choice,
                          [this] { return toVar(variables_[static_cast<size_t>(variableSel_)].marker); }, {}, var);
    marker.choices = {QStringLiteral("None"), QStringLiteral("Dot"), QStringLiteral("Square")};
    marker.set = [this, choices = marker.choices](const Variant& v) {
        int m = v.type() == kvs::VarType::String ? static_cast<int>(choices.indexOf(v.toString())) : v.toInteger();
        if (m < 0 || m >= choices.size()) refuse(QStringLiteral("VariableMarker"));
        variables_[static_cast<size_t>(variableSel_)].marker = m;
        update();
    };
    item("VariableColor", PropType::Color, variables_, &Variable::color, &variableSel_, 0, var);
    item("VariableWidth", PropType::Number, variables_, &Variable::width, &variableSel_, 0, var);
    item("VariableVisible", PropType::Boolean, variables_, &Variable::visible, &variableSel_, 0, var);

    // Scales and history.
    number("YMin", kvs::kNoDispId, PropType::Number, [this] { return toVar(yMin_); },
           [this](const Variant& v) {
               const double m = v.toDouble();
               if (!(m < yMax_)) refuse(QStringLiteral("YMin"));
               yMin_ = m;
               faceChanged();
           }, gen);
    number("YMax", kvs::kNoDispId, PropType::Number, [this] { return toVar(yMax_); },
           [this](const Variant& v) {
               const double m = v.toDouble();
               if (!(m > yMin_)) refuse(QStringLiteral("YMax"));
               yMax_ = m;
               faceChanged();
           }, gen);
    number("YDivisions", kvs::kNoDispId, PropType::Integer, [this] { return toVar(yDivisions_); },
           [this](const Variant& v) { yDivisions_ = inRange(v, 1, 20, "YDivisions"); faceChanged(); }, gen);
    number("XDivisions", kvs::kNoDispId, PropType::Integer, [this] { return toVar(xDivisions_); },
           [this](const Variant& v) { xDivisions_ = inRange(v, 1, 20, "XDivisions"); faceChanged(); }, gen);
    number("VisiblePoints", kvs::kNoDispId, PropType::Integer, [this] { return Variant::longInt(span_); },
           [this](const Variant& v) {
               const int s = v.toLong();
               if (s < kMinSpan || s > historySize_) refuse(QStringLiteral("VisiblePoints"));
               span_ = s;
               update();
           }, gen);
    number("HistorySize", kvs::kNoDispId, PropType::Integer, [this] { return Variant::longInt(historySize_); },
           [this](const Variant& v) {
               const int s = v.toLong();
               if (s < kMinSpan || s > 1000000) refuse(QStringLiteral("HistorySize"));
               historySize_ = s;
               span_ = std::min(span_, s);
               clearData();
           }, gen);
    prop("SamplePeriod", PropType::Number, samplePeriod_, gen, kvs::kNoDispId, false);
    prop("AxisOrigin", PropType::Number, axisOrigin_, gen, kAxisOrigin, false);
    auto& mode = number("DisplayMode", kDisplayMode, PropType::Choice, [this] { return toVar(displayMode_); },
                        [this](const Variant& v) {
                            displayMode_ = inRange(v, 0, 1, "DisplayMode");
                            update();
                        }, gen);
    mode.choices = {QStringLiteral("Pan"), QStringLiteral("Wrap Around")};
    number("Pause", kPause, PropType::Boolean, [this] { return Variant(paused_); },
           [this](const Variant& v) { setPaused(v.toBool()); }, gen).onPages = false;
    auto& smode = number("StampMode", kStampMode, PropType::Choice, [this] { return toVar(stampMode_); },
                         [this](const Variant& v) { stampMode_ = inRange(v, 0, 1, "StampMode"); }, gen);
    smode.choices = {QStringLiteral("Fraction of the plot"), QStringLiteral("Data value")};

    prop("BackColor", PropType::Color, backColor_, col);
    prop("PlotColor", PropType::Color, plotColor_, col);
    prop("GridColor", PropType::Color, gridColor_, col);
    prop("TextColor", PropType::Color, textColor_, col);
    prop("HandleColor", PropType::Color, handleColor_, col, kvs::kNoDispId, false);
    prop("StampColor", PropType::Color, stampColor_, col, kStampColor, false);

    t.addMethod({QStringLiteral("AddValue"), kAddValue, [this](const std::vector<Variant>& a) {
                     StripHistory& h = historyOf(arg(a, 0));
                     h.add(arg(a, 1).toDouble());
                     dataChanged();
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("AddArray"), kAddArray, [this](const std::vector<Variant>& a) {
                     StripHistory& h = historyOf(arg(a, 0));
                     const std::vector<double>& block = arg(a, 1).doubleArray();
                     h.add(block.data(), static_cast<int>(block.size()));
                     dataChanged();
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("Clear"), kClear, [this](const std::vector<Variant>&) {
                     clearData();
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("AddTextStamp"), kAddTextStamp, [this](const std::vector<Variant>& a) {
                     addStamp(false, arg(a, 0).toDouble(), arg(a, 1).toString());
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("AddSymbolStamp"), kAddSymbolStamp, [this](const std::vector<Variant>& a) {
                     addStamp(true, arg(a, 0).toDouble(), QString());
                     return Variant();
                 }});
}

StripHistory& StripRecorder::historyOf(const Variant& variable) {
    const int i = variable.toInteger();
    if (i < 0 || i >= kVariables) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, QStringLiteral("variable"));
    return histories_[static_cast<size_t>(i)];
}

int64_t StripRecorder::newest() const {
    int64_t n = 0;
    for (const auto& h : histories_) n = std::max(n, h.total());
    return n;
}

int64_t StripRecorder::viewEnd() const { return paused_ ? pausedEnd_ : newest(); }

void StripRecorder::faceChanged() {
    face_.invalidate();
    update();
}

// Coalesced: at most one repaint per frame, however many points arrive.
void StripRecorder::dataChanged() {
    if (paused_ || repaintDue_) return;
    repaintDue_ = true;
    const qint64 since = sincePaint_.elapsed();
    if (since >= kFrameMs)
        update();
    else
        frame_.start(static_cast<int>(kFrameMs - since));
}

void StripRecorder::clearData() {
    for (auto& h : histories_) h.reset(historySize_);
    stamps_.clear();
    pausedEnd_ = 0;
    update();
}

void StripRecorder::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    pausedEnd_ = newest();
    update();
}

void StripRecorder::addStamp(bool symbol, double position, const QString& text) {
    stamps_.push_back({std::max<int64_t>(0, newest() - 1), symbol, stampMode_, position, stampColor_, text});
    if (stamps_.size() > kMaxStamps) stamps_.erase(stamps_.begin());
    dataChanged();
}

void StripRecorder::resizeEvent(QResizeEvent* e) {
    face_.invalidate();
    Instrument::resizeEvent(e);
}

}  // namespace instruments
