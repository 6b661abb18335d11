/*
 * Implements Label and Frame. Each constructor builds a KeptPaint widget (LabelWidget or
 * FrameWidget), sets it up and gives it to the Control base with setWidget; later setters update
 * that widget. LabelWidget passes left-button clicks and double clicks back through its onEvent
 * callback, which raises the named event on the Label. For each widget, paintLook names what
 * beyond size, font and palette should invalidate the kept picture, and paintPicture redraws it.
 */
#include "platform/click_sequence.h"
#include "platform/control_look.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/intrinsic_controls.h"
#include "platform/kept_paint.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace kvs {

class LabelWidget : public KeptPaint<QLabel> {
public:
    LabelWidget(Label* owner, QWidget* parent) : KeptPaint<QLabel>(parent), owner_(owner) {}
    std::function<void(const QString&)> onEvent;

protected:
    // Bits 0 to 15 hold the alignment, 16 to 31 the frame style, 32 to 43 the indent plus one, 44
    // to 55 the margin, 56 to 61 the line width and bit 62 word wrap. A change in any of these
    // changes the PaintLook, so the picture is painted again. The default indent of -1 packs as 0.
    PaintLook paintLook() const override {
        // Alignment and frame style take 16 bits each, indent and margin 12 each.
        const quint64 settings = quint64(alignment()) | quint64(frameStyle() & 0xFFFF) << 16 |
                                 quint64((indent() + 1) & 0xFFF) << 32 | quint64(margin() & 0xFFF) << 44 |
                                 quint64(lineWidth() & 0x3F) << 56 | quint64(wordWrap()) << 62;
        return {text(), settings};
    }
    void paintWidget(QPaintEvent* e) override { QLabel::paintEvent(e); }
    // As QLabel paints a plain text without a buddy.
    void paintPicture(QPainter& p) override {
        drawFrame(&p);
        QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const Qt::LayoutDirection dir = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const Qt::Alignment align = QStyle::visualAlignment(dir, alignment());
        int m = indent();
        // A negative indent means automatic. With a frame it becomes half the width of 'x' less
        // the margin; with an 'x' 8 pixels wide and a margin of 1, that is 3. Without a frame, no
        // indent applies.
        if (m < 0 && frameWidth()) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
        // The indent only shrinks the sides that the alignment names. Every alignment from qtAlign
        // includes the top, so the top is indented, but centred text keeps its full width.
        if (m > 0) {
            if (align & Qt::AlignLeft) r.setLeft(r.left() + m);
            if (align & Qt::AlignRight) r.setRight(r.right() - m);
            if (align & Qt::AlignTop) r.setTop(r.top() + m);
            if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m);
        }
        // Forces the layout direction that was detected from the text, so that drawItemText does
        // not decide it again.
        int flags = int(align) | (dir == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        if (wordWrap()) flags |= Qt::TextWordWrap;
        style()->drawItemText(&p, r, flags, palette(), isEnabled(), text(), foregroundRole());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // clicks_ hears of each double click and is asked about each release. Click is raised only
        // when clicks_ agrees, only for the left button and only for a release inside the label.
        if (e->button() != Qt::LeftButton || !clicks_.released()) return;
        if (rect().contains(e->position().toPoint()) && onEvent) onEvent("Click");
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLabel::mouseDoubleClickEvent(e);
        if (e->button() != Qt::LeftButton) return;
        clicks_.doubleClicked();
        if (onEvent) onEvent("DblClick");
    }

private:
    Label* owner_;
    ClickSequence clicks_;
};

namespace {
// "a\r\nb\rc" becomes "a\nb\nc". CR LF must be replaced first; replacing lone CRs first would turn
// each CR LF into two line breaks.
QString displayText(QString s) {
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
// Every alignment is top-aligned. Any value other than Right or Center falls back to left.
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
    // Events from the widget become control events, raised by name.
    w->onEvent = [this](const QString& ev) { raise(ev); };
    label_ = w;
    // Plain text format makes captions that look like markup show literally.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(qtAlign(def.alignment));
    label_->setWordWrap(wordWrap_);
    label_->setFrameShape(def.borderSingle ? QFrame::Box : QFrame::NoFrame);
    label_->setText(displayText(caption_));
    setWidget(label_);
    // Runs after the text, alignment, wrap and frame are set, so that fitToText measures the label
    // as it will be shown.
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

// Word-wrapped labels keep their width and take the height the text needs at that width. Other
// labels take both dimensions from the size hint. applyGeometry then applies the new size in twips
// to the widget.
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

// A frame as the forms runtime draws it: its own background, an etched line at
// its edge, and the caption on the top line, over the frame's background.
class FrameWidget : public KeptPaint<QWidget> {
public:
    explicit FrameWidget(QWidget* parent) : KeptPaint<QWidget>(parent) {}
    void setCaption(const QString& text) {
        caption_ = text;
        update();
    }
    // The row of the top line: the middle of the caption's first text line.
    int topLine() const { return QFontMetrics(font()).height() / 2; }

protected:
    PaintLook paintLook() const override { return {caption_}; }
    void paintWidget(QPaintEvent*) override {
        QPainter p(this);
        paintPicture(p);
    }
    void paintPicture(QPainter& p) override {
        p.fillRect(rect(), palette().color(QPalette::Window));
        const int y = topLine();
        // The shadow outline is drawn first, then the highlight outline one pixel to the right and
        // down. The pair reads as an etched groove from the top line to the bottom edge.
        const QRect edge(0, y, width() - 1, height() - 1 - y);
        p.setPen(toQColor(sys::ButtonShadow));
        p.drawRect(edge.adjusted(0, 0, -1, -1));
        p.setPen(toQColor(sys::ButtonHighlight));
        p.drawRect(edge.adjusted(1, 1, 0, 0));
        if (caption_.isEmpty()) return;
        const QFontMetrics fm(font());
        const int x = 8;
        const QRect text(x, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        // Clears the top line behind the caption. The cleared area starts 2 pixels before the text
        // at x 8 and runs 4 pixels past its width, leaving a gap on both sides.
        p.fillRect(text.adjusted(-2, 0, 0, 0), palette().color(QPalette::Window));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
    }

private:
    QString caption_;
};

Frame::Frame(Form& form, const ControlDef& def, QWidget* parent) : Control(form, def), caption_(def.captionText) {
    auto* w = new FrameWidget(parent);
    w->setCaption(caption_);
    frame_ = w;
    setForeground(frame_, def.foreColor.value_or(sys::ButtonText));
    setBackground(frame_, def.backColor.value_or(sys::ButtonFace), true);
    setWidget(frame_);
}

void Frame::setCaption(const QString& text) {
    caption_ = text;
    // frame_ only ever holds the FrameWidget made in the constructor, and this cast relies on
    // that.
    static_cast<FrameWidget*>(frame_)->setCaption(text);
}

QWidget* Frame::clientWidget() const { return frame_; }

}  // namespace kvs
