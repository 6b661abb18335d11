/*
 * MdiForm builds its window as a main window whose central widget is a resizable scroll area
 * holding an MdiClientArea. Child widgets in the area raise its minimum size until they all fit,
 * which makes the scroll area scroll to reach them. Constructing an MdiForm registers it with the
 * Program as the MDI frame. Destroying it clears that registration only if it is still the
 * registered frame. Closing the window asks the Program to close all forms.
 */
#include "platform/mdi_form.h"

#include "platform/control_look.h"
#include "platform/geometry.h"
#include "platform/program.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QMainWindow>
#include <QPainter>

namespace kvs {

MdiClientArea::MdiClientArea(QWidget* parent) : QWidget(parent), back_(toQColor(0x00C0C0C0)) {}

void MdiClientArea::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

void MdiClientArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
}

void MdiClientArea::childEvent(QChildEvent* e) {
    // Each child widget is watched from the moment it is added, so its moves, resizes and
    // visibility changes reach eventFilter.
    if (e->added() && e->child()->isWidgetType()) e->child()->installEventFilter(this);
    QWidget::childEvent(e);
}

bool MdiClientArea::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
        e->type() == QEvent::Hide) {
        // Children that reach past the area make it scroll.
        QRect r;
        for (QObject* c : children())
            if (auto* w = qobject_cast<QWidget*>(c); w && w->isVisibleTo(this)) r |= w->geometry();
        // A child at (500, 300) sized 100 by 50 has right 599 and bottom 349, giving a minimum of
        // 600 by 350. With no visible child the union is empty, its right is -1, and the minimum
        // becomes 0.
        setMinimumSize(std::max(0, r.right() + 1), std::max(0, r.bottom() + 1));
    }
    return QWidget::eventFilter(o, e);
}

class MdiWindow : public QMainWindow {
public:
    MdiWindow() = default;

protected:
    void closeEvent(QCloseEvent* e) override {
        // Closing the frame unloads every child (their unload steps run) and then the frame.
        if (onClose) onClose();
        e->accept();
    }

public:
    std::function<void()> onClose;
};

MdiForm::MdiForm(QString name) : Form(std::move(name)) { Program::current().setMdiFrame(this); }

MdiForm::~MdiForm() {
    if (Program::current().mdiFrame() == this) Program::current().setMdiFrame(nullptr);
}

QWidget* MdiForm::createWindow(const FormDef& def) {
    auto* main = new MdiWindow();
    main->setWindowTitle(def.caption);
    auto* scroll = new QScrollArea(main);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    area_ = new MdiClientArea();
    area_->setBackColor(toQColor(def.backColor));
    area_->setFont(toQFont(def.font));
    scroll->setWidget(area_);
    main->setCentralWidget(scroll);
    main->resize(twipsToPixels(def.clientWidth), twipsToPixels(def.clientHeight));
    main->onClose = [this] { Program::current().closeAllForms(); };
    client_ = area_;
    return main;
}

void MdiForm::destroyWindow() {
    // The area is forgotten before the base class takes the window down.
    area_ = nullptr;
    Form::destroyWindow();
}

QWidget* MdiForm::clientArea() {
    // Loading first ensures the window, and with it area_, exists before it is returned.
    load();
    return area_;
}

}  // namespace kvs
