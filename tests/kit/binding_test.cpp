// Property binding: one line per member, indexed sets, redraw kinds, snapshots.
#include "instruments/kit/binding.h"
#include "platform/property_pages.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using instruments::kit::Binder;
using instruments::kit::ItemSet;
using instruments::kit::Redraw;
using kvs::PropType;
using kvs::Variant;

// Dispatch ids for the lines bound with an explicit id; kChange is the event the PinValue setter
// raises.
constexpr kvs::DispId kLevelId = 5, kPinIndexId = 10, kPinValueId = 11, kPinCountId = 12, kResetId = 20;
constexpr kvs::DispId kChange = 1;

// The order fixes the index a choice line reads back: Round 0, Square 1, Diamond 2.
enum class Shape { Round, Square, Diamond };

// A small instrument bound with every kind of line.
class Meter : public kvs::Instrument {
public:
    // Item type of the pins set; its defaults are what a pin reads until it is written, which is
    // why pin 2 has width 2 after Cancel.
    struct Pin {
        double value = 0;
        int width = 2;
        kvs::Color color = 0x0000FF;
        Shape shape = Shape::Round;
    };
    // The callback counts face redraws; EachLineRedrawsAsItSays shows plain lines default to a
    // face redraw, Dynamic and None lines skip it, and item lines follow their set's redraw unless
    // they name their own.
    Meter() {
        Binder b(*this, [this] { ++faceChanges; });
        b.field("Level", level, {.id = kLevelId});
        b.field("Ticks", ticks, {.redraw = Redraw::Dynamic});
        b.field("Lit", lit, {.redraw = Redraw::None});
        b.field("Caption", caption, {.id = kvs::dispid::Caption});
        // Lines bound after page() belong to that page; Level, bound before any page() call, reads
        // back on "General".
        b.page("Colors");
        b.color("FaceColor", face);
        b.choice("Shape", shape, {"Round", "Square", "Diamond"});
        b.readOnly("Serial", [] { return Variant("M-1"); });
        b.page("Pins");
        // The pins set answers PinCount and PinIndex by name and by id; the PinValue, PinWidth,
        // PinColor and PinShape lines then read and write whichever pin PinIndex selects.
        auto p = b.items(pins, {.count = "PinCount", .selector = "PinIndex", .countId = kPinCountId,
                                .selectorId = kPinIndexId, .redraw = Redraw::Dynamic});
        p.bind("PinValue", PropType::Number, [](const Pin& x) { return Variant(x.value); },
               [this](int i, const Variant& v) {
                   // Returning early on an equal value means kChange is raised only when the pin's
                   // value really changes.
                   if (pins[i].value == v.toDouble()) return;
                   pins[i].value = v.toDouble();
                   raiseEvent(kChange);
               },
               {.id = kPinValueId});
        p.field("PinWidth", &Pin::width, {.redraw = Redraw::Face});
        p.color("PinColor", &Pin::color);
        p.choice("PinShape", &Pin::shape, {"Round", "Square", "Diamond"});
        // The flags set is bound with no ids and the default redraw, so writing FlagCount causes a
        // face redraw.
        auto f = b.items(flags, {.count = "FlagCount", .selector = "FlagIndex"});
        f.field("FlagText", &Flag::text);
        b.method("Reset", kResetId, [this] { level = 0; });
    }
    QString className() const override { return "Meter"; }

    struct Flag {
        QString text = "none";
    };
    double level = 1.5;
    int ticks = 10;
    bool lit = false;
    QString caption;
    kvs::Color face = 0xFFFFFF;
    Shape shape = Shape::Round;
    // Pins accept counts 1 to 4, since 0 and 5 are refused, and start with one item; flags start
    // empty.
    ItemSet<Pin> pins{1, 4};
    ItemSet<Flag> flags{0, 3};
    int faceChanges = 0;
};

// Returns the number of the RuntimeError that f throws, or 0 if f returns normally; any other
// exception passes through.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const kvs::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Each line reads back in its own Variant type: the int member as int16_t, the colour as a long
// integer and the read-only getter's text as given.
TEST(Binding, FieldsAnswerByIdAndByNameWithTheirTypes) {
    Meter m;
    m.putProperty(kLevelId, Variant(2.25));
    m.applySettings({{"Ticks", 7}, {"Lit", true}, {"Caption", "Volts"}, {"FaceColor", Variant::longInt(0x102030)}});
    const std::pair<const char*, Variant> cases[] = {
        {"Level", Variant(2.25)},     {"Ticks", Variant(int16_t{7})},
        {"Lit", Variant(true)},       {"Caption", Variant("Volts")},
        {"FaceColor", Variant::longInt(0x102030)}, {"Serial", Variant("M-1")}};
    for (const auto& [name, want] : cases) EXPECT_EQ(m.properties().byName(name)->get(), want) << name;
    EXPECT_EQ(m.getProperty(kvs::dispid::Caption), Variant("Volts"));
    EXPECT_EQ(m.properties().byName("FaceColor")->page, "Colors");
    EXPECT_EQ(m.properties().byName("Level")->page, "General");
    m.callMethod(kResetId);
    EXPECT_EQ(m.level, 0);
}

TEST(Binding, EachLineRedrawsAsItSays) {
    Meter m;
    const std::pair<const char*, int> cases[] = {
        {"Level", 1}, {"Ticks", 0}, {"Lit", 0}, {"FaceColor", 1}, {"Shape", 1}, {"PinValue", 0}, {"PinWidth", 1},
        {"PinColor", 0}, {"PinCount", 0}, {"FlagCount", 1}};
    for (const auto& [name, faces] : cases) {
        const int before = m.faceChanges;
        // Writes 1 to each line in turn; the change in faceChanges is the number of face redraws
        // that one write caused.
        m.applySettings({{name, 1}});
        EXPECT_EQ(m.faceChanges - before, faces) << name;
    }
}

// A name in another case, such as "square", is accepted, and indices may come as numbers or
// numeric strings; a bad index or unknown name fails with 380 and leaves the member as it was.
TEST(Binding, ChoicesTakeNamesOrIndicesAndRefuseOthers) {
    Meter m;
    m.applySettings({{"Shape", "square"}, {"PinShape", "Diamond"}});
    EXPECT_EQ(m.shape, Shape::Square);
    EXPECT_EQ(m.pins[0].shape, Shape::Diamond);
    EXPECT_EQ(m.properties().byName("Shape")->get(), Variant(int16_t{1})) << "read back as the index";
    m.applySettings({{"Shape", 2}, {"PinShape", "0"}});
    EXPECT_EQ(m.shape, Shape::Diamond);
    EXPECT_EQ(m.pins[0].shape, Shape::Round);
    for (const Variant& bad : {Variant(3), Variant(-1), Variant("Oval")}) {
        EXPECT_EQ(errorOf([&] { m.applySettings({{"Shape", bad}}); }), 380) << bad.debugText().toStdString();
        EXPECT_EQ(m.shape, Shape::Diamond);
    }
    EXPECT_EQ(m.properties().byName("Shape")->choices, QStringList({"Round", "Square", "Diamond"}));
}

TEST(Binding, ReadOnlyMembersRefuseWrites) {
    Meter m;
    EXPECT_FALSE(m.properties().byName("Serial")->set);
    // A line bound with readOnly has no setter, and a write to it fails with 438.
    EXPECT_EQ(errorOf([&] { m.applySettings({{"Serial", "X"}}); }), 438);
}

// Each pass selects pin i and then writes to it by id and by name; afterwards the selection stays
// on the last pin chosen.
TEST(Binding, ItemFieldsAddressTheSelectedItem) {
    Meter m;
    m.putProperty(kPinCountId, Variant(3));
    for (int i = 0; i < 3; ++i) {
        m.putProperty(kPinIndexId, Variant(i));
        m.putProperty(kPinValueId, Variant(10.0 * i));
        m.applySettings({{"PinWidth", i + 1}});
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.pins[i].value, 10.0 * i);
        EXPECT_EQ(m.pins[i].width, i + 1);
    }
    EXPECT_EQ(m.getProperty(kPinIndexId), Variant(2)) << "the selection stays";
    EXPECT_EQ(m.getProperty(kPinValueId), Variant(20.0));
}

TEST(Binding, CountsAndSelectorsOutsideTheirRangeAreRefused) {
    Meter m;
    m.putProperty(kPinCountId, Variant(3));
    m.putProperty(kPinIndexId, Variant(1));
    // Indices 3 and -1 lie outside a three-item set, and counts 0 and 5 lie outside the pins' 1 to
    // 4; each fails with 380 and changes nothing.
    const std::pair<kvs::DispId, int> cases[] = {{kPinIndexId, 3}, {kPinIndexId, -1}, {kPinCountId, 0}, {kPinCountId, 5}};
    for (const auto& [id, value] : cases)
        EXPECT_EQ(errorOf([&] { m.putProperty(id, Variant(value)); }), 380) << id << " " << value;
    EXPECT_EQ(m.pins.count(), 3);
    EXPECT_EQ(m.pins.selected(), 1);
}

TEST(Binding, ShrinkingASetKeepsTheSelectionInside) {
    Meter m;
    // Shrinking from 4 to 2 while pin 3 is selected pulls the selection back to 1, the last
    // remaining pin.
    m.applySettings({{"PinCount", 4}, {"PinIndex", 3}, {"PinCount", 2}});
    EXPECT_EQ(m.pins.selected(), 1);
    m.applySettings({{"PinCount", 4}});
    EXPECT_EQ(m.pins.selected(), 1) << "growing keeps the selection";
}

TEST(Binding, AnEmptySetReadsDefaultsAndRefusesWrites) {
    Meter m;
    // An empty set still reads its item's default, but item writes and any selector value fail
    // with 380 until FlagCount makes room.
    EXPECT_EQ(m.properties().byName("FlagText")->get(), Variant("none"));
    EXPECT_EQ(errorOf([&] { m.applySettings({{"FlagText", "up"}}); }), 380);
    EXPECT_EQ(errorOf([&] { m.applySettings({{"FlagIndex", 0}}); }), 380);
    m.applySettings({{"FlagCount", 1}, {"FlagText", "up"}});
    EXPECT_EQ(m.flags[0].text, "up");
}

// A configured meter: every plain property and every item changed from its default.
void configure(Meter& m) {
    // Order matters: PinCount comes before any PinIndex, each PinIndex precedes the writes for
    // that pin, and the list ends by selecting pin 1 and flag 0.
    m.applySettings({{"Level", 4.5}, {"Ticks", 3}, {"Lit", true}, {"Caption", "Amps"}, {"FaceColor", Variant::longInt(0x123456)},
                     {"Shape", 2}, {"PinCount", 3}, {"PinIndex", 0}, {"PinValue", 1.5}, {"PinWidth", 4},
                     {"PinIndex", 1}, {"PinValue", 2.5}, {"PinColor", Variant::longInt(0xFF)}, {"PinIndex", 2},
                     {"PinValue", 3.5}, {"PinShape", 1}, {"PinIndex", 1}, {"FlagCount", 2}, {"FlagIndex", 1},
                     {"FlagText", "b"}, {"FlagIndex", 0}, {"FlagText", "a"}});
}

TEST(Binding, SnapshotAppliedToAFreshInstrumentGivesTheSameState) {
    Meter a;
    configure(a);
    // Taking the snapshot visits every item, yet the pins' selection is back on 1 afterwards.
    const kvs::PropertyBag bag = a.properties().snapshot();
    EXPECT_EQ(a.pins.selected(), 1) << "reading every item puts the selection back";
    Meter b;
    // Applying the bag to a fresh meter reproduces every item, both counts and both selections.
    b.applySettings(bag);
    EXPECT_EQ(b.properties().snapshot(), bag);
    EXPECT_EQ(b.pins.selected(), 1);
    EXPECT_EQ(b.flags.selected(), 0);
    EXPECT_EQ(b.pins[2].value, 3.5);
    EXPECT_EQ(b.pins[2].shape, Shape::Square);
    EXPECT_EQ(b.flags[1].text, "b");
}

// The property pages' Cancel puts back every value of every item, the count and the selection.
TEST(Binding, PropertyPagesCancelRestoresEveryItem) {
    Meter m;
    configure(m);
    const kvs::PropertyBag before = m.properties().snapshot();
    std::unique_ptr<QDialog> dlg(kvs::createPropertyPagesDialog(m));
    auto* index = dlg->findChild<QSpinBox*>("PinIndex");
    ASSERT_NE(index, nullptr);
    // Pin 2 is edited while selected on the page, then pin 0; the count change reaches the meter
    // at once, as the next check shows.
    index->setValue(2);
    dlg->findChild<QSpinBox*>("PinWidth")->setValue(9);
    dlg->findChild<QDoubleSpinBox*>("PinValue")->setValue(99);
    index->setValue(0);
    dlg->findChild<QComboBox*>("PinShape")->setCurrentIndex(2);
    dlg->findChild<QSpinBox*>("PinCount")->setValue(1);
    dlg->findChild<QDoubleSpinBox*>("Level")->setValue(8);
    EXPECT_EQ(m.pins.count(), 1);
    // Cancel must bring back the snapshot, including pin 2's width and value and the selection of
    // pin 1 from before the dialog opened.
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(m.properties().snapshot(), before);
    EXPECT_EQ(m.pins[2].width, 2) << "the item selected on the page goes back too";
    EXPECT_EQ(m.pins[2].value, 3.5);
    EXPECT_EQ(m.pins.selected(), 1);
}

}  // namespace
