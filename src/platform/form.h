#pragma once
// A form: design data, controls, handlers and its load and unload steps.
// The form object lives for the whole program; its window and controls exist
// only while it is loaded.

#include "platform/design.h"
#include "platform/errors.h"
#include "platform/variant.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

namespace kvs {

class Control;
class Label;
class Frame;
class TextBox;
class CommandButton;
class CheckBox;
class OptionButton;
class ScrollBar;
class Shape;
class LineControl;
class Image;
class Timer;
class MenuItem;
class InstrumentControl;

// One event call: the array index (-1 for a single control) and the arguments.
struct EventCall {
    int16_t index = -1;
    std::vector<Variant> args;
};

class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QString name);
    ~Form() override;

    const QString& name() const { return name_; }
    virtual FormDef design() = 0;

    bool isLoaded() const { return loaded_; }
    // How many times the form has been loaded: tells one opening from the next.
    int openings() const { return openings_; }
    // Creates window and controls and runs Form_Load; nothing when loaded.
    void load();
    // Runs Form_Unload, then destroys window and controls; nothing when not loaded.
    void unload();
    // Loads first.
    void show();
    void hide();
    bool isVisible() const;

    // Outer position and size in twips (an MDI child: in the frame's client area).
    // Reading or writing any of them loads the form first.
    double left();
    double top();
    double width();
    double height();
    void setLeft(double twips);
    void setTop(double twips);
    void move(double left, double top);
    QString caption();
    void setCaption(const QString& text);

    // Controls by name and index; the form is loaded first. A missing control is
    // a run-time error.
    Control& control(const QString& name, int index = -1);
    bool hasControl(const QString& name, int index = -1) const;
    std::vector<int> indicesOf(const QString& name) const;  // members of an array

    Label& label(const QString& n, int i = -1);
    Frame& frame(const QString& n, int i = -1);
    TextBox& textBox(const QString& n, int i = -1);
    CommandButton& button(const QString& n, int i = -1);
    CheckBox& checkBox(const QString& n, int i = -1);
    OptionButton& option(const QString& n, int i = -1);
    ScrollBar& scrollBar(const QString& n, int i = -1);
    Shape& shape(const QString& n, int i = -1);
    LineControl& line(const QString& n, int i = -1);
    Image& image(const QString& n, int i = -1);
    Timer& timer(const QString& n, int i = -1);
    MenuItem& menu(const QString& n);
    InstrumentControl& instrument(const QString& n, int i = -1);

    // The client area widget and the outer window (loads first).
    QWidget* client();
    QWidget* window();

    // Handler table: "<control>_<event>".
    using Handler = std::function<void(EventCall&)>;
    void on(const QString& handlerName, Handler h);
    void on(const QString& handlerName, std::function<void()> h);
    void on(const QString& handlerName, std::function<void(int16_t)> h);
    bool hasHandler(const QString& handlerName) const;
    QStringList handlerNames() const;
    // Handlers that name no control of the design or no event of their control;
    // load() refuses a form that has any.
    QStringList handlerFaults();
    // Runs <control>_<event> through runHandler; false when there is none.
    bool raise(const QString& controlName, int index, const QString& event, std::vector<Variant>& args);
    // The handler of <control>_<event>, or null; runs it through runHandler.
    // Controls keep what they found until the handlers change (handlersVersion).
    std::shared_ptr<const Handler> handlerFor(const QString& controlName, const QString& event) const;
    void run(const std::shared_ptr<const Handler>& handler, int index, std::vector<Variant>& args);
    uint64_t handlersVersion() const { return handlersVersion_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Window creation; MDI frames override.
    virtual QWidget* createWindow(const FormDef& def);
    virtual void destroyWindow();
    // Where MDI children go (the program's MDI client area).
    QWidget* mdiParent() const;

    QPointer<QWidget> window_;  // outer window
    QPointer<QWidget> client_;  // client area

private:
    template <class T> T& typed(const QString& n, int i, const char* what);
    Control* find(const QString& name, int index) const;
    void forgetLookups() { lookups_.clear(); }
    void createControls(const FormDef& def);
    QWidget* containerWidget(const ControlDef& def);
    // Before a shown form's first frame: its instruments' pictures, painted side by side.
    void prepareFirstFrame();

    double twipsOrPixels(double stored, int actualPx) const;
    QString name_;
    double left_ = 0, top_ = 0;  // as last written, kept to the twip
    bool loaded_ = false;
    bool loading_ = false;
    int openings_ = 0;
    FormDef def_;
    std::vector<std::unique_ptr<Control>> controls_;
    // Handlers name their controls the same way on every tick: each spelling
    // and index found once is remembered until the controls change.
    mutable QHash<std::pair<QString, int>, Control*> lookups_;
    // Handler names match in any letter case, as control names do ("led2_DblClick").
    struct NoCaseLess {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::map<QString, std::shared_ptr<const Handler>, NoCaseLess> handlers_;
    uint64_t handlersVersion_ = 0;
};


}  // namespace kvs
