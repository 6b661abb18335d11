#pragma once
// Windows of forms: the client area widget and the top-level window around it.

#include "platform/color.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

namespace kvs {

// The client area: a plain widget in the form's background colour.
class FormClient : public QWidget {
    Q_OBJECT
public:
    FormClient(Color back, QSize designSize, QWidget* parent);
    QSize sizeHint() const override { return design_; }

private:
    QSize design_;
};

// A top-level form: its close box unloads the form.
class FormMainWindow : public QMainWindow {
    Q_OBJECT
public:
    FormMainWindow();
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool closing_ = false;
};

}  // namespace kvs
