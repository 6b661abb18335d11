/*
 * Checks the seven-segment kit from characters to pixels. segmentsOf and hasSegmentGlyph map a
 * character to segment bits, segmentCells turns a text into digit, point and colon cells padded to
 * a digit count, segmentCellRects places those cells right-aligned in a rect, and drawSegmentText
 * paints them. segmentNumberText is checked on its own for how a value becomes text, with dashes
 * when it does not fit. The SegmentLook fixture renders one cell into a 56 x 100 picture and
 * samples fixed points at each segment's middle, so a test can tell which segments are lit.
 */
#include "instruments/kit/segment_digits.h"
#include "support/pixel_compare.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

using namespace instruments::kit;

namespace {

// Segment bits from their letters, "abcdefg" and "+" for the plus sign's cross.
std::uint8_t bits(const char* letters) {
    std::uint8_t b = 0;
    // Letter 'a' is bit 0 through 'g' at bit 6, so "bc" gives 0b110 = 6. A '+' adds SegPlus
    // instead of a shifted bit.
    for (const char* c = letters; *c; ++c) b |= *c == '+' ? std::uint8_t{SegPlus} : static_cast<std::uint8_t>(1u << (*c - 'a'));
    return b;
}

// 'd' a digit cell, 'p' one with its point, '.' a blank one with a point, '_' a
// blank one, ':' a colon cell.
std::string shape(const std::vector<SegmentCell>& cells) {
    std::string s;
    for (const SegmentCell& c : cells) {
        // The colon is tested first, so a colon cell reads ':' whatever its segments. A blank cell
        // reads '.' or '_' depending on its point.
        if (c.colon) s += ':';
        else if (c.segments == 0) s += c.point ? '.' : '_';
        else s += c.point ? 'p' : 'd';
    }
    return s;
}

}  // namespace

TEST(SegmentGlyphs, EachCharacterLightsItsSegments) {
    const struct {
        char c;
        const char* segments;
    } table[] = {
        {'0', "abcdef"}, {'1', "bc"},     {'2', "abdeg"},  {'3', "abcdg"}, {'4', "bcfg"},   {'5', "acdfg"},
        {'6', "acdefg"}, {'7', "abc"},    {'8', "abcdefg"}, {'9', "abcdfg"}, {'-', "g"},     {'+', "+"},
        {' ', ""},       {'A', "abcefg"}, {'b', "cdefg"},  {'C', "adef"},  {'c', "deg"},    {'d', "bcdeg"},
        {'E', "adefg"},  {'F', "aefg"},   {'H', "bcefg"},  {'h', "cefg"},  {'L', "def"},    {'M', "abcef"},
        {'n', "ceg"},    {'o', "cdeg"},   {'P', "abefg"},  {'r', "eg"},    {'t', "defg"},   {'U', "bcdef"},
        {'u', "cde"},
        // A letter with only the other case in the table takes that one.
        {'B', "cdefg"},  {'a', "abcefg"}, {'N', "ceg"},    {'f', "aefg"},  {'T', "defg"},   {'p', "abefg"},
    };
    // Every row must both map to its segments and report that a glyph exists, including the space,
    // whose segments are empty.
    for (const auto& row : table) {
        EXPECT_EQ(segmentsOf(QLatin1Char(row.c)), bits(row.segments)) << row.c;
        EXPECT_TRUE(hasSegmentGlyph(QLatin1Char(row.c))) << row.c;
    }
}

TEST(SegmentGlyphs, CharactersWithoutAGlyphAreBlank) {
    // These characters give blank segments just as the space does, but hasSegmentGlyph tells them
    // apart by returning false here.
    for (QChar c : {QChar('K'), QChar('W'), QChar('?'), QChar('#'), QChar(0x263a)}) {
        EXPECT_EQ(segmentsOf(c), 0) << int(c.unicode());
        EXPECT_FALSE(hasSegmentGlyph(c)) << int(c.unicode());
    }
}

TEST(SegmentLayout, PointsJoinTheirDigitAndColonsTakeNarrowCells) {
    const struct {
        const char* text;
        int digits;
        const char* cells;
    } table[] = {
        {"888:88:88:88.888", 0, "ddd:dd:dd:dpddd"},
        {"45:14:03:27.508", 0, "dd:dd:dd:dpddd"},
        {"+53.1 F", 0, "ddpd_d"},
        {"+10.3 C", 8, "__ddpd_d"},
        {"12:00", 6, "__dd:dd"},
        {"12:00", 2, "dd:dd"},  // a longer text keeps all its cells
        {"8:05 AM", 0, "d:dd_dd"},
        {"", 4, "____"},
        {"", 0, ""},
        {".5", 0, ".d"},   // no digit before the point: a cell of its own
        {"1..2", 0, "p.d"},  // a second point too
        {"1:.5", 0, "d:.d"},  // a colon takes no point
        {"-0,5", 0, "dpd"},
    };
    // Worked case for "+10.3 C" with 8 digits: the text yields six cells (+, 1, 0 with its point,
    // 3, blank, C), and two blank cells pad it on the left to eight, giving "__ddpd_d". A comma
    // joins its digit as a point does, as "-0,5" shows.
    for (const auto& row : table)
        EXPECT_EQ(shape(segmentCells(QString::fromLatin1(row.text), row.digits)), row.cells) << row.text;
    // In "4.7" the point joins the 4's cell, leaving two cells. The brace order of SegmentCell
    // here is colon, segments, point.
    const auto cells = segmentCells(QStringLiteral("4.7"));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (SegmentCell{false, bits("bcfg"), true}));
    EXPECT_EQ(cells[1], (SegmentCell{false, bits("abc"), false}));
}

TEST(SegmentLayout, CellsAreRightAlignedAndFitTheirRect) {
    SegmentStyle s;
    // With no margin the cells may reach the rect's edges, which the bounds below check to 1e-9.
    s.margin = 0;
    const struct {
        const char* text;
        int digits;
        QRectF rect;
        double slant;
    } table[] = {
        {"12:00", 6, QRectF(0, 0, 400, 40), 0},      // height-limited: room on the left
        {"888:88:88:88.888", 0, QRectF(10, 5, 200, 40), 0},  // width-limited
        {"-12.5", 4, QRectF(0, 0, 300, 60), 0.1},
        {"8", 1, QRectF(0, 0, 10, 100), 0.2},
    };
    for (const auto& row : table) {
        s.slant = row.slant;
        const auto cells = segmentCells(QString::fromLatin1(row.text), row.digits);
        const auto rects = segmentCellRects(row.rect, cells, s);
        ASSERT_EQ(rects.size(), cells.size()) << row.text;
        const double h = rects.front().height();
        // With a slant, the top of the last cell leans right by slant times its height. That lean,
        // not the cell's own right edge, must meet the rect's right side.
        EXPECT_NEAR(rects.back().right() + row.slant * h, row.rect.right(), 1e-9) << row.text;
        EXPECT_GE(rects.front().left(), row.rect.left() - 1e-9) << row.text;
        EXPECT_LE(h, row.rect.height() + 1e-9) << row.text;
        // Neighbouring cells abut with no gap.
        for (size_t i = 1; i < rects.size(); ++i) EXPECT_NEAR(rects[i].left(), rects[i - 1].right(), 1e-9) << row.text;
        // Colon cells are narrow; digit cells share one width.
        const double digitWidth = rects[cells[0].colon ? 1 : 0].width();
        for (size_t i = 0; i < rects.size(); ++i) {
            // A colon cell is 0.45 of a digit width, e.g. 9 for a 20-wide digit.
            if (cells[i].colon) EXPECT_NEAR(rects[i].width(), 0.45 * digitWidth, 1e-9) << row.text;
            else EXPECT_NEAR(rects[i].width(), digitWidth, 1e-9) << row.text;
        }
    }
    // Height-limited cells keep their aspect; the text stays at the right.
    s.slant = 0;
    const auto rects = segmentCellRects(QRectF(0, 0, 400, 40), segmentCells(QStringLiteral("88")), s);
    // In a 400 x 40 rect the two digits are each 40 * aspect wide and the pair ends at 400, so the
    // first starts at 400 - 80 * aspect.
    EXPECT_NEAR(rects[0].width(), 40 * s.aspect, 1e-9);
    EXPECT_NEAR(rects[0].left(), 400 - 2 * 40 * s.aspect, 1e-9);
}

TEST(SegmentNumbers, FormatsByDigitsAndDecimalsWithDashesOnOverflow) {
    // Rounding rows: 12.25 to one decimal gives 12.3. 99.996 to two decimals rounds to 100.00,
    // five digits in four, so it shows dashes. -0.01 to one decimal shows 0.0 with no sign.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int digits, decimals;
        const char* text;
    } table[] = {
        {5, 6, 0, "5"},          {-5, 6, 0, "-5"},         {999999, 6, 0, "999999"}, {1000000, 6, 0, "------"},
        {-99999, 6, 0, "-99999"}, {-999999, 6, 0, "------"}, {12.25, 6, 1, "12.3"},   {0.5, 3, 2, "0.50"},
        {99.996, 4, 2, "----"}, {-0.01, 4, 1, "0.0"},      {3e7, 6, 1, "------"},   {10, 0, 1, "10.0"},
        {nan, 4, 0, "----"},     {inf, 3, 1, "---"},        {-inf, 0, 0, "-"},       {1234.5678, 8, 3, "1234.568"},
    };
    // On overflow, and for nan or infinity, the text is one dash per digit. -99999 fits six cells,
    // but -999999 needs a seventh for its sign. With 0 digits there is no limit on ordinary values
    // ("10.0"), while -inf gives a single dash.
    for (const auto& row : table)
        EXPECT_EQ(segmentNumberText(row.value, row.digits, row.decimals).toStdString(), row.text)
            << row.value << " " << row.digits << " " << row.decimals;
}

namespace {

// One digit cell filling a 56 x 100 picture, so the segments' places are known.
class SegmentLook : public ::testing::Test {
protected:
    // One cell's picture size. middle() derives its sample points from these.
    static constexpr int W = 56, H = 100;
    SegmentStyle style;
    QColor back = Qt::black;

    // Zero margin and one digit make the single cell fill the picture, so the fixed sample points
    // fall on its segments.
    void SetUp() override {
        style.lit = QColor(255, 40, 20);
        style.margin = 0;
        style.background = back;
        style.digits = 1;
    }
    QImage render(const QString& text, qreal dpr = 1, int width = W) const {
        QImage img(QSize(width, H) * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        // The white fill is expected to be covered: the tests read style.background (black)
        // between segments.
        img.fill(Qt::white);
        QPainter p(&img);
        drawSegmentText(p, QRectF(0, 0, width, H), text, style);
        return img;
    }
    static QColor at(const QImage& img, QPointF logical) {
        // Logical points are scaled by the image's ratio before reading, so one sample point
        // serves both 1x and 2x.
        return img.pixelColor((logical * img.devicePixelRatio()).toPoint());
    }
    // Middles of the segments of the one cell (glyph from 6 % to 80 % of the width).
    static QPointF middle(char seg) {
        // Sample points sit 6 px inside the glyph box. For W = 56 that gives l = 9.36, r = 38.8,
        // cx = 24.08 and m = 50.
        const double l = W * 0.06 + 6, r = W * 0.80 - 6, t = 6, b = H - 6, m = H / 2.0, cx = (l + r) / 2;
        switch (seg) {
        case 'a': return {cx, t};
        case 'b': return {r, (t + m) / 2};
        case 'c': return {r, (m + b) / 2};
        case 'd': return {cx, b};
        case 'e': return {l, (m + b) / 2};
        case 'f': return {l, (t + m) / 2};
        case 'g': return {cx, m};
        default: return {W * 0.91, b};  // the point
        }
    }
    // This is an exact colour match, so an antialiased edge under a sample point would read as
    // unlit.
    bool isLit(const QImage& img, char seg) const { return at(img, middle(seg)) == style.lit; }
};

}  // namespace

TEST_F(SegmentLook, LitSegmentsInTheLitColourAndTheOthersDim) {
    for (qreal dpr : {1.0, 2.0}) {
        // "7." lights a, b, c and the point. Segments d to g must show the unlit colour, which
        // differs from the background.
        const QImage seven = render(QStringLiteral("7."), dpr);
        for (char seg : {'a', 'b', 'c', 'p'}) EXPECT_TRUE(isLit(seven, seg)) << seg << " @" << dpr;
        for (char seg : {'d', 'e', 'f', 'g'}) {
            const QColor c = at(seven, middle(seg));
            EXPECT_EQ(c, style.unlitColor()) << seg << " @" << dpr;
            EXPECT_NE(c, back) << seg;
        }
        // Between segments the background shows.
        EXPECT_EQ(at(seven, QPointF(W * 0.43, H * 0.25)), back) << dpr;
    }
    // With showUnlit off, unlit segments and the unlit point show only the background.
    style.showUnlit = false;
    const QImage bare = render(QStringLiteral("1"));
    EXPECT_TRUE(isLit(bare, 'b'));
    EXPECT_EQ(at(bare, middle('a')), back);
    EXPECT_EQ(at(bare, middle('p')), back);
}

TEST_F(SegmentLook, PlusCrossesTheMiddleAndSlantLeansTheTop) {
    const QImage plus = render(QStringLiteral("+"));
    EXPECT_TRUE(isLit(plus, 'g'));
    // The sample sits at 38 % of the height on the cell's centre line, between segment a and the
    // middle bar, where only the plus's upright stroke lies. The minus must leave that point
    // unlit.
    EXPECT_EQ(at(plus, QPointF((middle('e').x() + middle('c').x()) / 2, H * 0.38)), style.lit);
    EXPECT_FALSE(isLit(plus, 'a'));
    const QImage minus = render(QStringLiteral("-"));
    EXPECT_NE(at(minus, QPointF((middle('e').x() + middle('c').x()) / 2, H * 0.38)), style.lit);

    // A slant of 0.1 leans the top about 10 px over the 100 px height, so the picture is widened
    // by 12 to hold it.
    style.slant = 0.1;
    const QImage slanted = render(QStringLiteral("1"), 1, W + 12);
    // The upper bar leans right: at the top its right edge lies further right than at the bottom.
    const auto rightEdge = [&](int y) {
        // Scans from the right for the first lit pixel in row y, and returns -1 if there is none.
        for (int x = slanted.width() - 1; x >= 0; --x)
            if (slanted.pixelColor(x, y) == style.lit) return x;
        return -1;
    };
    // Rows 15 and 85 fall on the upper and lower right bars of the 1. The top edge must lie more
    // than 5 px further right.
    EXPECT_GT(rightEdge(15), rightEdge(H - 15) + 5);
}

TEST_F(SegmentLook, ColonCellShowsTwoDots) {
    // With 0 digits there is no padding, so "1:" gives exactly two cells and rects[1] is the
    // colon.
    style.digits = 0;
    const QImage img = render(QStringLiteral("1:"), 1, W * 2);
    const auto cells = segmentCells(QStringLiteral("1:"));
    const auto rects = segmentCellRects(QRectF(0, 0, W * 2, H), cells, style);
    const double x = rects[1].center().x();
    // The dots sit at 27 % and 73 % of the height, and the middle between them is background.
    EXPECT_EQ(at(img, QPointF(x, H * 0.27)), style.lit);
    EXPECT_EQ(at(img, QPointF(x, H * 0.73)), style.lit);
    EXPECT_EQ(at(img, QPointF(x, H * 0.5)), back);
}

TEST_F(SegmentLook, CachedCellsMatchDirectPainting) {
    style.digits = 0;
    const QString text = QStringLiteral("8.8:8");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage cached = render(text, dpr, 200);
        QImage direct(QSize(200, H) * dpr, QImage::Format_ARGB32_Premultiplied);
        direct.setDevicePixelRatio(dpr);
        direct.fill(back);
        QPainter p(&direct);
        const auto cells = segmentCells(text);
        const auto rects = segmentCellRects(QRectF(0, 0, 200, H), cells, style);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cells start on whole device pixels in the cached painting.
            QRectF r = rects[i];
            // Example at 2x: a left edge of 10.3 becomes round(20.6) / 2 = 10.5.
            r.moveLeft(std::round(r.left() * dpr) / dpr);
            drawSegmentCell(p, r, cells[i], style);
        }
        p.end();
        EXPECT_EQ(kvs::testing::differingPixels(cached, direct), 0) << dpr;
    }
}
