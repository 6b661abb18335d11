// The numeric LED display itself: text and number modes, every text of the
// page read back from the pixels of its face, repaints and property pages.
#include "controls/digitel.h"
#include "demos/vexel_page.h"
#include "instruments/digitel_display.h"
#include "instruments/kit/segment_digits.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/property_pages.h"
#include "support/render.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using controls::Digitel;
using instruments::DigitelDisplay;
using kvs::Variant;
namespace kit = instruments::kit;

// Before any write the display shows "0.00", the number form with the two configured decimals.
// Writing DisplayText switches to Text mode. Writing Value switches to Number mode and keeps the
// stored text. DisplayMode 1 selects the text and 0 selects the number, so each stored form can be
// shown again without rewriting it.
TEST(DigitelDisplay, ShowsWhatWasWrittenLastAndReadsTheTextBack) {
    DigitelDisplay d;
    d.applySettings({{"Digits", 8}, {"Decimals", 2}});
    EXPECT_EQ(d.shownText(), "0.00");
    d.putProperty(Digitel::DisplayTextId, Variant("+53.1 F"));
    EXPECT_EQ(d.mode(), DigitelDisplay::Mode::Text);
    EXPECT_EQ(d.shownText(), "+53.1 F");
    EXPECT_EQ(d.getProperty(Digitel::DisplayTextId).toString(), "+53.1 F");
    d.putProperty(Digitel::ValueId, Variant(-5.0f));
    EXPECT_EQ(d.mode(), DigitelDisplay::Mode::Number);
    EXPECT_EQ(d.shownText(), "-5.00");
    EXPECT_EQ(d.getProperty(Digitel::DisplayTextId).toString(), "+53.1 F") << "the text is kept";
    EXPECT_EQ(d.getProperty(kvs::dispid::Value).toDouble(), -5.0);
    d.putProperty(Digitel::DisplayModeId, Variant(int16_t{1}));
    EXPECT_EQ(d.shownText(), "+53.1 F");
    EXPECT_EQ(d.getProperty(Digitel::DisplayModeId).toInteger(), 1);
    d.putProperty(Digitel::DisplayModeId, Variant(int16_t{0}));
    EXPECT_EQ(d.shownText(), "-5.00");
    // A DisplayMode other than 0 or 1 raises kvs::RuntimeError rather than being clamped.
    EXPECT_THROW(d.putProperty(Digitel::DisplayModeId, Variant(int16_t{2})), kvs::RuntimeError);
    // The display is in Number mode here, and writing DisplayText switches it back to Text. The
    // empty string is then shown as an empty display, not as the number.
    d.putProperty(Digitel::DisplayTextId, Variant(QString()));
    EXPECT_EQ(d.shownText(), "");
}

// ---- every text of the page, read from the pixels ---------------------------------

// The displays of the page as its design data makes them.
std::unique_ptr<DigitelDisplay> pageDisplay(const char* name) {
    // A page is built only to read its design data; the returned display is a standalone
    // DigitelDisplay, not one placed on the page.
    demos::Vexel page;
    for (const auto& c : page.design().controls)
        if (c.name == QLatin1String(name)) {
            auto d = std::make_unique<DigitelDisplay>();
            d->applySettings(c.settings);
            // The design size is in twips and is converted through kvs::twipsRect. The cell layout
            // that readBack recomputes depends on this size, so the display must have the design
            // size before it is rendered.
            d->resize(kvs::twipsRect(c.left, c.top, c.width, c.height).size());
            return d;
        }
    // An unknown name gives nullptr, which the tests assert against before using the display.
    return nullptr;
}

// Each channel may differ by less than 48, so antialiased or scaled pixels still match. For
// example, (220,30,10) counts as near (255,0,0).
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 48 && std::abs(a.green() - b.green()) < 48 && std::abs(a.blue() - b.blue()) < 48;
}

// Reads the characters of the display back from its picture: each cell's
// segments sampled at their middles, the slant followed.
QString readBack(DigitelDisplay& d, qreal dpr) {
    // The picture is rendered at device pixel ratio dpr, so every logical coordinate below is
    // multiplied by dpr when a pixel is sampled.
    const QImage img = kvs::testing::renderAt(d, dpr);
    const kit::SegmentStyle s = d.segmentStyle();
    const QString text = d.shownText();
    const auto cells = kit::segmentCells(text, s.digits);
    const auto rects = kit::segmentCellRects(d.cellsArea(text), cells, s);
    // The x coordinate is shifted right by the slant times the height above the cell's bottom
    // edge. A point on the bottom line is not shifted; higher points follow the slanted segments.
    auto litAt = [&](const QRectF& cell, double x, double y) {
        const double sx = x + s.slant * (cell.bottom() - y);
        return near(img.pixelColor(QPoint(int(sx * dpr), int(y * dpr))), s.lit);
    };
    // These are the only characters that can be recognised; any other segment pattern reads as
    // '?'.
    const QString candidates = QStringLiteral("0123456789-+ AFCPMEb");
    QString out;
    for (size_t i = 0; i < cells.size(); ++i) {
        const QRectF c = rects[i];
        const double w = c.width(), h = c.height();
        // Colon cells scale their width by 1/0.45, so the sample columns sit where a full cell's
        // would. For example, a colon cell 9 wide gives x0 at left+1.2 and x1 at left+16.
        const double x0 = c.left() + 0.06 * (cells[i].colon ? w / 0.45 : w), x1 = c.left() + 0.80 * (cells[i].colon ? w / 0.45 : w);
        // The stroke thickness is thickness·h, at least 0.5 and at most 34% of the inner width.
        // For example, h=40 with thickness 0.1 gives 4, but an inner width of 10 caps it at 3.4.
        const double t = std::min(std::max(0.5, s.thickness * h), (x1 - x0) * 0.34);
        // L, R, T and B are the centre lines of the outer strokes and M is the middle bar, so each
        // sample lands mid-stroke rather than on an edge.
        const double L = x0 + t / 2, R = x1 - t / 2, T = c.top() + t / 2, B = c.bottom() - t / 2, M = (T + B) / 2;
        if (cells[i].colon) {
            // A colon reads as ':' only when both its upper and lower dots are lit; one missing
            // dot gives '?'.
            const bool upper = litAt(c, c.center().x(), (T + M) / 2), lower = litAt(c, c.center().x(), (M + B) / 2);
            out += upper && lower ? QStringLiteral(":") : QStringLiteral("?");
            continue;
        }
        const double cx = (L + R) / 2;
        // Each of the seven segments is sampled at its own middle and sets its bit, giving a
        // pattern to match against kit::segmentsOf.
        std::uint8_t bits = 0;
        if (litAt(c, cx, T)) bits |= kit::SegA;
        if (litAt(c, R, (T + M) / 2)) bits |= kit::SegB;
        if (litAt(c, R, (M + B) / 2)) bits |= kit::SegC;
        if (litAt(c, cx, B)) bits |= kit::SegD;
        if (litAt(c, L, (M + B) / 2)) bits |= kit::SegE;
        if (litAt(c, L, (T + M) / 2)) bits |= kit::SegF;
        if (litAt(c, cx, M)) bits |= kit::SegG;
        // The plus sign's upright crosses the middle bar above and below it.
        if ((bits & kit::SegG) && litAt(c, cx, M - (R - L) * 0.35) && !(bits & kit::SegA)) bits = kit::SegPlus;
        // The plus test above needs segment A unlit, so a digit such as 8, whose middle bar also
        // has lit pixels above it, is not mistaken for '+'. The first candidate whose pattern
        // equals the bits wins.
        QChar ch = QLatin1Char('?');
        for (QChar k : candidates)
            if (kit::segmentsOf(k) == bits) {
                ch = k;
                break;
            }
        out += ch;
        // The decimal point is sampled on the bottom line at 91% of the cell width and appended
        // after its cell's character. For example, "53.1" reads as '5', '3', '.', '1'.
        if (litAt(c, c.left() + 0.91 * w, B)) out += QLatin1Char('.');
    }
    // The blank cells that pad the text on the left are no part of it.
    while (out.startsWith(QLatin1Char(' '))) out.remove(0, 1);
    return out;
}

// One expected reading: what is written to which page display and what its face must show.
struct ReadCase {
    const char* display;
    const char* text;   // written as DisplayText; nullptr: `value` written as Value
    double value;
    const char* reads;  // what the display shows
};

class DigitelReadsRight : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DigitelReadsRight, AtOneAndTwoTimes) {
    const ReadCase& c = GetParam();
    auto d = pageDisplay(c.display);
    ASSERT_NE(d, nullptr);
    if (c.text) d->putProperty(Digitel::DisplayTextId, Variant(QString::fromLatin1(c.text)));
    else d->putProperty(Digitel::ValueId, Variant(c.value));
    // Each case is read at scale 1 and scale 2, so the layout must place every segment correctly
    // at both pixel ratios.
    for (qreal dpr : {1.0, 2.0}) EXPECT_EQ(readBack(*d, dpr).toStdString(), c.reads) << c.display << " @" << dpr;
}

// Text cases must read back verbatim. Number cases show each display's formatting: Digitel6 keeps
// two decimals and turns to exponent form when the number is too large, for example 166666672
// shows as "1.66667E8".
INSTANTIATE_TEST_SUITE_P(
    PageTexts, DigitelReadsRight,
    ::testing::Values(ReadCase{"Digitel2", "888:88:88:88.888", 0, "888:88:88:88.888"},
                      ReadCase{"Digitel2", "45:14:03:27.508", 0, "45:14:03:27.508"},
                      ReadCase{"Digitel2", "9:08:05:03.007", 0, "9:08:05:03.007"},
                      ReadCase{"Digitel2", "366:23:59:59.999", 0, "366:23:59:59.999"},
                      ReadCase{"Digitel3", "14:03:27", 0, "14:03:27"},
                      ReadCase{"Digitel3", "00:00:00", 0, "00:00:00"},
                      ReadCase{"Digitel1", "+53.1 F", 0, "+53.1 F"},
                      ReadCase{"Digitel1", "+10.3 C", 0, "+10.3 C"},
                      ReadCase{"Digitel1", "8:05 AM", 0, "8:05 AM"},
                      ReadCase{"Digitel1", "12:45 PM", 0, "12:45 PM"},
                      ReadCase{"Digitel7", "12:00", 0, "12:00"},
                      ReadCase{"Digitel7", "", 0, ""},
                      ReadCase{"Digitel4", nullptr, 5, "5"},
                      ReadCase{"Digitel4", nullptr, 32767, "32767"},
                      ReadCase{"Digitel5", nullptr, 0, "0"},
                      ReadCase{"Digitel5", nullptr, 12345, "12345"},
                      ReadCase{"Digitel6", nullptr, -5, "-5.00"},
                      ReadCase{"Digitel6", nullptr, 10, "10.00"},
                      ReadCase{"Digitel6", nullptr, 16384.5, "16384.50"},
                      ReadCase{"Digitel6", nullptr, 166666672, "1.66667E8"},
                      ReadCase{"Digitel6", nullptr, -1.1e12, "-1.1E12"}));

// ---- repaints, faces and pages ---------------------------------------------------------

TEST(DigitelDisplay, OneRepaintPerChangeAndNoneForTheSameText) {
    auto d = pageDisplay("Digitel4");
    // The counter counts paint events on the display.
    kvs::testing::PaintCounter counter(*d);
    d->show();
    QApplication::processEvents();
    const int first = d->faceRenders();
    // The paints of the first show are discarded, so only the writes below are counted.
    counter.paints = 0;
    // Five writes before events are processed must coalesce into a single repaint.
    for (int v = 1; v <= 5; ++v) d->putProperty(Digitel::ValueId, Variant(static_cast<int16_t>(v)));
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    d->putProperty(Digitel::ValueId, Variant(static_cast<int16_t>(5)));
    // 5.0004 formats to the same text "5" as the integer 5, so neither write may repaint.
    d->putProperty(Digitel::ValueId, Variant(5.0004));  // shows as 5 too
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // faceRenders counts how often the cached face is rebuilt; changing the value must not rebuild
    // it.
    EXPECT_EQ(d->faceRenders(), first) << "a new value keeps the face";
}

TEST(DigitelDisplay, EachPageFaceHasItsColoursAndTheSystemButtonFace) {
    // The counter on the button face colour takes the colour the runtime gives it.
    auto d = pageDisplay("Digitel5");
    // The pixel three units inside the window's lower-left corner is taken as the window's
    // background colour.
    const QImage img = kvs::testing::renderAt(*d);
    const QRectF w = d->windowArea();
    const QColor inside = img.pixelColor(QPoint(int(w.left() + 3), int(w.bottom() - 3)));
    EXPECT_TRUE(near(inside, kvs::toQColor(kvs::sys::ButtonFace))) << inside.name().toStdString();
    for (const char* name : {"Digitel1", "Digitel2", "Digitel3", "Digitel4", "Digitel6", "Digitel7"}) {
        auto e = pageDisplay(name);
        const QImage i2 = kvs::testing::renderAt(*e);
        const QRectF win = e->windowArea();
        const QColor c = i2.pixelColor(QPoint(int(win.left() + 3), int(win.bottom() - 3)));
        // Each of the other displays is checked against its own BackColor property, read as a long
        // and cast to kvs::Color.
        const QColor back = kvs::toQColor(static_cast<kvs::Color>(e->properties().byName("BackColor")->get().toLong()));
        EXPECT_TRUE(near(c, back)) << name << " " << c.name().toStdString();
    }
}

TEST(DigitelDisplay, PropertyPagesShowChangesAtOnceAndCancelPutsAllBack) {
    auto d = pageDisplay("Digitel2");
    d->putProperty(Digitel::DisplayTextId, Variant("45:14:03:27.508"));
    // The full property bag is captured before the dialog opens, so Cancel can be checked against
    // every property, not only the ones edited.
    const kvs::PropertyBag before = d->properties().snapshot();
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(*d));
    auto* text = dialog->findChild<QLineEdit*>("DisplayText");
    ASSERT_NE(text, nullptr);
    text->setText("12:00");
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to act like
    // user typing.
    emit text->textEdited("12:00");
    // The edit reaches the display at once, before OK or Apply.
    EXPECT_EQ(d->shownText(), "12:00");
    // Index 0 of DisplayMode selects Number mode.
    dialog->findChild<QComboBox*>("DisplayMode")->setCurrentIndex(0);
    EXPECT_EQ(d->mode(), DigitelDisplay::Mode::Number);
    dialog->findChild<QComboBox*>("BorderStyle")->setCurrentIndex(0);
    // Border style 0 makes the window area fill the whole widget rectangle.
    EXPECT_EQ(d->windowArea(), QRectF(d->rect()));
    // Cancel must restore the text and the mode, and the loop below checks that every other
    // property is back too.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(d->shownText(), "45:14:03:27.508");
    EXPECT_EQ(d->mode(), DigitelDisplay::Mode::Text);
    const kvs::PropertyBag after = d->properties().snapshot();
    ASSERT_EQ(after.size(), before.size());
    // Properties are compared pair by pair in order, and a mismatch names the property.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << before[i].first.toStdString();
}

}  // namespace
