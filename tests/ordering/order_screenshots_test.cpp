// Renders the order pages and the price list to PNG files when
// KVS_SCREENSHOT_DIR names a folder (for looking at them).
#include "order_test_support.h"

#include "notepad/notepad_window.h"
#include "ordering/pricing_page.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace ordering::testing {
namespace {

// Builds on OrderTest's temporary drive and start values, and adds a guard so the images are
// produced only when a folder is named.
class OrderScreenshots : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        dir = qEnvironmentVariable("KVS_SCREENSHOT_DIR");
        // A skip in SetUp still lets TearDown run, so the drive variable set by OrderTest::SetUp
        // is put back.
        if (dir.isEmpty()) GTEST_SKIP() << "KVS_SCREENSHOT_DIR not set";
    }
    // Shows the page's top-level window and processes pending events before grabbing it, so layout
    // and painting are done first. A failed save is reported but does not stop the test.
    void shoot(kvs::Form& page, const QString& name) {
        QWidget* w = page.window();
        w->show();
        kvs::testing::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name)));
    }
    QString dir;
};

TEST_F(OrderScreenshots, Pages) {
    openPage1();
    const std::pair<const char*, const char*> entries[] = {
        {"Text1", "Ann"}, {"Text2", "Lee"}, {"Text3", "Acme Widgets"}, {"Text4", "1 Main St\r\nApt 4"},
        {"Text5", "Springfield"}, {"Text6", "IL"}, {"Text7", "62701"}, {"Text9", "ann@example.com"},
        {"Text10", "555-0100"}, {"Text11", "555-0101"}, {"Text14", "5500 0000 0000 0004"}, {"Text13", "12/29"}};
    // The address uses \r\n as its line break, the same form the address box itself writes when
    // Return is pressed.
    for (const auto& [box, text] : entries) box1(box).setText(QString::fromLatin1(text));
    shoot(page1(), QStringLiteral("place_order.png"));
    openPage2();
    // quantityBox picks a row of page 2's repeated Text1 box, so rows 1, 12 and 16 get quantities.
    quantityBox(1).setText(QStringLiteral("51"));
    quantityBox(12).setText(QStringLiteral("2"));
    quantityBox(16).setText(QStringLiteral("1"));
    page2().option(QStringLiteral("Option1"), 2).setValue(true);
    shoot(page2(), QStringLiteral("order2.png"));

    // Print, then show the file as our Notepad shows it.
    page2().button(QStringLiteral("Command1")).click();
    notepad::NotepadWindow pad;
    // Printing is expected to have recorded exactly one program start, and that start's first
    // argument is the file handed to the notepad window.
    ASSERT_EQ(starts.size(), 1u);
    pad.openFile(starts[0].arguments.value(0));
    pad.resize(720, 640);
    pad.show();
    EXPECT_TRUE(pad.grab().save(QDir(dir).filePath(QStringLiteral("notepad_order.png"))));
    // Page 2 is unloaded before the pricing page is placed at the page position.
    page2().unload();
    openPage(kvs::form<Pricing>());
    shoot(kvs::form<Pricing>(), QStringLiteral("pricing.png"));
}

}  // namespace
}  // namespace ordering::testing
