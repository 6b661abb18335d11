#pragma once
// The MDI frame: a main window whose client area holds the borderless children
// at their positions and scrolls when they reach past it.

#include "platform/form.h"

#include <QScrollArea>

namespace kvs {

class MdiClientArea : public QWidget {
    Q_OBJECT
public:
    explicit MdiClientArea(QWidget* parent = nullptr);
    void setBackColor(const QColor& c);

protected:
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor back_;
};

class MdiForm : public Form {
    Q_OBJECT
public:
    explicit MdiForm(QString name);
    ~MdiForm() override;
    QWidget* clientArea();

protected:
    virtual void MDIForm_Load() {}
    void Form_Load() final { MDIForm_Load(); }
    QWidget* createWindow(const FormDef& def) override;
    void destroyWindow() override;

private:
    QPointer<MdiClientArea> area_;
};

}  // namespace kvs
