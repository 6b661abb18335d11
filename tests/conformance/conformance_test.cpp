// Every registered instrument class against its contract, and every page's
// handlers against its design.
#include "support/test_program.h"

#include "controls/dialvane.h"
#include "controls/digitel.h"
#include "controls/glidex.h"
#include "controls/joystick.h"
#include "controls/knob.h"
#include "controls/scalex.h"
#include "controls/selector.h"
#include "controls/odometer.h"
#include "controls/percent.h"
#include "controls/toggle.h"
#include "controls/led.h"
#include "controls/air.h"
#include "controls/car.h"
#include "controls/strip.h"
#include "controls/terravue.h"
#include "instruments/register_all.h"
#include "joystick/about.h"
#include "joystick/joyform.h"
#include "ordering/order2.h"
#include "ordering/place_order.h"
#include "platform/instrument.h"
#include "platform/instrument_registry.h"
#include "platform/property_pages.h"
#include "shell/index_strip.h"
#include "shell/main_mdi.h"
#include "shell/page_table.h"
#include "shell/shared_module.h"

#include <QCheckBox>
#include <QStringList>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <memory>

namespace {

using kvs::Access;
using kvs::InstrumentContract;
using kvs::PropertyBag;
using kvs::Variant;

// One row per registered instrument class (src/instruments/register_all.cpp).
// A new class gets its row by adding `&controls::Knob::contract,` here.
const InstrumentContract& (*const kClasses[])() = {
    &controls::Dialvane::contract,
    &controls::Joystick::contract,
    &controls::Scalex::contract,
    &controls::Odometer::contract,
    &controls::Toggle::contract,
    &controls::LED::contract,
    &controls::Air::contract,
    &controls::Car::contract,
    &controls::Strip::contract,
    &controls::Terravue::contract,
    &controls::Digitel::contract,
    &controls::Selector::contract,
    &controls::Glidex::contract,
    &controls::Percent::contract,
    &controls::Knob::contract,
};

// Each instance of the suite tests one instrument class, chosen by the contract accessor that is
// its parameter.
class Conformance : public kvs::testing::ProgramTest,
                    public ::testing::WithParamInterface<const InstrumentContract& (*)()> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
    // Calls the accessor each time. pageSettings matches designs by comparing addresses with what
    // this returns.
    const InstrumentContract& contract() const { return GetParam()(); }
    // Creates the instrument through the registry from the contract and gives it a 160 × 160 size
    // before any test uses it.
    std::unique_ptr<kvs::Instrument> make() const {
        std::unique_ptr<kvs::Instrument> i(kvs::createInstrument(contract()));
        i->resize(160, 160);
        return i;
    }
    // The saved settings of every control of this class on every page.
    std::vector<PropertyBag> pageSettings() {
        std::vector<PropertyBag> out;
        // The main form is shown first. Then every page slot's design and the Order2 form's design
        // are scanned for controls of this class. The result may be empty.
        kvs::form<shell::MainMDI>().show();
        for (int slot = 0; slot < shell::kPageSlots; ++slot)
            for (const kvs::ControlDef& d : shell::pageOfSlot(slot).design().controls)
                if (d.contract == &contract()) out.push_back(d.settings);
        for (const kvs::ControlDef& d : kvs::form<ordering::Order2>().design().controls)
            if (d.contract == &contract()) out.push_back(d.settings);
        return out;
    }
};

// Names each instance after the class, so failures read as Classes/Car and the like.
std::string nameOf(const ::testing::TestParamInfo<const InstrumentContract& (*)()>& info) {
    return info.param().className;
}

// The entries in which two snapshots differ, readably: "Value: Double(3) / Double(5)".
std::string differences(const PropertyBag& a, const PropertyBag& b) {
    // Compares position by position up to the longer bag. A side with no entry at that position
    // shows an empty key and value. A key mismatch shows as "a|b". Because entries are compared in
    // order, one shifted entry shows as many differences.
    QStringList out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString ka = i < a.size() ? a[i].first : QString(), kb = i < b.size() ? b[i].first : QString();
        const QString va = i < a.size() ? a[i].second.debugText() : QString();
        const QString vb = i < b.size() ? b[i].second.debugText() : QString();
        // An entry is reported when the keys differ, when one side is missing, or when the values
        // differ.
        if (ka != kb || !(i < a.size() && i < b.size() && a[i].second == b[i].second))
            out << (ka == kb ? ka : ka + "|" + kb) + ": " + va + " / " + vb;
    }
    return out.join("; ").toStdString();
}

TEST_P(Conformance, EveryContractMemberIsInTheTableWithItsIdAndAccess) {
    auto inst = make();
    const kvs::PropertyTable& t = inst->properties();
    for (const kvs::MemberInfo& m : contract().members) {
        const QString name = QString::fromLatin1(m.name);
        // Methods are only looked up by id and checked for their name; access does not apply to
        // them.
        if (m.access == Access::Method) {
            const kvs::MethodDef* d = t.methodById(m.id);
            ASSERT_NE(d, nullptr) << m.name;
            EXPECT_EQ(d->name, name);
            continue;
        }
        const kvs::PropertyDef* d = t.byId(m.id);
        ASSERT_NE(d, nullptr) << m.name << " has no property with id " << m.id;
        EXPECT_EQ(d->name, name) << "id " << m.id;
        // Two members may share a name, such as a default member beside its named twin. byName can
        // return only one of them, so the identity check is skipped for those.
        const bool twin = std::count_if(contract().members.begin(), contract().members.end(), [&](const kvs::MemberInfo& o) {
                              return qstrcmp(o.name, m.name) == 0;
                          }) > 1;  // a default member beside its named twin
        if (!twin) { EXPECT_EQ(t.byName(name), d) << m.name << " is in the table twice"; }
        // GetPut demands both a getter and a setter; Get and Put each demand only their own.
        const bool get = m.access == Access::Get || m.access == Access::GetPut;
        const bool put = m.access == Access::Put || m.access == Access::GetPut;
        if (get) { EXPECT_TRUE(d->get) << m.name << " cannot be read"; }
        if (put) { EXPECT_TRUE(d->set) << m.name << " cannot be written"; }
    }
}

TEST_P(Conformance, SavedSettingsRoundTrip) {
    std::vector<PropertyBag> bags = pageSettings();
    // An empty bag applies nothing, so this round tests the class's defaults.
    bags.push_back({});  // the class's defaults
    for (size_t k = 0; k < bags.size(); ++k) {
        auto a = make();
        a->applySettings(bags[k]);
        const PropertyBag saved = a->properties().snapshot();
        // A second snapshot must equal the first, showing that reading the properties changes
        // nothing.
        EXPECT_EQ(a->properties().snapshot(), saved) << "reading changes nothing, settings " << k << ": " << differences(a->properties().snapshot(), saved);
        auto b = make();
        // A fresh instrument given the saved snapshot must snapshot the same, so nothing is lost
        // or reordered on saving.
        b->applySettings(saved);
        EXPECT_EQ(b->properties().snapshot(), saved) << "settings " << k << ": " << differences(b->properties().snapshot(), saved);
    }
}

// Changes every editor the pages show, then Cancel: the instrument is as before.
TEST_P(Conformance, PropertyPagesOpenAndCancelRestoresEveryItem) {
    std::vector<PropertyBag> bags = pageSettings();
    bags.push_back({});
    for (size_t k = 0; k < bags.size(); ++k) {
        auto inst = make();
        inst->applySettings(bags[k]);
        const PropertyBag before = inst->properties().snapshot();
        std::unique_ptr<QDialog> dlg(kvs::createPropertyPagesDialog(*inst));
        // Twice over, so that fields change on more than the item selected first.
        for (int round = 0; round < 2; ++round) {
            // A spin box at its maximum wraps to its minimum, so every spin box's value changes on
            // each pass.
            for (auto* e : dlg->findChildren<QSpinBox*>()) e->setValue(e->value() < e->maximum() ? e->value() + 1 : e->minimum());
            for (auto* e : dlg->findChildren<QDoubleSpinBox*>()) e->setValue(e->value() + 0.25);
            for (auto* e : dlg->findChildren<QCheckBox*>())
                if (e->objectName() != QLatin1String("UseJoystick")) e->toggle();
            // Each combo box moves to its next item, wrapping from the last to the first.
            for (auto* e : dlg->findChildren<QComboBox*>()) e->setCurrentIndex((e->currentIndex() + 1) % e->count());
        }
        // The editors write into the instrument while the dialog is still open. If nothing
        // changed, Cancel would have nothing to restore and the test would prove nothing.
        EXPECT_NE(inst->properties().snapshot(), before) << "the editors changed nothing, settings " << k;
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(inst->properties().snapshot(), before) << "settings " << k << ": " << differences(inst->properties().snapshot(), before);
    }
    // Only classes whose contract has a ShowPropertyPages member run this part. Calling it must
    // record exactly this instrument as opened.
    auto inst = make();
    for (const kvs::MemberInfo& m : contract().members)
        if (QLatin1String(m.name) == QLatin1String("ShowPropertyPages")) {
            inst->callMethod(m.id);
            ASSERT_EQ(openedPropertyPages.size(), 1u);
            EXPECT_EQ(openedPropertyPages[0], inst.get());
        }
}

// One instance per accessor in kClasses, named by nameOf.
INSTANTIATE_TEST_SUITE_P(Classes, Conformance, ::testing::ValuesIn(kClasses), nameOf);

// ---- pages ----------------------------------------------------------------

class PagesConformance : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        // The shared module is reset both before and after each test, so state one test leaves in
        // it does not reach the next.
        shell::resetSharedModule();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        shell::resetSharedModule();
    }
    // handlerFaults lists the form's handler problems; the failure message joins them after the
    // form's name.
    static void expectSound(kvs::Form& f) {
        const QStringList faults = f.handlerFaults();
        EXPECT_TRUE(faults.isEmpty()) << f.name().toStdString() << ": " << faults.join("; ").toStdString();
    }
};

TEST_F(PagesConformance, JoystickProgramFormsHandleOnlyEventsTheirControlsRaise) {
    expectSound(kvs::form<joystick::About>());
    expectSound(kvs::form<joystick::joyform>());
}

TEST_F(PagesConformance, EveryKvsDemoPageHandlesOnlyEventsItsControlsRaiseAndOpensWithRealInstruments) {
    kvs::form<shell::MainMDI>().show();
    expectSound(kvs::form<shell::MainMDI>());
    expectSound(kvs::form<shell::Index>());
    expectSound(kvs::form<ordering::PlaceOrder>());
    expectSound(kvs::form<ordering::Order2>());
    for (int slot = 0; slot < shell::kPageSlots; ++slot) {
        kvs::Form& page = shell::pageOfSlot(slot);
        expectSound(page);
        // Each page is loaded and unloaded in turn. Processing events after the unload lets queued
        // work finish before the next slot.
        page.load();
        EXPECT_TRUE(page.isLoaded()) << page.name().toStdString();
        page.unload();
        kvs::testing::processEvents();
    }
    EXPECT_TRUE(fatalErrors.empty()) << fatalErrors.front().what();
}

}  // namespace
