#include "platform/control_look.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/intrinsic_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace kvs {

class LabelWidget : public QLabel {
public:
    LabelWidget(Label* owner, QWidget* parent) : QLabel(parent), owner_(owner) {}
    std::function<void(const QString&)> onEvent;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onEvent) onEvent("Click");
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLabel::mouseDoubleClickEvent(e);
        if (onEvent) onEvent("DblClick");
    }

private:
    Label* owner_;
};

namespace {
QString displayText(QString s) {
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
Qt::Alignment qtAlign(Align a) {
    switch (a) {
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}
}  // namespace

Label::Label(Form& form, const ControlDef& def, QWidget* parent)
    : Control(form, def),
      caption_(def.captionText),
      fore_(def.foreColor.value_or(sys::ButtonText)),
      back_(def.backColor.value_or(sys::ButtonFace)),
      transparent_(def.transparent),
      autoSize_(def.autoSize),
      wordWrap_(def.wordWrap) {
    auto* w = new LabelWidget(this, parent);
    w->onEvent = [this](const QString& ev) { raise(ev); };
    label_ = w;
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(qtAlign(def.alignment));
    label_->setWordWrap(wordWrap_);
    label_->setFrameShape(def.borderSingle ? QFrame::Box : QFrame::NoFrame);
    label_->setText(displayText(caption_));
    setWidget(label_);
    applyLook();
    fitToText();
}

void Label::setCaption(const QString& text) {
    caption_ = text;
    label_->setText(displayText(text));
    fitToText();
}

void Label::setForeColor(Color c) {
    fore_ = c;
    applyLook();
}

void Label::setBackColor(Color c) {
    back_ = c;
    applyLook();
}

void Label::setFont(const FontDef& f) {
    label_->setFont(toQFont(f));
    fitToText();
}

void Label::applyLook() {
    setForeground(label_, fore_);
    setBackground(label_, back_, !transparent_);
}

void Label::fitToText() {
    if (!autoSize_) return;
    if (wordWrap_) {
        const int w = twipsToPixels(width_);
        height_ = pixelsToTwips(label_->heightForWidth(w));
    } else {
        const QSize s = label_->sizeHint();
        width_ = pixelsToTwips(s.width());
        height_ = pixelsToTwips(s.height());
    }
    applyGeometry();
}

Frame::Frame(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def), caption_(def.captionText) {
    box_ = new QGroupBox(caption_, parent);
    setForeground(box_, def.foreColor.value_or(sys::ButtonText));
    setBackground(box_, def.backColor.value_or(sys::ButtonFace), true);
    setWidget(box_);
}

void Frame::setCaption(const QString& text) {
    caption_ = text;
    box_->setTitle(text);
}

QWidget* Frame::clientWidget() const { return box_; }

}  // namespace kvs
