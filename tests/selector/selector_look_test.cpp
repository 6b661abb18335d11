// Renders the page at 1x and 2x; with SELECTOR_SHOTS=<dir> the pictures are saved there.
#include "demos/selector_page.h"
#include "instruments/register_all.h"
#include "instruments/selector_switch.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QDialog>
#include <QImage>

namespace {

// The fixture registers every instrument after the base setup, so the page builds its controls
// from the registered instruments when it loads.
class SelectorLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
};

TEST_F(SelectorLookTest, PageRendersAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::Selector>();
    page.load();
    QWidget* client = page.client();
    ASSERT_NE(client, nullptr);
    const QByteArray dir = qgetenv("SELECTOR_SHOTS");
    // At each device pixel ratio the image width must equal the client width times that ratio,
    // truncated by the cast; for example, a 300-wide client gives 600 at 2.0.
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = kvs::testing::renderAt(*client, dpr);
        EXPECT_EQ(img.width(), static_cast<int>(client->width() * dpr));
        // Pictures are saved only when SELECTOR_SHOTS is set, and the ratio goes into the name,
        // giving selector_page_1x.png and selector_page_2x.png.
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/selector_page_%1x.png").arg(dpr));
    }
    // The unique_ptr owns and deletes the dialog at the end of the test; adjustSize lays the
    // dialog out so the grab has its natural size.
    std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(page.instrument("Selector3").instrument()));
    ASSERT_NE(pages, nullptr);
    pages->adjustSize();
    if (!dir.isEmpty()) pages->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/selector_pages.png"));
}

}  // namespace
