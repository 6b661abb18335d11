/*
 * Builds a property dialog for an instrument with one tab per page and one editor per property on
 * that page; each edit is written to the instrument at once. A snapshot of all properties, taken
 * when the dialog opens, is what a rejection restores and what Apply renews. Every
 * propertiesChanged signal runs each editor's refresh, so the editors follow changes made
 * elsewhere.
 */
#include "platform/property_pages.h"

#include "platform/color.h"
#include "platform/errors.h"
#include "platform/instrument.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kvs {

namespace {
// The opener hook is set through setPropertyPagesOpener; when set, it takes the instrument and no
// dialog is shown.
std::function<void(Instrument&)>& hook() {
    static std::function<void(Instrument&)> h;
    return h;
}

void paintSwatch(QPushButton* b, Color c) {
    QPixmap pm(28, 14);
    pm.fill(toQColor(c));
    b->setIcon(QIcon(pm));
    // The caption is the value fromQColor gives back for the colour, written as six zero-padded,
    // upper-case hex digits after "#".
    b->setText(QStringLiteral("#%1").arg(static_cast<uint>(fromQColor(toQColor(c))), 6, 16, QLatin1Char('0')).toUpper());
}

// One editor per property; edits go to the instrument at once.
QWidget* editorFor(const PropertyDef& p, Instrument& inst, QWidget* parent, std::function<void()>& refresh) {
    // A property without a getter starts from an empty value, which the number, integer, colour,
    // boolean and choice editors show as 0, unchecked or the first item.
    const Variant now = p.get ? p.get() : Variant();
    // apply copies the setter and holds the instrument by reference, so the instrument must
    // outlive every editor; without a setter an edit does nothing.
    auto apply = [&inst, set = p.set](const Variant& v) {
        if (!set) return;
        try {
            set(v);
            emit inst.propertiesChanged();
        } catch (const RuntimeError&) {
            // a refused value leaves the property as it was
        }
    };
    switch (p.type) {
    case PropType::Number: {
        auto* e = new QDoubleSpinBox(parent);
        e->setRange(p.min, p.max);
        e->setDecimals(3);
        e->setValue(now.isEmpty() ? 0 : now.toDouble());
        QObject::connect(e, &QDoubleSpinBox::valueChanged, e, [apply](double v) { apply(Variant(v)); });
        // Signals are blocked while the value is put back, so a refresh does not call the setter
        // again and set off another propertiesChanged in a loop.
        refresh = [e, get = p.get] { if (get) { QSignalBlocker b(e); e->setValue(get().toDouble()); } };
        return e;
    }
    case PropType::Integer: {
        auto* e = new QSpinBox(parent);
        // The double limits are clamped into the int range before conversion, so a table limit
        // beyond it cannot overflow the cast.
        e->setRange(static_cast<int>(std::max(p.min, -2147483647.0)), static_cast<int>(std::min(p.max, 2147483647.0)));
        e->setValue(now.isEmpty() ? 0 : now.toLong());
        QObject::connect(e, &QSpinBox::valueChanged, e, [apply](int v) { apply(Variant(v)); });
        refresh = [e, get = p.get] { if (get) { QSignalBlocker b(e); e->setValue(get().toLong()); } };
        return e;
    }
    case PropType::Text: {
        auto* e = new QLineEdit(now.toString(), parent);
        QObject::connect(e, &QLineEdit::textEdited, e, [apply](const QString& t) { apply(Variant(t)); });
        // Only a text changed elsewhere is put back: the field being typed in keeps its cursor and undo.
        refresh = [e, get = p.get] {
            if (!get) return;
            const QString t = get().toString();
            if (t == e->text()) return;
            QSignalBlocker b(e);
            e->setText(t);
        };
        return e;
    }
    case PropType::Color: {
        auto* e = new QPushButton(parent);
        const Color c = now.isEmpty() ? 0 : static_cast<Color>(now.toLong());
        paintSwatch(e, c);
        // The colour dialog opens at the value the getter gives now, not the one the button was
        // built with; cancelling it gives an invalid colour and changes nothing.
        QObject::connect(e, &QPushButton::clicked, e, [e, apply, get = p.get] {
            const Color cur = get ? static_cast<Color>(get().toLong()) : 0;
            const QColor picked = QColorDialog::getColor(toQColor(cur), e->window());
            if (!picked.isValid()) return;
            apply(Variant::longInt(static_cast<int32_t>(fromQColor(picked))));
            paintSwatch(e, fromQColor(picked));
        });
        // No signal blocker is needed here, since repainting the swatch emits no click.
        refresh = [e, get = p.get] { if (get) paintSwatch(e, static_cast<Color>(get().toLong())); };
        return e;
    }
    case PropType::Boolean: {
        auto* e = new QCheckBox(parent);
        e->setChecked(!now.isEmpty() && now.toBool());
        QObject::connect(e, &QCheckBox::toggled, e, [apply](bool on) { apply(Variant(on)); });
        refresh = [e, get = p.get] { if (get) { QSignalBlocker b(e); e->setChecked(get().toBool()); } };
        return e;
    }
    case PropType::Choice: {
        auto* e = new QComboBox(parent);
        e->addItems(p.choices);
        e->setCurrentIndex(now.isEmpty() ? 0 : now.toLong());
        QObject::connect(e, &QComboBox::currentIndexChanged, e, [apply](int i) { apply(Variant(i)); });
        refresh = [e, get = p.get] { if (get) { QSignalBlocker b(e); e->setCurrentIndex(get().toLong()); } };
        return e;
    }
    }
    return nullptr;
}
}  // namespace

QDialog* createPropertyPagesDialog(Instrument& inst) {
    // The dialog is parented to the instrument's window, so Qt deletes it with that window if it
    // is still alive then.
    auto* dlg = new QDialog(inst.window());
    dlg->setWindowTitle(QStringLiteral("%1 Properties").arg(inst.className()));
    dlg->setObjectName(QStringLiteral("PropertyPages"));
    auto* layout = new QVBoxLayout(dlg);
    auto* tabs = new QTabWidget(dlg);
    layout->addWidget(tabs);

    // What Cancel puts back: every value of every item, whatever item is selected.
    auto original = std::make_shared<PropertyBag>(inst.properties().snapshot());
    // Shared pointers keep the snapshot and the refresh list alive as long as the lambdas holding
    // them, which live as long as the dialog.
    auto refreshers = std::make_shared<std::vector<std::function<void()>>>();
    for (const QString& page : inst.properties().pages()) {
        auto* w = new QWidget(tabs);
        auto* form = new QFormLayout(w);
        for (const PropertyDef& p : inst.properties().properties()) {
            // A tab gets only the properties marked for the pages whose page name matches, in the
            // table's order.
            if (!p.onPages || p.page != page) continue;
            std::function<void()> refresh;
            QWidget* e = editorFor(p, inst, w, refresh);
            // A property without a setter is shown disabled.
            e->setEnabled(static_cast<bool>(p.set));
            e->setObjectName(p.name);
            form->addRow(p.name, e);
            if (refresh) refreshers->push_back(std::move(refresh));
        }
        tabs->addTab(w, page);
    }
    // Editors follow changes made elsewhere (an index property selects another item).
    QObject::connect(&inst, &Instrument::propertiesChanged, dlg, [refreshers] {
        for (auto& r : *refreshers) r();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, dlg);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    // Cancel, Escape and the window's close all put back what was there.
    QObject::connect(dlg, &QDialog::rejected, dlg, [original, &inst] {
        PropertyTable::applyTwice(*original, [&inst](const QString& name, const Variant& value) {
            // A name no longer in the table, or one without a setter, is passed over.
            const PropertyDef* p = inst.properties().byName(name);
            try {
                if (p && p->set) p->set(value);
            } catch (const RuntimeError&) {
                // a value the instrument no longer takes stays as it is
            }
        });
        // One signal after every value is back brings all editors to the restored state.
        emit inst.propertiesChanged();
    });
    // Changes take effect as they are made; Apply keeps them and leaves the pages open.
    QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, dlg, [&inst, original] {
        *original = inst.properties().snapshot();
        // The signal makes every editor read its value again after the snapshot is renewed.
        emit inst.propertiesChanged();
    });
    return dlg;
}

void showPropertyPagesDialog(Instrument& inst) {
    if (hook()) {
        hook()(inst);
        return;
    }
    QDialog* dlg = createPropertyPagesDialog(inst);
    // exec blocks in its own event loop; deleteLater frees the dialog once control is back in the
    // main loop.
    dlg->exec();
    dlg->deleteLater();
}

void setPropertyPagesOpener(std::function<void(Instrument&)> h) { hook() = std::move(h); }

}  // namespace kvs
