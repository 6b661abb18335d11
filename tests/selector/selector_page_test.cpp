// The selector page against recording doubles: the form, and the exact calls of every handler.
#include "controls/selector.h"
#include "demos/selector_page.h"
#include "platform/intrinsic_controls.h"
#include "support/test_program.h"

namespace {

using controls::Selector;
using kvs::Variant;
using Texts = std::vector<QString>;

// Every test loads the page with recording doubles in place of the instruments, so each property
// read, write and method call a handler makes is kept as a call record.
class SelectorPageTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRecordingInstruments();
        page().load();
    }
    demos::Selector& page() { return kvs::form<demos::Selector>(); }
    kvs::RecordingInstrument& rec(const char* name) { return recorder(page(), QString::fromLatin1(name)); }
    // Item texts of a double's saved settings, in item order.
    static QStringList itemTexts(const kvs::RecordingInstrument& r) {
        // An item key can repeat once per item in the saved settings, so itemTexts keeps every
        // ItemText in saved order.
        QStringList out;
        for (const auto& [key, value] : r.settings())
            if (key == QLatin1String("ItemText")) out << value.toString();
        return out;
    }
    // Unlike itemTexts, setting returns only the first match, or a default QString when the key is
    // absent.
    static QString setting(const kvs::RecordingInstrument& r, const char* name) {
        for (const auto& [key, value] : r.settings())
            if (key == QLatin1String(name)) return value.toString();
        return {};
    }
    // The double answers Value and, per item, ItemColor and ItemAttribute.
    void preset(kvs::RecordingInstrument& r, const Variant& value, const std::vector<std::pair<int, int>>& items) {
        // Reads of ItemColor and ItemAttribute are keyed by ItemIndex, so a get answers the preset
        // for whichever index the handler last put.
        r.indexBy(Selector::ItemColorId, Selector::ItemIndexId);
        r.indexBy(Selector::ItemAttributeId, Selector::ItemIndexId);
        r.preset(Selector::ValueId, value);
        for (size_t i = 0; i < items.size(); ++i) {
            r.preset(Selector::ItemColorId, Variant::longInt(items[i].first), static_cast<int>(i));
            r.preset(Selector::ItemAttributeId, Variant(static_cast<int16_t>(items[i].second)), static_cast<int>(i));
        }
        // Clearing the record after presetting leaves only what the fired handler does.
        r.clearCalls();
    }
};

const char* const kNames[] = {"Selector1", "Selector2", "Selector3", "Selector4", "Selector5",
                              "Selector6", "Selector7", "Selector8", "Selector9"};

TEST_F(SelectorPageTest, FormHasItsNineSelectorsWithTheirItemsAndTheHint) {
    EXPECT_EQ(page().caption(), "Korvane Software - Selector ActiveX 3.0 Examples");
    EXPECT_EQ(page().label("Label1", 6).caption(), "Double-Click on Selector to Show Property Pages");
    const kvs::FormDef def = page().design();
    // The client size is in twips, the same unit as the placement checked below.
    EXPECT_EQ(def.clientWidth, 7410);
    EXPECT_EQ(def.clientHeight, 7140);
    EXPECT_EQ(def.font.name, "MS Sans Serif");
    EXPECT_EQ(def.font.points, 8.25);
    EXPECT_TRUE(def.font.bold);
    const std::pair<const char*, QStringList> lists[] = {
        {"Selector1", {"1 Hz ", "10 Hz ", "100 Hz ", "1 Khz ", "10 Khz ", "100 Khz ", " 1Mhz ", " 10 Mhz ", " 100 Mhz",
                       " 1 Ghz ", " 10 Ghz", " 100 Ghz"}},
        {"Selector2", {"Stop", "Standby", "Start"}},
        {"Selector6", {"Laser", "Line", "Dot Matrix", "Color", "Fax Machine"}},
        {"Selector5", {"False  ", "True   "}},
        {"Selector8", {" Start", " Stop"}},
        {"Selector7", {"No   ", "Yes  "}},
        {"Selector9", {"On", "Off"}},
        {"Selector3", {" MS Sans Serif", "System Italic", " Courier New ", " Arial ", " Terminal "}},
        {"Selector4", QStringList(9, QStringLiteral("n"))},
    };
    // Each list must match the ItemText settings in order and also the saved ItemCount; Selector4
    // has nine identical texts.
    for (const auto& [name, texts] : lists) {
        EXPECT_EQ(itemTexts(rec(name)), texts) << name;
        EXPECT_EQ(setting(rec(name), "ItemCount").toInt(), texts.size()) << name;
    }
    EXPECT_EQ(setting(rec("Selector6"), "Caption"), "Printer");
    EXPECT_EQ(setting(rec("Selector3"), "Caption"), "Font Selector");
    EXPECT_EQ(setting(rec("Selector4"), "Caption"), "Color");
    EXPECT_EQ(setting(rec("Selector4"), "Caption2"), "Selector");
    EXPECT_EQ(setting(rec("Selector2"), "FaceStyle"), "Bitmap");
    // Placement in twips.
    const auto& geo = page().instrument("Selector4");
    // Only Selector4's placement is pinned.
    EXPECT_EQ(geo.left(), 3570);
    EXPECT_EQ(geo.top(), 4560);
    EXPECT_EQ(geo.width(), 3705);
    EXPECT_EQ(geo.height(), 2205);
    // Opening writes nothing: there is no load step.
    for (const char* n : kNames) EXPECT_TRUE(rec(n).calls().empty()) << n;
}

TEST_F(SelectorPageTest, FontSelectorCopiesTheChosenItemsFontAndColour) {
    // Colours and font numbers of the five saved items.
    const std::vector<std::pair<int, int>> items = {{0x0000FF, 0}, {0xFF0000, 1}, {0x008000, 2}, {0x000000, 3}, {0x008080, 4}};
    // The rounding goes to the even neighbour on halves, so 2.5 gives 2, 3.5 gives 4 and 0.5 gives
    // 0, while whole values and Integer answers pass unchanged.
    struct Case {
        Variant value;  // what Value answers
        int position;   // rounded to a 16-bit integer
    };
    const Case cases[] = {{Variant(static_cast<int16_t>(2)), 2}, {Variant(0.0), 0}, {Variant(4.0), 4},
                          {Variant(2.5), 2}, {Variant(3.5), 4}, {Variant(0.5), 0}};
    auto& s3 = rec("Selector3");
    for (const Case& c : cases) {
        // Presetting again on each pass resets the double and its record; item i has font number
        // i, so the attribute written equals the position.
        preset(s3, c.value, items);
        s3.fire(Selector::ChangeEvent);
        const auto& [color, font] = items[static_cast<size_t>(c.position)];
        // The handler keeps a fixed order: read Value, select that item through ItemIndex, read
        // and apply its attribute, then read and apply its colour.
        EXPECT_EQ(s3.callTexts(), (Texts{QStringLiteral("get Value -> %1").arg(c.value.debugText()),
                                          QStringLiteral("put ItemIndex Integer(%1)").arg(c.position), "get ItemAttribute -> " +
                                          QStringLiteral("Integer(%1)").arg(font), QStringLiteral("put AppliedAttribute Integer(%1)").arg(font),
                                          QStringLiteral("get ItemColor -> Long(%1)").arg(color), QStringLiteral("put AppliedColor Long(%1)").arg(color)}))
            << c.value.debugText().toStdString();
    }
    // The last case leaves position 0, whose saved colour 0x0000FF stays in AppliedColor.
    EXPECT_EQ(s3.stored(Selector::AppliedColorId).toLong(), 0x0000FF) << "the last case, position 0, is red";
    // None of the six values, halves included, may raise a runtime error.
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(SelectorPageTest, CourierNewWritesItsIndexFontAndGreenInThatOrder) {
    auto& s3 = rec("Selector3");
    preset(s3, Variant(static_cast<int16_t>(2)), {{0x0000FF, 0}, {0xFF0000, 1}, {0x008000, 2}});
    s3.fire(Selector::ChangeEvent);
    // Only the puts are kept, as id and value pairs, so the write order is checked apart from the
    // reads between the writes.
    std::vector<std::pair<kvs::DispId, int32_t>> puts;
    for (const auto& c : s3.calls())
        if (c.kind == kvs::DispatchCall::Put) puts.emplace_back(c.id, c.value.toLong());
    EXPECT_EQ(puts, (std::vector<std::pair<kvs::DispId, int32_t>>{
                        {Selector::ItemIndexId, 2}, {Selector::AppliedAttributeId, 2}, {Selector::AppliedColorId, 0x00008000}}));
}

TEST_F(SelectorPageTest, ColourSelectorCopiesTheChosenColourOnChangeAndOnClick) {
    std::vector<std::pair<int, int>> items;
    // All nine items get attribute 1, because this handler reads only the colour.
    for (int c : {0x0000FF, 0x000000, 0x00FFFF, 0x008000, 0x808000, 0xFFFF00, 0xFF0000, 0x8000FF, 0x400080}) items.push_back({c, 1});
    auto& s4 = rec("Selector4");
    // Change and Click run the same four steps, reading Value and ItemColor and writing ItemIndex
    // and AppliedColor2.
    for (kvs::DispId event : {Selector::ChangeEvent, kvs::dispid::Click}) {
        for (int p : {6, 0, 8}) {
            preset(s4, Variant(static_cast<int16_t>(p)), items);
            s4.fire(event);
            const int color = items[static_cast<size_t>(p)].first;
            EXPECT_EQ(s4.callTexts(), (Texts{QStringLiteral("get Value -> Integer(%1)").arg(p), QStringLiteral("put ItemIndex Integer(%1)").arg(p),
                                              QStringLiteral("get ItemColor -> Long(%1)").arg(color),
                                              QStringLiteral("put AppliedColor2 Long(%1)").arg(color)}))
                << "event " << event << " position " << p;
        }
    }
    // Position 6 is blue; the font selector's applied members are never written here.
    preset(s4, Variant(static_cast<int16_t>(6)), items);
    // Change and then Click at position 6 each run the four steps, which gives the eight calls
    // counted below; the stored AppliedColor2 is item 6's colour.
    s4.fire(Selector::ChangeEvent);
    s4.fire(kvs::dispid::Click);
    EXPECT_EQ(s4.stored(Selector::AppliedColor2Id).toLong(), 0x00FF0000);
    for (const auto& c : s4.calls()) {
        EXPECT_NE(c.id, Selector::AppliedColorId);
        EXPECT_NE(c.id, Selector::AppliedAttributeId);
    }
    EXPECT_EQ(s4.calls().size(), 8u) << "a click that moved the switch runs the same steps twice";
}

TEST_F(SelectorPageTest, APositionOutsideTheSixteenBitRangeIsAnOverflow) {
    auto& s3 = rec("Selector3");
    // 40000 is above the 16-bit maximum of 32767, so converting Value fails before anything is
    // written; the empty item list leaves nothing else to answer.
    preset(s3, Variant(40000.0), {});
    s3.fire(Selector::ChangeEvent);
    // Exactly one fatal error is expected, with number 6.
    ASSERT_EQ(fatalErrors.size(), 1u);
    EXPECT_EQ(fatalErrors[0].number(), 6);
    EXPECT_EQ(s3.callTexts(), (Texts{"get Value -> Double(40000)"})) << "nothing is written";
}

TEST_F(SelectorPageTest, OnlySelectorNinesSingleClickOpensItsPages) {
    // Every control gets one click first, and then each record is checked; Selector4 shows four
    // calls because its Click handler runs the colour update.
    for (const char* n : kNames) rec(n).fire(kvs::dispid::Click);
    for (const char* n : kNames) {
        const Texts calls = rec(n).callTexts();
        if (QLatin1String(n) == QLatin1String("Selector9")) EXPECT_EQ(calls, (Texts{"call ShowPropertyPages"}));
        else if (QLatin1String(n) == QLatin1String("Selector4")) EXPECT_EQ(calls.size(), 4u) << "the colour update";
        else EXPECT_TRUE(calls.empty()) << n;
    }
}

TEST_F(SelectorPageTest, DoubleClickOpensTheSameSelectorsPagesExceptOnSelectorNine) {
    for (const char* n : kNames) {
        auto& r = rec(n);
        // Calls are cleared before and after each double-click, so the checks see only this
        // control's handler and confirm that no other control was reached.
        r.clearCalls();
        r.fire(kvs::dispid::DblClick);
        if (QLatin1String(n) == QLatin1String("Selector9")) EXPECT_TRUE(r.calls().empty());
        else EXPECT_EQ(r.callTexts(), (Texts{"call ShowPropertyPages"})) << n;
        for (const char* other : kNames)
            if (other != n) { EXPECT_TRUE(rec(other).calls().empty()) << n << " reached " << other; }
        r.clearCalls();
    }
    // Selector9 has no double-click handler at all, which is why its DblClick records nothing
    // above.
    EXPECT_FALSE(page().hasHandler("Selector9_DblClick"));
}

TEST_F(SelectorPageTest, TheOtherSwitchesChangeWithoutAnyReaction) {
    // Selector3 and Selector4 are left out because their Change handlers do make calls.
    for (const char* n : {"Selector1", "Selector2", "Selector5", "Selector6", "Selector7", "Selector8", "Selector9"}) {
        rec(n).fire(Selector::ChangeEvent);
        EXPECT_TRUE(rec(n).calls().empty()) << n;
    }
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(SelectorPageTest, ReopeningStartsAgainFromTheSavedSettings) {
    // The write goes straight to the double, outside any handler.
    rec("Selector3").putProperty(Selector::AppliedColorId, Variant::longInt(0x123456));
    page().unload();
    // Processing events lets the unload finish before the page is loaded again.
    kvs::testing::processEvents();
    page().load();
    // A reload starts from fresh state: no calls, no stored AppliedColor, and the saved
    // AppliedColor setting of 0x0000FF comes back.
    EXPECT_TRUE(rec("Selector3").calls().empty());
    EXPECT_TRUE(rec("Selector3").stored(Selector::AppliedColorId).isEmpty());
    EXPECT_EQ(setting(rec("Selector3"), "AppliedColor").toLong(), 0x0000FF);
}

}  // namespace
