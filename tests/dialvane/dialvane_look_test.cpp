// Renders the page at 1x and 2x; with DIALVANE_SHOTS=<dir> the pictures are saved there.
#include "demos/dialvane_page.h"
#include "instruments/dialvane_gauge.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QDialog>
#include <QImage>
#include <QPainter>

namespace {

class DialvaneLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
};

TEST_F(DialvaneLookTest, PageRendersCrispAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::Dialvane>();
    page.load();
    advance(2000);
    QWidget* client = page.client();
    ASSERT_NE(client, nullptr);
    const QByteArray dir = qgetenv("DIALVANE_SHOTS");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = kvs::testing::renderAt(*client, dpr);
        EXPECT_EQ(img.width(), static_cast<int>(client->width() * dpr));
        // The dial's black face shows at its centre.
        auto& dial = page.instrument("Dialvane7");
        const QPoint c = dial.widget()->geometry().center();
        const QColor mid = img.pixelColor((c + QPoint(0, 12)) * dpr);
        EXPECT_LT(mid.value(), 80);
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/dialvane_page_%1x.png").arg(dpr));
    }
    std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(page.instrument("Dialvane9").instrument()));
    ASSERT_NE(pages, nullptr);
    pages->adjustSize();
    if (!dir.isEmpty()) pages->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/dialvane_pages.png"));
}

}  // namespace
