// KVSdemo's start-up, strip and page protocol.
#include "support/pixel_compare.h"
#include "support/render.h"
#include "support/test_program.h"

#include "platform/kept_paint.h"

#include "platform/intrinsic_controls.h"
#include "shell/close_open_pages.h"
#include "shell/index_strip.h"
#include "shell/kvs_info.h"
#include "shell/main_mdi.h"
#include "shell/page_table.h"
#include "shell/program_identity.h"
#include "shell/shared_module.h"
#include "shell/vantrel_page.h"
#include "ordering/order2.h"
#include "ordering/place_order.h"

#include <QTest>
#include <set>

namespace shell {
namespace {

using namespace kvs;

// Fixture for the frame's tests: each test starts with the shared module reset, the main frame
// shown and `strip` pointing at its index form. The shared module is reset again after the base
// teardown, so open-page marks and order fields never carry into the next test.
class ShellTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRecordingInstruments();
        // The reset comes before the frame is shown, so the order defaults and the slot 0 mark
        // that the start-up test reads are the ones written by showing the frame, not values left
        // by an earlier test.
        resetSharedModule();
        form<MainMDI>().show();
        // `strip` is taken only after `show()`, once the frame has loaded its index form; every
        // test reaches the links through this pointer.
        strip = &form<Index>();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        resetSharedModule();
    }
    // The one red link, as "Info(0)" or "QRL(3)".
    QStringList redLinks() {
        // Every label of the Info and QRL arrays is checked, not just the expected one. A list
        // that must equal a single entry therefore fails when a second link is red, and also when
        // no link is red.
        QStringList out;
        for (int i : strip->indicesOf("Info"))
            if (strip->label("Info", i).foreColor() == kLinkRed) out << QString("Info(%1)").arg(i);
        for (int i : strip->indicesOf("QRL"))
            if (strip->label("QRL", i).foreColor() == kLinkRed) out << QString("QRL(%1)").arg(i);
        return out;
    }
    // Scans slots 0 to 20 and counts any non-zero `PageOpen` as open; start-up marks slot 0 with
    // -1. Slot 20 is the last valid subscript, and 21 throws, as the last test shows.
    std::vector<int> openSlots() {
        std::vector<int> out;
        for (int i = 0; i <= 20; ++i)
            if (shared().PageOpen(i)) out.push_back(i);
        return out;
    }
    Index* strip = nullptr;
};

TEST_F(ShellTest, StartUpOpensTheInformationPageWithItsLinkRedAndSetsOrderDefaults) {
    // At start-up only slot 0 is open, and it belongs to the first Info link.
    EXPECT_EQ(openSlots(), std::vector<int>{0});
    EXPECT_EQ(shared().PageOpen(0), -1);
    EXPECT_EQ(redLinks(), QStringList{"Info(0)"});
    KVSInfo& info = form<KVSInfo>();
    ASSERT_TRUE(info.isLoaded());
    EXPECT_DOUBLE_EQ(info.left(), kPageLeft);
    EXPECT_DOUBLE_EQ(info.top(), 0);
    EXPECT_DOUBLE_EQ(strip->left(), 0);
    EXPECT_DOUBLE_EQ(strip->top(), 0);
    const SharedModule& m = shared();
    EXPECT_EQ(m.CardType, 0);
    EXPECT_EQ(m.OrderCountry, "USA");
    EXPECT_TRUE(m.OrderFirstName.isEmpty() && m.CardNumber.isEmpty() && m.OrderFax.isEmpty());
    EXPECT_EQ(m.UnitPrice(12), 350.0f);
    EXPECT_EQ(m.UnitPrice(16), 350.0f);
    EXPECT_EQ(m.UnitPrice(17), 200.0f);
    EXPECT_EQ(m.UnitPrice(18), 0.0f);
    EXPECT_EQ(m.OrderPage, 1);
    EXPECT_EQ(form<MainMDI>().window()->windowTitle(), "Korvane Software, Inc. - Quorrel ActiveX Demos");
}

TEST_F(ShellTest, EveryLinkOpensItsPageAndLeavesExactlyItsLinkRed) {
    // QRL link i opens slot i + 3, because the three Info links hold slots 0 to 2; so QRL(14)
    // opens slot 17. Each click closes whatever was open before, which leaves exactly one slot
    // open.
    for (int16_t i = 0; i <= 15; ++i) {
        strip->QRL_Click(i);
        EXPECT_EQ(openSlots(), std::vector<int>{i + 3});
        EXPECT_EQ(redLinks(), QStringList{QString("QRL(%1)").arg(i)});
        Form& page = pageOfSlot(i + 3);
        EXPECT_TRUE(page.isLoaded());
        EXPECT_DOUBLE_EQ(page.left(), kPageLeft);
        // The information page is unloaded as soon as any QRL page replaces it.
        EXPECT_FALSE(form<KVSInfo>().isLoaded());
    }
    // Info link i opens slot i, and it also closes the last QRL page.
    for (int16_t i = 0; i <= 2; ++i) {
        strip->Info_Click(i);
        EXPECT_EQ(openSlots(), std::vector<int>{i});
        EXPECT_EQ(redLinks(), QStringList{QString("Info(%1)").arg(i)});
    }
}

// Labels and frames keep pictures of their paint: every page, with the strip's
// links recoloured as they are clicked, looks exactly as painted afresh.
TEST_F(ShellTest, EveryPageLooksTheSameWithKeptLabelAndFramePictures) {
    QWidget* window = form<MainMDI>().window();
    // Each comparison first renders with kept paint off, then turns it on and renders twice. The
    // first of those renders fills the kept pictures and the second paints from them, so only the
    // second is compared, at 1x and at 2x.
    auto compare = [&](const QString& what) {
        for (qreal dpr : {1.0, 2.0}) {
            keptPaintEnabled() = false;
            const QImage fresh = kvs::testing::renderAt(*window, dpr);
            keptPaintEnabled() = true;
            kvs::testing::renderAt(*window, dpr);
            const QImage kept = kvs::testing::renderAt(*window, dpr);
            EXPECT_EQ(kvs::testing::differingPixels(fresh, kept), 0) << qPrintable(what) << " @" << dpr << "x";
        }
    };
    for (int16_t i = 0; i <= 15; ++i) {
        strip->QRL_Click(i);
        compare(QString("page of QRL(%1)").arg(i));
    }
    for (int16_t i = 0; i <= 2; ++i) {
        strip->Info_Click(i);
        compare(QString("page of Info(%1)").arg(i));
    }
}

TEST_F(ShellTest, ClickingALinkWithTheMouseOpensItsPage) {
    // The click goes through the real mouse path on the label's widget instead of calling
    // `QRL_Click`; QRL(14) is slot 17, the Vantrel page.
    QTest::mouseClick(strip->label("QRL", 14).widget(), Qt::LeftButton);
    EXPECT_TRUE(form<Vantrel>().isLoaded());
    EXPECT_EQ(openSlots(), std::vector<int>{17});
}

TEST_F(ShellTest, ReopeningTheInformationPageShowsEveryTextOnce) {
    // The caption is read at start-up and then compared after two reloads. If a load appended its
    // text again, the line-break count and the comparison would both change.
    const QString first = form<KVSInfo>().label("Label2").caption();
    EXPECT_EQ(first.count("\r\n"), 4);
    EXPECT_TRUE(first.contains("Voice/Fax: "));
    strip->Info_Click(0);
    strip->Info_Click(0);
    EXPECT_EQ(form<KVSInfo>().label("Label2").caption(), first);
    EXPECT_TRUE(form<KVSInfo>().label("Label3").caption().startsWith("Specializing in affordable"));
    EXPECT_TRUE(form<KVSInfo>().label("Label3").caption().contains("marketplace.\r\n\r\nAll controls"));
    EXPECT_EQ(form<KVSInfo>().label("Label5").caption().count("**Note:"), 1);
}

TEST_F(ShellTest, PlaceholderPageHasItsTextsAndDisabledCheckBoxes) {
    strip->QRL_Click(14);
    Vantrel& v = form<Vantrel>();
    for (const char* name : {"Check1", "Check2", "Check3"}) {
        // Each box starts checked and disabled, so a real mouse click must leave its value at 1.
        CheckBox& c = v.checkBox(name);
        EXPECT_EQ(c.value(), 1);
        EXPECT_FALSE(c.widget()->isEnabled()) << name;
        QTest::mouseClick(c.widget(), Qt::LeftButton);
        EXPECT_EQ(c.value(), 1) << name;
    }
    // The check boxes sit on their frame's light grey, with no pale box of their own.
    const QImage frame = v.frame("Frame2").widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const char* name : {"Check1", "Check2", "Check3"}) {
        const QRect box = v.checkBox(name).widget()->geometry();
        // The pixel is taken two pixels in from the box's right edge at its vertical centre, where
        // a background of the box's own would show instead of the frame's grey.
        EXPECT_EQ(frame.pixel(box.right() - 2, box.center().y()), qRgb(0xC0, 0xC0, 0xC0)) << name;
    }
    const QString d = v.label("Label1", 2).caption();
    // The apostrophe is U+2019, a typographic right single quote, not an ASCII one.
    EXPECT_TRUE(d.contains(QString("aircraft") + QChar(0x2019) + "s initial"));
    EXPECT_TRUE(d.endsWith("simulators.  "));
    EXPECT_TRUE(v.label("Label2").caption().startsWith("** NOTE:" + QString(19, ' ') + "In order"));
}

TEST_F(ShellTest, TheFrameOpensCentredWithItsTitleBarAndBorders) {
    kvs::testing::processEvents();
    QWidget* frame = form<MainMDI>().window();
    // `frameGeometry` differs from `geometry` only when the window system has added a title bar
    // and borders.
    ASSERT_NE(frame->frameGeometry(), frame->geometry());
    EXPECT_LE(kvs::testing::offCentre(frame), 1) << frame->frameGeometry().x() << "," << frame->frameGeometry().y();
}

TEST_F(ShellTest, TheFrameTitleIsExactlyItsCaption) {
    // The identity is set before the title is read. The message box's title checked below differs
    // from the frame caption, so the two titles come from separate values.
    Program::current().setIdentity(kvsdemoIdentity());
    QWidget* frame = form<MainMDI>().window();
    EXPECT_EQ(kvs::testing::windowSystemTitle(frame), "Korvane Software, Inc. - Quorrel ActiveX Demos");
    // Message boxes without a title of their own still carry the program's title.
    msgBox("x", vbOKOnly);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().title, "Korvane Software ActiveX Demo");
}

TEST_F(ShellTest, ClosingTheFrameUnloadsTheOpenPage) {
    strip->QRL_Click(14);
    // Closing the frame window unloads both the open page and the index strip.
    form<MainMDI>().window()->close();
    EXPECT_FALSE(form<Vantrel>().isLoaded());
    EXPECT_FALSE(strip->isLoaded());
}

TEST_F(ShellTest, TheOrderLinkReopensTheOrderPageLastShown) {
    // Info(2) opens the order entry page in slot 2, and the information page closes.
    strip->Info_Click(2);
    EXPECT_FALSE(form<KVSInfo>().isLoaded());
    EXPECT_EQ(redLinks(), QStringList{"Info(2)"});
    ASSERT_TRUE(form<ordering::PlaceOrder>().isLoaded());
    // `Command1` moves on to `Order2` inside the same slot 2, and the red link stays on Info(2).
    form<ordering::PlaceOrder>().button("Command1").click();
    EXPECT_TRUE(form<ordering::Order2>().isLoaded());
    EXPECT_EQ(openSlots(), std::vector<int>{2});
    EXPECT_EQ(redLinks(), QStringList{"Info(2)"});
    strip->QRL_Click(14);
    EXPECT_FALSE(form<ordering::Order2>().isLoaded());
    // After leaving through QRL(14), the same link brings back `Order2`, not `PlaceOrder`, so the
    // slot keeps the last order page shown.
    strip->Info_Click(2);
    EXPECT_TRUE(form<ordering::Order2>().isLoaded());
    EXPECT_FALSE(form<ordering::PlaceOrder>().isLoaded());
}

TEST_F(ShellTest, ThePlaceholderServesOnlySlotsWhosePageIsNotBuilt) {
    std::set<Form*> forms;
    // Every slot must have its own form object, and repeated calls must return that same object. A
    // row with a page factory names no placeholder look. Every other slot gets a placeholder whose
    // name, caption and client width come from its row, and which has no controls.
    for (int slot = 0; slot < kPageSlots; ++slot) {
        const PageRow& row = pageRow(slot);
        EXPECT_EQ(row.slot, slot);
        Form& page = pageOfSlot(slot);
        EXPECT_TRUE(forms.insert(&page).second) << "slot " << slot << " shares its form";
        EXPECT_EQ(&pageOfSlot(slot), &page) << "one form object per slot";
        if (row.page) {
            EXPECT_EQ(&row.page(), &page);
            EXPECT_EQ(row.name, nullptr) << "a built page carries no placeholder look, slot " << slot;
            continue;
        }
        EXPECT_EQ(page.name(), QString::fromLatin1(row.name));
        const FormDef d = page.design();
        EXPECT_EQ(d.caption, QString::fromLatin1(row.caption));
        EXPECT_EQ(d.clientWidth, row.width);
        EXPECT_TRUE(d.controls.empty());
    }
    // Both one past the table and -1 are rejected with `RuntimeError`, not read out of range.
    EXPECT_THROW(pageRow(kPageSlots), RuntimeError);
    EXPECT_THROW(pageOfSlot(-1), RuntimeError);
}

TEST_F(ShellTest, SlotsOutsideTheTableAreSubscriptErrors) {
    EXPECT_THROW(shared().PageOpen(21), RuntimeError);
    // `Quantity` checks its subscript too, so -1 throws just as `PageOpen(21)` does.
    EXPECT_THROW(shared().Quantity(-1), RuntimeError);
    EXPECT_NO_THROW(shared().PageOpen(20));
}

}  // namespace
}  // namespace shell
