/*
 * Declares the forms runtime's built-in controls as subclasses of Control. Most of them wrap one
 * Qt widget, made from the owning Form, the control's definition and a parent widget. A Timer
 * takes no parent widget and runs from a TickSource, and a MenuItem wraps a QAction it is given.
 * Each control keeps its own properties in fields and reapplies them to the widget when a setter
 * changes them. defaultValue gives the value a control yields when it is used without naming a
 * property. Several controls befriend a widget class so that widget can read their private state
 * while it paints.
 */
#pragma once
// The forms runtime's own controls: label, frame, text box, buttons, check and
// option boxes, scroll bars, shapes, lines, images and timers.

#include "platform/click_sequence.h"
#include "platform/control.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QScrollBar;
class QAction;

namespace kvs {

// Only declared here; the Timer holds it through a unique_ptr.
class TickSource;

// The caption is stored as given, CR and CR LF included, while the widget shows it with LF line
// breaks. With autoSize on, every caption or font change resizes the control to fit the text.
class Label : public Control {
    Q_OBJECT
public:
    Label(Form& form, const ControlDef& def, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    Color foreColor() const { return fore_; }
    void setForeColor(Color c);
    Color backColor() const { return back_; }
    void setBackColor(Color c);
    void setFont(const FontDef& f);
    Variant defaultValue() override { return Variant(caption_); }

private:
    void applyLook();
    void fitToText();
    QLabel* label_;
    QString caption_;
    Color fore_, back_;
    // With transparent_ set, the background is not filled. wordWrap_ changes what autoSize does:
    // the control keeps its width and fits only its height, instead of fitting both.
    bool transparent_, autoSize_, wordWrap_;
    friend class LabelWidget;
};

class Frame : public Control {
    Q_OBJECT
public:
    Frame(Form& form, const ControlDef& def, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    QWidget* clientWidget() const;

private:
    QWidget* frame_;
    QString caption_;
};

class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(Form& form, const ControlDef& def, QWidget* parent);
    // Line breaks of a multi-line box read as CR LF.
    QString text() const;
    // Raises Change when the text changes.
    void setText(const QString& text);
    bool isMultiLine() const { return multi_; }
    int selStart() const;
    void setSelStart(int pos);
    Variant defaultValue() override { return Variant(text()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited();
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    bool multi_;
    QString last_;
    ClickSequence clicks_;
    bool settingText_ = false;
};

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(Form& form, const ControlDef& def, QWidget* parent);
    QString caption() const;
    void setCaption(const QString& text);
    void click();  // as the user's click

private:
    QPushButton* button_;
};

class CheckBox : public Control {
    Q_OBJECT
public:
    CheckBox(Form& form, const ControlDef& def, QWidget* parent);
    int value() const { return value_; }
    // Raises Click when the value changes.
    void setValue(int v);
    // Goes out as a 16-bit integer Variant, as the scroll bar's value does.
    Variant defaultValue() override { return Variant(static_cast<int16_t>(value_)); }

private:
    QCheckBox* box_;
    int value_;
};

class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(Form& form, const ControlDef& def, QWidget* parent);
    bool value() const;
    // Selecting raises Click when the option was not selected; false only deselects.
    void setValue(bool on);
    Variant defaultValue() override { return Variant(value()); }

private:
    QRadioButton* radio_;
};

class ScrollBar : public Control {
    Q_OBJECT
public:
    ScrollBar(Form& form, const ControlDef& def, QWidget* parent);
    int value() const;
    // Raises Change when the value changes.
    void setValue(int v);
    int min() const;
    int max() const;
    void setMin(int v);
    void setMax(int v);
    Variant defaultValue() override { return Variant(static_cast<int16_t>(value())); }
    QScrollBar* bar() const { return bar_; }

private:
    void onValueChanged(int v);
    QScrollBar* bar_;
    bool fromCode_ = false;
};

class Shape : public Control {
    Q_OBJECT
public:
    Shape(Form& form, const ControlDef& def, QWidget* parent);
    void setFillColor(Color c);
    void setBorderColor(Color c);
    void setBackColor(Color c);
    Color fillColor() const { return fill_; }

private:
    friend class ShapeWidget;
    ShapeKind shape_;
    FillStyle fillStyle_;
    Color fill_, border_;
    int borderWidth_;
};

class LineControl : public Control {
    Q_OBJECT
public:
    LineControl(Form& form, const ControlDef& def, QWidget* parent);
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setPoints(double x1, double y1, double x2, double y2);

private:
    friend class LineWidget;
    void applyGeometry() override;
    double x1_, y1_, x2_, y2_;
    Color color_;
    int width_;
};

class Image : public Control {
    Q_OBJECT
public:
    Image(Form& form, const ControlDef& def, QWidget* parent);
    void setPicture(const QString& pictureName);

private:
    friend class ImageWidget;
    void raiseClick();
    QString picture_;
    bool stretch_;
};

class Timer : public Control {
    Q_OBJECT
public:
    Timer(Form& form, const ControlDef& def);
    // Declared out of line so that TickSource can stay an incomplete type here, which a unique_ptr
    // member requires.
    ~Timer() override;
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) override;

private:
    void restart();
    std::unique_ptr<TickSource> ticks_;
    int interval_;
};

class MenuItem : public Control {
    Q_OBJECT
public:
    // Built on an existing QAction instead of a parent widget; trigger acts on that action.
    MenuItem(Form& form, const MenuDef& def, QAction* action);
    QString caption() const;
    void trigger();  // as the user's choice

private:
    QAction* action_;
};

}  // namespace kvs
