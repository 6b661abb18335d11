// Event semantics of the runtime's own controls: changes from code raise the same
// events as a user's action, and only when the value changes.
#include "sample_form.h"
#include "support/test_program.h"
#include "platform/kept_paint.h"
#include "platform/program_style.h"
#include "support/pixel_compare.h"
#include "support/render.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace kvs::testing {
namespace {

class ControlsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRecordingInstruments();
        f = &form<SampleForm>();
        f->load();
        f->log.clear();
    }
    SampleForm* f = nullptr;
};

TEST_F(ControlsTest, TextChangeFromCodeRaisesChangeOnlyWhenTextDiffers) {
    f->textBox("Text1").setText("abc");
    f->textBox("Text1").setText("abc");
    f->textBox("Text1").setText("");
    EXPECT_EQ(f->log, QStringList({"Text1_Change", "Text1_Change"}));
}

TEST_F(ControlsTest, MultiLineTextReadsCrLfLineBreaks) {
    TextBox& t = f->textBox("Text2");
    t.setText("one\r\ntwo");
    EXPECT_EQ(t.text(), "one\r\ntwo");
    t.setText(t.text() + "\r\n");
    EXPECT_EQ(t.text(), "one\r\ntwo\r\n");
}

// Press, release, press, double-click, release: what the window system sends.
void doubleClick(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QTest::mousePress(w, Qt::LeftButton, {}, at.toPoint());
    QTest::mouseRelease(w, Qt::LeftButton, {}, at.toPoint());
    QTest::mousePress(w, Qt::LeftButton, {}, at.toPoint());
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at.toPoint());
}

TEST_F(ControlsTest, OneClickPerClickAndClickThenDblClickOnADoubleClick) {
    const struct {
        QWidget* widget;
        QStringList click;
        QStringList doubleClick;
    } cases[] = {
        {f->label("Led", 3).widget(), {"Led_Click(3)"}, {"Led_Click(3)", "Led_DblClick(3)"}},
        {f->textBox("Text1").widget(), {"Text1_Click"}, {"Text1_Click"}},
        {f->image("Pic").widget(), {"Pic_Click"}, {"Pic_Click"}},
    };
    for (const auto& c : cases) {
        f->log.clear();
        QTest::mouseClick(c.widget, Qt::LeftButton);
        EXPECT_EQ(f->log, c.click);
        f->log.clear();
        doubleClick(c.widget);
        EXPECT_EQ(f->log, c.doubleClick);
        // The next single click counts again.
        f->log.clear();
        QTest::mouseClick(c.widget, Qt::LeftButton);
        EXPECT_EQ(f->log, c.click);
    }
}

QImage grabOf(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A frame fills with its own colour, draws its line at its edge and its caption
// on the top line; the option buttons in it show the frame's colour around them.
TEST_F(ControlsTest, FrameDrawsItsOwnBackgroundLineAndCaptionOnTheLine) {
    QWidget* frame = f->frame("Frame1").widget();
    frame->parentWidget()->window()->show();
    const QImage img = grabOf(frame);
    const QRgb back = toQColor(kFrameBack).rgb();
    const int w = img.width(), h = img.height();
    EXPECT_EQ(img.pixel(w / 2, h - 12), back);
    // The line: at the left and bottom edges, across the top right of the caption.
    EXPECT_NE(img.pixel(0, h / 2), back);
    EXPECT_NE(img.pixel(w / 2, h - 1), back);
    int lineRow = -1;
    for (int y = 0; y < h / 2 && lineRow < 0; ++y)
        if (img.pixel(w - 6, y) != back) lineRow = y;
    ASSERT_GT(lineRow, 0);
    // Caption pixels (white text) lie above and below the line's row.
    int textTop = h, textBottom = -1;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 4; x < w / 2; ++x)
            if (qGray(img.pixel(x, y)) > 200) {
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
    EXPECT_LT(textTop, lineRow);
    EXPECT_GT(textBottom, lineRow);
    // Right of the option buttons' captions: the frame's colour, not a box of their own.
    for (int i : {0, 1}) {
        const QRect option = f->option("Opt", i).widget()->geometry();
        EXPECT_EQ(img.pixel(option.right() - 2, option.center().y()), back) << i;
    }
}

// Labels and frames keep their paint as a picture: the form looks exactly as
// painted afresh, at 1x and 2x, and still does after each change of what they show.
TEST_F(ControlsTest, KeptLabelAndFramePicturesLookAsPaintedAfresh) {
    for (qreal dpr : {1.0, 2.0}) {
        f->unload();
        f->load();
        QWidget* client = f->client();
        Label& label = f->label(QStringLiteral("Led"), 0);
        Frame& frame = f->frame(QStringLiteral("Frame1"));
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"as loaded", [] {}},
            {"frame caption", [&] { frame.setCaption(QStringLiteral("Other options")); }},
            {"caption", [&] { label.setCaption(QStringLiteral("A longer caption")); }},
            {"text colour", [&] { label.setForeColor(0x000000FF); }},
            {"back colour", [&] { label.setBackColor(0x0080FFFF); }},
            {"font", [&] { label.setFont(FontDef{QStringLiteral("Arial"), 14.25, true}); }},
            {"disabled", [&] {
                 label.setEnabled(false);
                 frame.setEnabled(false);
             }},
        };
        for (const auto& [what, change] : steps) {
            change();
            keptPaintEnabled() = false;
            const QImage fresh = renderAt(*client, dpr);
            keptPaintEnabled() = true;
            const QImage first = renderAt(*client, dpr);  // paints the pictures that changed
            const QImage again = renderAt(*client, dpr);  // only blits them
            EXPECT_EQ(differingPixels(fresh, first), 0) << what << " @" << dpr << "x";
            EXPECT_EQ(differingPixels(fresh, again), 0) << what << " @" << dpr << "x";
        }
    }
}

// A disabled caption is drawn etched in the programs' style: a grey that reads on a
// light panel over a white copy, not the style's pale grey that all but vanishes.
TEST_F(ControlsTest, DisabledCaptionIsEtchedAndReadableOnGrey) {
    ProgramStyle style;
    CheckBox& check = f->checkBox(QStringLiteral("Check1"));
    QWidget* box = check.widget();
    box->setStyle(&style);
    check.setEnabled(false);
    box->window()->show();
    const QImage img = grabOf(box);
    int dark = 0, white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() / 4; x < img.width(); ++x) {  // right of the box: the caption
            const int g = qGray(img.pixel(x, y));
            dark += g <= 0xA0;
            white += g >= 0xF8;
        }
    EXPECT_GT(dark, 10);
    EXPECT_GT(white, 10);
    box->setStyle(nullptr);
}

TEST_F(ControlsTest, SingleLineTextHasNoLengthLimit) {
    TextBox& t = f->textBox("Text1");
    const QString longText(40000, QLatin1Char('7'));
    t.setText(longText);
    EXPECT_EQ(t.text().size(), longText.size());
    QWidget* w = t.widget();
    w->setFocus();
    QTest::keyClicks(w, "89");
    EXPECT_EQ(t.text().size(), longText.size() + 2);
}

TEST_F(ControlsTest, KeyPressHandlerCanSwallowTheKey) {
    TextBox& t = f->textBox("Text2");
    QWidget* w = t.widget();
    w->setFocus();
    QTest::keyClicks(w, "axb");
    EXPECT_EQ(t.text(), "ab");
    EXPECT_EQ(f->log, QStringList({"Text2_KeyPress(97)", "Text2_KeyPress(120)", "Text2_KeyPress(98)"}));
}

TEST_F(ControlsTest, CheckBoxValueFromCodeRaisesClickWhenItChanges) {
    CheckBox& c = f->checkBox("Check1");
    c.setValue(1);
    c.setValue(1);
    c.setValue(0);
    EXPECT_EQ(f->log, QStringList({"Check1_Click", "Check1_Click"}));
    EXPECT_EQ(c.defaultValue(), Variant(int16_t(0)));
}

TEST_F(ControlsTest, OptionSelectedFromCodeRaisesClickWithItsIndexAndClearsItsGroupOnly) {
    f->option("Opt", 1).setValue(true);
    f->option("Opt", 1).setValue(true);
    EXPECT_EQ(f->log, QStringList({"Opt_Click(1)"}));
    EXPECT_FALSE(f->option("Opt", 0).value());
    EXPECT_TRUE(f->option("Other", 0).value()) << "an option outside the frame is another group";
}

TEST_F(ControlsTest, ScrollBarChangesFromCodeAndDragsAreTold) {
    ScrollBar& s = f->scrollBar("VScroll1");
    EXPECT_EQ(s.min(), -60);
    EXPECT_EQ(s.max(), 60);
    s.setValue(10);
    s.bar()->setSliderDown(true);
    s.bar()->setSliderPosition(20);
    s.bar()->setSliderDown(false);
    s.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f->log, QStringList({"VScroll1_Change", "VScroll1_Scroll", "VScroll1_Change", "VScroll1_Change"}));
    EXPECT_EQ(s.value(), 21);
}

TEST_F(ControlsTest, SparseControlArraysPassTheirIndex) {
    EXPECT_EQ(f->indicesOf("Led"), (std::vector<int>{0, 3}));
    QTest::mouseClick(f->label("Led", 3).widget(), Qt::LeftButton);
    EXPECT_EQ(f->log, QStringList({"Led_Click(3)"}));
    EXPECT_THROW(f->label("Led", 1), RuntimeError);
}

TEST_F(ControlsTest, TimerTicksInVirtualTimeWhileEnabled) {
    advance(149);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 2);
    f->timer("Timer1").setEnabled(false);
    advance(500);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 2);
    f->timer("Timer1").setEnabled(true);
    f->timer("Timer1").setInterval(100);
    advance(100);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 3);
}

TEST_F(ControlsTest, UnloadStopsTimers) {
    f->unload();
    advance(1000);
    EXPECT_EQ(f->log.count("Timer1_Timer"), 0);
}

}  // namespace
}  // namespace kvs::testing
