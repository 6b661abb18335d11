#pragma once
// The running program: its identity, its forms (one object each, created at first
// use and kept to the end), and its MDI frame if it has one.

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace kvs {

class Form;
class MdiForm;

struct ProgramIdentity {
    QString title;        // caption of message boxes without one of their own
    QString companyName;
    QString productName;
    QString fileDescription;
    QString fileVersion;  // "3.01"
    QString productVersion;
    QString numericVersion;  // "3.1.0.0"
    QString internalName;
    QString originalFilename;
    QString comments;
};

class Program {
public:
    static Program& current();

    // Chooses how Qt reaches the window system; call before the QApplication is
    // made. A variable the user set is left as it is.
    static void setUpQt();

    void setIdentity(const ProgramIdentity& id);  // also on the Qt application
    // The widget style both programs use.
    static void useProgramStyle();
    const ProgramIdentity& identity() const { return identity_; }
    QString title() const { return identity_.title; }

    template <class F> F& form() {
        auto key = std::type_index(typeid(F));
        auto it = forms_.find(key);
        if (it == forms_.end()) it = forms_.emplace(key, std::make_unique<F>()).first;
        return static_cast<F&>(*it->second);
    }
    template <class F> bool hasForm() const { return forms_.count(std::type_index(typeid(F))) != 0; }

    // The MDI frame's client area, where MDI children go.
    void setMdiFrame(MdiForm* frame) { mdi_ = frame; }
    MdiForm* mdiFrame() const { return mdi_; }
    QWidget* mdiClientArea();

    // Unloads every loaded form: MDI children and other windows first, the frame last.
    void closeAllForms();
    // Unloads every form and forgets them all (tests).
    void reset();
    // Runs the program's start: called by main after the start-up form is chosen.
    int exec();

private:
    ProgramIdentity identity_;
    std::map<std::type_index, std::unique_ptr<Form>> forms_;
    MdiForm* mdi_ = nullptr;
    std::unique_ptr<QWidget> fallbackMdi_;  // a bare client area when there is no frame (tests)
};

template <class F> F& form() { return Program::current().form<F>(); }

}  // namespace kvs
