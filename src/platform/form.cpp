/*
 * A Form owns one page's window, its controls and its handlers. load builds everything from
 * design(): it checks the handler names, creates the window and the controls, sizes the window and
 * then runs Form_Load. unload runs Form_Unload and defers deleting the controls and the window.
 * Most accessors call load first, so touching an unloaded form loads it. Controls are found by
 * name and index through the lookups_ cache, which is cleared whenever controls_ changes. Handlers
 * are stored under "Control_Event" names and run through runHandler.
 */
#include "platform/form.h"

#include "platform/control_events.h"
#include "platform/errors.h"
#include "platform/control_look.h"
#include "platform/form_window.h"
#include "platform/geometry.h"
#include "platform/instrument.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/paint_thread.h"
#include "platform/pictures.h"
#include "platform/program.h"
#include "platform/window_frame.h"

#include <QMenuBar>

namespace kvs {

Form::Form(QString name) : name_(std::move(name)) {}

// The cached lookups are dropped before the controls they point into. Unlike destroyWindow, the
// window is deleted at once here.
Form::~Form() {
    forgetLookups();
    controls_.clear();
    if (window_) delete window_.data();
}

QWidget* Form::mdiParent() const { return Program::current().mdiClientArea(); }

// An MDI child becomes a bare client widget in the program's MDI area and stays hidden until load
// shows it. Any other form gets a main window whose close request unloads the form, with the
// client as its central widget. client_ is set in both branches and receives every control that
// has no container.
QWidget* Form::createWindow(const FormDef& def) {
    const QSize client(twipsToPixels(def.clientWidth), twipsToPixels(def.clientHeight));
    if (def.window == WindowKind::MdiChild) {
        auto* w = new FormClient(def.backColor, client, mdiParent());
        w->setFont(toQFont(def.font));
        w->resize(client);
        w->hide();
        client_ = w;
        return w;
    }
    auto* main = new FormMainWindow();
    main->onClose = [this] { unload(); };
    main->setWindowTitle(def.caption);
    if (!def.icon.isEmpty()) main->setWindowIcon(QIcon(picture(def.icon, 2.0)));
    auto* c = new FormClient(def.backColor, client, main);
    c->setFont(toQFont(def.font));
    main->setCentralWidget(c);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (def.minButton) flags |= Qt::WindowMinimizeButtonHint;
    // Maximize is offered only for a sizable border, because load fixes the size of every other
    // border.
    if (def.maxButton && def.border == BorderStyle::Sizable) flags |= Qt::WindowMaximizeButtonHint;
    main->setWindowFlags(flags);
    client_ = c;
    return main;
}

// deleteLater is used because unload can be reached from this window's own close event.
void Form::destroyWindow() {
    if (!window_) return;
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
    client_ = nullptr;
}

// A control whose container names a Frame goes into that frame's client widget. Only controls
// already created are searched, so the frame must come earlier in the design. An unknown
// container, or one that is not a Frame, falls back to the form's client.
QWidget* Form::containerWidget(const ControlDef& def) {
    if (def.container.isEmpty()) return client_;
    for (auto& c : controls_)
        if (c->name() == def.container && c->index() == def.containerIndex)
            if (auto* f = dynamic_cast<Frame*>(c.get())) return f->clientWidget();
    return client_;
}

void Form::createControls(const FormDef& def) {
    // d is a copy, so inherited fonts and colours change only the control being built, never def.
    for (ControlDef d : def.controls) {
        if (!d.fontDef.isSet()) d.fontDef = def.font;
        const bool box = d.kind == ControlKind::CheckBox || d.kind == ControlKind::OptionButton;
        const bool takesFormColours = d.kind == ControlKind::Label || d.kind == ControlKind::Frame || box;
        // Labels and frames take the form's back and fore colours when their own are unset. Check
        // boxes and option buttons take only the fore colour.
        if (takesFormColours) {
            // Check boxes and option buttons show their container's background.
            if (!d.backColor && !box) d.backColor = def.backColor;
            if (!d.foreColor) d.foreColor = def.foreColor;
        }
        QWidget* parent = containerWidget(d);
        std::unique_ptr<Control> c;
        switch (d.kind) {
        case ControlKind::Label: c = std::make_unique<Label>(*this, d, parent); break;
        case ControlKind::Frame: c = std::make_unique<Frame>(*this, d, parent); break;
        case ControlKind::TextBox: c = std::make_unique<TextBox>(*this, d, parent); break;
        case ControlKind::CommandButton: c = std::make_unique<CommandButton>(*this, d, parent); break;
        case ControlKind::CheckBox: c = std::make_unique<CheckBox>(*this, d, parent); break;
        case ControlKind::OptionButton: c = std::make_unique<OptionButton>(*this, d, parent); break;
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: c = std::make_unique<ScrollBar>(*this, d, parent); break;
        case ControlKind::Shape: c = std::make_unique<Shape>(*this, d, parent); break;
        case ControlKind::Line: c = std::make_unique<LineControl>(*this, d, parent); break;
        case ControlKind::Image: c = std::make_unique<Image>(*this, d, parent); break;
        case ControlKind::Timer: c = std::make_unique<Timer>(*this, d); break;
        case ControlKind::Instrument: c = std::make_unique<InstrumentControl>(*this, d, parent); break;
        }
        // controls_ keeps the design's order, so controls_[i] matches def.controls[i] in the
        // tab-order pass below; menus are appended only after that pass.
        controls_.push_back(std::move(c));
    }
    forgetLookups();
    // Shapes and lines lie under the other controls of their container, the
    // first of them lowest, as drawn in the order of the design.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& c = **it;
        if ((c.kind() == ControlKind::Shape || c.kind() == ControlKind::Line) && c.widget()) c.widget()->lower();
    }
    // Focus order: the design's tab indices, then the order of the lines.
    std::vector<QWidget*> order;
    // For example, tab indices 2, 0, 1 give the order second, third, first, and equal indices keep
    // design order because the sort is stable. With no tab index at all, the order is the
    // tab-focusable widgets in design order.
    std::vector<std::pair<int, QWidget*>> indexed;
    for (auto& c : controls_) {
        QWidget* w = c->widget();
        if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
        order.push_back(w);
    }
    for (size_t i = 0; i < def.controls.size(); ++i)
        if (def.controls[i].tabIndex >= 0 && controls_[i]->widget())
            indexed.emplace_back(def.controls[i].tabIndex, controls_[i]->widget());
    if (!indexed.empty()) {
        std::stable_sort(indexed.begin(), indexed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        order.clear();
        for (auto& [i, w] : indexed) order.push_back(w);
    }
    // Each pair of neighbours is chained, which fixes the whole focus sequence.
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // Menus are built only when the window is a QMainWindow.
    if (auto* main = qobject_cast<QMainWindow*>(window_.data()); main && !def.menus.empty()) {
        std::map<QString, QMenu*> submenus;
        for (const MenuDef& m : def.menus) {
            // A menu with children becomes a submenu, and a leaf becomes an action. submenus is
            // keyed by name, so each parent must come before its children in def.menus.
            const bool hasChildren = std::any_of(def.menus.begin(), def.menus.end(),
                                                 [&](const MenuDef& o) { return o.parent == m.name; });
            QAction* action = nullptr;
            if (hasChildren) {
                QMenu* menu = m.parent.isEmpty() ? main->menuBar()->addMenu(m.caption) : submenus[m.parent]->addMenu(m.caption);
                submenus[m.name] = menu;
                action = menu->menuAction();
            } else if (m.parent.isEmpty()) {
                action = main->menuBar()->addAction(m.caption);
            } else {
                action = submenus[m.parent]->addAction(m.caption);
            }
            // Every menu entry is also a control, found by name with index -1. Only leaves get
            // their action.
            controls_.push_back(std::make_unique<MenuItem>(*this, m, hasChildren ? nullptr : action));
            forgetLookups();
        }
    }
}

// loading_ stops re-entry while the form is being built. openings_ counts every load, so
// yieldWithin can tell a reopened page from the same one.
void Form::load() {
    if (loaded_ || loading_) return;
    loading_ = true;
    ++openings_;
    def_ = design();
    // Bad handler names stop the load before any window exists. A fault naming a missing control
    // raises ObjectRequired, any other fault raises ObjectDoesNotSupport, and all the faults are
    // joined in the detail.
    if (const QStringList faults = kvs::handlerFaults(def_, handlerNames()); !faults.isEmpty()) {
        loading_ = false;
        const bool noControl = std::any_of(faults.begin(), faults.end(),
                                           [](const QString& f) { return f.contains(QLatin1String("has no control")); });
        kvs::raise(noControl ? ErrorCode::ObjectRequired : ErrorCode::ObjectDoesNotSupport,
                   QStringLiteral("form %1: %2").arg(name_, faults.join(QStringLiteral("; "))));
    }
    window_ = createWindow(def_);
    window_->setObjectName(name_);
    if (window_->isWindow()) window_->setWindowTitle(def_.caption);
    createControls(def_);
    if (auto* main = qobject_cast<FormMainWindow*>(window_.data())) {
        // The client takes its design size (menu bar included), known before the window first shows.
        main->resize(main->sizeHint());
        client_->resize(client_->sizeHint());
        // A form whose border is not sizable is fixed at its design size.
        if (def_.border != BorderStyle::Sizable) main->setFixedSize(main->size());
    }
    // loaded_ is set before Form_Load so that accessors used in that handler do not reload.
    // Form_Load may unload the form, which the check below catches.
    loaded_ = true;
    loading_ = false;
    Form_Load();
    // An MDI child shows itself as soon as it is loaded.
    if (loaded_ && def_.window == WindowKind::MdiChild && window_) {
        window_->show();
        window_->raise();
        prepareFirstFrame();
    }
}

// Gathers first-frame jobs from each visible instrument and runs them together. This only happens
// for a loaded window that is already shown.
void Form::prepareFirstFrame() {
    if (!loaded_ || !window_ || !window_->isVisible()) return;
    std::vector<std::function<void()>> jobs;
    for (const auto& c : controls_)
        if (auto* host = dynamic_cast<InstrumentControl*>(c.get()))
            if (Instrument* i = host->instrumentIfAny(); i && i->isVisible()) i->prepareFirstFrame(jobs);
    // The page's code waits meanwhile: nothing changes under the jobs.
    runTogetherOnPaintThreads(jobs);
}

// Form_Unload may leave the form already unloaded through a nested unload; the second check then
// stops a second teardown.
void Form::unload() {
    if (!loaded_) return;
    if (!endingAfterFatalError()) Form_Unload();  // after a fatal error no page code runs
    if (!loaded_) return;
    loaded_ = false;
    for (auto& c : controls_) {
        // Timers are disabled first so that no tick reaches a control that is waiting for
        // deletion.
        if (auto* t = dynamic_cast<Timer*>(c.get())) t->setEnabled(false);
        c.release()->deleteLater();  // a handler of this control may still be running
    }
    controls_.clear();
    forgetLookups();
    destroyWindow();
}

// prepareFirstFrame comes after show because it needs a visible window.
void Form::show() {
    load();
    if (!window_) return;
    window_->show();
    window_->raise();
    if (window_->isWindow()) window_->activateWindow();
    prepareFirstFrame();
}

void Form::hide() {
    if (window_) window_->hide();
}

bool Form::isVisible() const { return loaded_ && window_ && window_->isVisible(); }

// For example, a stored 1000 twips is returned unchanged while its pixel conversion still equals
// the window's position. Once the window has moved, its pixel position converted to twips is
// returned instead.
double Form::twipsOrPixels(double stored, int actualPx) const {
    // The window holds whole pixels; a position written in twips reads back as written.
    return twipsToPixels(stored) == actualPx ? stored : pixelsToTwips(actualPx);
}
double Form::left() {
    load();
    // A top-level window reports the position of its frame; an MDI child reports its position
    // inside the parent.
    return twipsOrPixels(left_, window_->isWindow() ? window_->frameGeometry().x() : window_->x());
}
double Form::top() {
    load();
    return twipsOrPixels(top_, window_->isWindow() ? window_->frameGeometry().y() : window_->y());
}
double Form::width() {
    load();
    const QMargins m = frameMargins(window_);  // a window's size includes its frame, shown yet or not
    return pixelsToTwips(window_->width() + m.left() + m.right());
}
double Form::height() {
    load();
    const QMargins m = frameMargins(window_);
    return pixelsToTwips(window_->height() + m.top() + m.bottom());
}

// The stored twips let left and top read back exactly what was written.
void Form::move(double l, double t) {
    load();
    left_ = l;
    top_ = t;
    if (window_) window_->move(twipsToPixels(l), twipsToPixels(t));
}
// top() is read first, and it may be the window's converted pixel position if the user moved the
// window.
void Form::setLeft(double twips) {
    load();
    if (window_) move(twips, top());
}
void Form::setTop(double twips) {
    load();
    if (window_) move(left(), twips);
}

QString Form::caption() {
    load();
    return def_.caption;
}
// The caption lives only in def_, which each load refreshes from design(), so a caption set here
// is lost after an unload and reload.
void Form::setCaption(const QString& text) {
    load();
    def_.caption = text;
    if (window_ && window_->isWindow()) window_->setWindowTitle(text);
}

QWidget* Form::client() {
    load();
    return client_;
}
QWidget* Form::window() {
    load();
    return window_;
}

// Names match case-insensitively and indices match exactly. Only hits are cached, keyed by the
// name as given, so different spellings fill separate entries and every miss rescans controls_.
Control* Form::find(const QString& name, int index) const {
    const auto key = std::make_pair(name, index);
    if (const auto it = lookups_.constFind(key); it != lookups_.cend()) return it.value();
    for (auto& c : controls_)
        if (c->index() == index && c->name().compare(name, Qt::CaseInsensitive) == 0) {
            lookups_.insert(key, c.get());
            return c.get();
        }
    return nullptr;
}

bool Form::hasControl(const QString& name, int index) const { return find(name, index) != nullptr; }

// Only array members (index >= 0) are listed, in ascending order.
std::vector<int> Form::indicesOf(const QString& name) const {
    std::vector<int> out;
    for (auto& c : controls_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0 && c->index() >= 0) out.push_back(c->index());
    std::sort(out.begin(), out.end());
    return out;
}

// A missing control raises ObjectRequired, with a detail such as "Form1 has no control Text1(2)".
Control& Form::control(const QString& name, int index) {
    load();
    if (Control* c = find(name, index)) return *c;
    kvs::raise(ErrorCode::ObjectRequired,
          QStringLiteral("%1 has no control %2%3").arg(name_, name, index >= 0 ? QStringLiteral("(%1)").arg(index) : QString()));
}

// A control that exists but is of the wrong kind raises TypeMismatch instead.
template <class T> T& Form::typed(const QString& n, int i, const char* what) {
    Control& c = control(n, i);
    if (auto* t = dynamic_cast<T*>(&c)) return *t;
    kvs::raise(ErrorCode::TypeMismatch, QStringLiteral("%1.%2 is not a %3").arg(name_, n, QLatin1String(what)));
}

Label& Form::label(const QString& n, int i) { return typed<Label>(n, i, "label"); }
Frame& Form::frame(const QString& n, int i) { return typed<Frame>(n, i, "frame"); }
TextBox& Form::textBox(const QString& n, int i) { return typed<TextBox>(n, i, "text box"); }
CommandButton& Form::button(const QString& n, int i) { return typed<CommandButton>(n, i, "command button"); }
CheckBox& Form::checkBox(const QString& n, int i) { return typed<CheckBox>(n, i, "check box"); }
OptionButton& Form::option(const QString& n, int i) { return typed<OptionButton>(n, i, "option button"); }
ScrollBar& Form::scrollBar(const QString& n, int i) { return typed<ScrollBar>(n, i, "scroll bar"); }
Shape& Form::shape(const QString& n, int i) { return typed<Shape>(n, i, "shape"); }
LineControl& Form::line(const QString& n, int i) { return typed<LineControl>(n, i, "line"); }
Image& Form::image(const QString& n, int i) { return typed<Image>(n, i, "image"); }
Timer& Form::timer(const QString& n, int i) { return typed<Timer>(n, i, "timer"); }
MenuItem& Form::menu(const QString& n) { return typed<MenuItem>(n, -1, "menu"); }
InstrumentControl& Form::instrument(const QString& n, int i) { return typed<InstrumentControl>(n, i, "instrument"); }

// Replacing a handler swaps its shared pointer, and a run already in progress keeps the old one
// alive through run's copy. handlersVersion_ counts every registration.
void Form::on(const QString& handlerName, Handler h) {
    handlers_[handlerName] = std::make_shared<const Handler>(std::move(h));
    ++handlersVersion_;
}
// This adapter ignores the event's arguments; the int16_t overload below passes only the index.
void Form::on(const QString& handlerName, std::function<void()> h) {
    on(handlerName, Handler([h = std::move(h)](EventCall&) { h(); }));
}
void Form::on(const QString& handlerName, std::function<void(int16_t)> h) {
    on(handlerName, Handler([h = std::move(h)](EventCall& e) { h(e.index); }));
}
bool Form::hasHandler(const QString& handlerName) const { return handlers_.count(handlerName) != 0; }

QStringList Form::handlerNames() const {
    QStringList out;
    for (const auto& [name, h] : handlers_) out << name;
    return out;
}

QStringList Form::handlerFaults() { return kvs::handlerFaults(design(), handlerNames()); }

// The key joins the control and event names with an underscore, so "Command1" with "Click" finds
// "Command1_Click". Matching here is exact-case, unlike find.
std::shared_ptr<const Form::Handler> Form::handlerFor(const QString& controlName, const QString& event) const {
    auto it = handlers_.find(controlName + QLatin1Char('_') + event);
    return it == handlers_.end() ? nullptr : it->second;
}

// args is moved in and moved back afterward, so changes a handler makes to its arguments reach the
// caller, even when it raised, since runHandler catches the error.
void Form::run(const std::shared_ptr<const Handler>& handler, int index, std::vector<Variant>& args) {
    const std::shared_ptr<const Handler> keep = handler;  // the control may go away while it runs
    EventCall call{static_cast<int16_t>(index), std::move(args)};
    runHandler([&] { (*keep)(call); });
    args = std::move(call.args);
}

// The result says whether a handler existed, not whether it ran without error.
bool Form::raise(const QString& controlName, int index, const QString& event, std::vector<Variant>& args) {
    const auto handler = handlerFor(controlName, event);
    if (!handler) return false;
    run(handler, index, args);
    return true;
}

}  // namespace kvs
