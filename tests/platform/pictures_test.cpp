// Pictures drawn by code: drawn once per key, size and ratio, redrawn when what
// they show changes, and stretched by drawing at the size shown.
#include "platform/picture_cache.h"
#include "platform/pictures.h"
#include "support/pixel_compare.h"
#include "support/test_program.h"

#include <QImage>
#include <QLinearGradient>
#include <QtMath>
#include <QPainter>

namespace kvs::testing {
namespace {

// White over the whole logical size, with red over its top-left quarter, so pixel checks can see
// how the picture was scaled.
void paintCorner(QPainter& p, QSizeF s) {
    p.fillRect(QRectF(QPointF(0, 0), s), Qt::white);
    p.fillRect(QRectF(0, 0, s.width() / 4, s.height() / 4), Qt::red);
}

// Each step gives the render count after it and the pixel size, which is the logical size times
// the ratio, rounded up. For example, 20.3 * 1.5 = 30.45 gives 31, and 20.5 * 2 = 41. The final
// step finds "a" at ratio 2 still cached, so the count stays at 5.
TEST(PictureCache, DrawsOncePerKeySizeAndRatio) {
    PictureCache cache;
    const auto draw = [](QPainter& p, QSizeF s) { paintCorner(p, s); };
    const struct {
        const char* key;
        QSizeF size;
        qreal dpr;
        int drawsAfter;
        QSize pixels;
    } steps[] = {
        {"a", QSizeF(20, 10), 1, 1, QSize(20, 10)},
        {"a", QSizeF(20, 10), 1, 1, QSize(20, 10)},    // from the cache
        {"a", QSizeF(20, 10), 2, 2, QSize(40, 20)},    // another ratio
        {"a", QSizeF(20.5, 10), 2, 3, QSize(41, 20)},  // another size
        {"a", QSizeF(20.3, 10), 1.5, 4, QSize(31, 15)}, // whole pixels, rounded up
        {"b", QSizeF(20, 10), 1, 5, QSize(20, 10)},    // another key
        {"a", QSizeF(20, 10), 2, 5, QSize(40, 20)},
    };
    for (const auto& s : steps) {
        const QPixmap pm = cache.get(QString::fromLatin1(s.key), s.size, s.dpr, draw);
        // renders counts the times a draw function was actually run.
        EXPECT_EQ(cache.renders(), s.drawsAfter) << s.key << " " << s.size.width() << " @" << s.dpr;
        EXPECT_EQ(pm.size(), s.pixels) << s.key;
        EXPECT_EQ(pm.devicePixelRatio(), s.dpr);
    }
    // Drawn in logical coordinates: the red quarter scales with the ratio.
    const QImage img = cache.get(QStringLiteral("a"), QSizeF(20, 10), 2, draw).toImage();
    // At ratio 2 the red quarter, 5 x 2.5 logical, covers 10 x 5 pixels. So (9,4) is red and
    // (11,6) is white.
    EXPECT_EQ(img.pixelColor(9, 4), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(11, 6), QColor(Qt::white));
    // An empty size gives a null pixmap and draws nothing.
    EXPECT_TRUE(cache.get(QStringLiteral("a"), QSizeF(0, 10), 1, draw).isNull());
    EXPECT_EQ(cache.renders(), 5);
}

TEST(PictureCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
    PictureCache cache(100 * 1024);  // room for two 100 x 100 pictures
    const auto draw = [](QPainter& p, QSizeF s) { paintCorner(p, s); };
    const QSizeF size(100, 100);
    cache.get(QStringLiteral("a"), size, 1, draw);
    cache.get(QStringLiteral("b"), size, 1, draw);
    // Reading "a" again moves it past "b", so "b" is the one dropped when "c" arrives.
    cache.get(QStringLiteral("a"), size, 1, draw);  // a is now the most recent
    cache.get(QStringLiteral("c"), size, 1, draw);
    EXPECT_EQ(cache.renders(), 3);
    EXPECT_TRUE(cache.contains(QStringLiteral("a"), size, 1));
    EXPECT_FALSE(cache.contains(QStringLiteral("b"), size, 1));
    EXPECT_TRUE(cache.contains(QStringLiteral("c"), size, 1));
    // A picture above the whole budget is drawn and given, not kept.
    const QPixmap big = cache.get(QStringLiteral("big"), QSizeF(300, 300), 1, draw);
    EXPECT_EQ(big.size(), QSize(300, 300));
    EXPECT_FALSE(cache.contains(QStringLiteral("big"), QSizeF(300, 300), 1));
}

TEST(PictureCache, PaintedInBandsAsInOne) {
    // A tall picture, painted band by band, matches one painter over the whole.
    const auto draw = [](QPainter& p, QSizeF s) {
        QLinearGradient g(0, 0, 0, s.height());
        g.setColorAt(0, Qt::yellow);
        g.setColorAt(1, Qt::darkBlue);
        p.setBrush(g);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QRectF(3.5, 7.25, s.width() - 7, s.height() - 14));
        p.drawText(QRectF(0, 0, s.width(), s.height()), Qt::AlignCenter, QStringLiteral("8"));
    };
    // A fractional ratio is included: 170.5 * 1.5 = 255.75, which gives 256 pixel rows.
    for (qreal dpr : {1.0, 2.0, 1.5}) {
        const QImage banded = drawPicture(QSizeF(60, 170.5), dpr, draw).toImage();
        // The reference image has the same size and ratio as the banded result, starts
        // transparent, and is painted in one pass with antialiasing for shapes and text.
        QImage whole(banded.size(), QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(dpr);
        whole.fill(Qt::transparent);
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            draw(p, QSizeF(60, 170.5));
        }
        ASSERT_EQ(banded.size(), QSize(qCeil(60 * dpr), qCeil(170.5 * dpr)));
        // The banded and one-pass images must match pixel for pixel within the given tolerance.
        EXPECT_EQ(differingPixels(whole, banded, 8), 0) << dpr;
    }
}

TEST(Pictures, StampedPicturesFollowWhatTheyShowAndStretchByDrawing) {
    // The shared cache is used across tests, so draws are counted from the value at the start.
    const int before = PictureCache::shared().renders();
    const auto draws = [&] { return PictureCache::shared().renders() - before; };
    QString shown = QStringLiteral("one");
    // The last function gives the text the picture shows. A change to that text makes the cached
    // picture stale.
    registerPicture(QStringLiteral("test-stamped"), QSize(40, 20), [](QPainter& p) { paintCorner(p, QSizeF(40, 20)); },
                    [&] { return shown; });
    EXPECT_EQ(pictureSize(QStringLiteral("test-stamped")), QSize(40, 20));
    EXPECT_EQ(picture(QStringLiteral("test-stamped")).size(), QSize(40, 20));
    // Same text, so the cached picture is used and the count stays at 1.
    picture(QStringLiteral("test-stamped"));
    EXPECT_EQ(draws(), 1);
    shown = QStringLiteral("two");
    picture(QStringLiteral("test-stamped"));
    EXPECT_EQ(draws(), 2);
    // Stretched: drawn at the size shown, the picture's coordinates scaled to it.
    const QImage wide = picture(QStringLiteral("test-stamped"), QSizeF(80, 20), 2).toImage();
    EXPECT_EQ(wide.size(), QSize(160, 40));
    EXPECT_EQ(wide.pixelColor(38, 8), QColor(Qt::red));
    EXPECT_EQ(wide.pixelColor(42, 8), QColor(Qt::white));
    // An unknown name gives a null pixmap and is not reported as registered.
    EXPECT_TRUE(picture(QStringLiteral("no-such-picture")).isNull());
    EXPECT_FALSE(hasPicture(QStringLiteral("no-such-picture")));
}

class PictureForm : public Form {
public:
    PictureForm() : Form(QStringLiteral("PictureForm")) {}
    // A 3000 x 2000 client area with one image control showing "test-image".
    FormDef design() override {
        FormDef f;
        f.clientWidth = 3000;
        f.clientHeight = 2000;
        f.controls = {Ctl::image(QStringLiteral("Image1")).at(150, 150, 1500, 750).pic(QStringLiteral("test-image"), true)};
        return f;
    }
};

class ImagePaintTest : public ProgramTest {};

TEST_F(ImagePaintTest, AnImageRepaintsFromTheCache) {
    const int before = PictureCache::shared().renders();
    const auto draws = [&] { return PictureCache::shared().renders() - before; };
    registerPicture(QStringLiteral("test-image"), QSize(20, 10), [](QPainter& p) { paintCorner(p, QSizeF(20, 10)); });
    auto& f = form<PictureForm>();
    f.load();
    QWidget* w = f.control(QStringLiteral("Image1")).widget();
    ASSERT_NE(w, nullptr);
    // The image is sized to the widget at this point and is not resized after the widget doubles.
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    // Three paints at the same size must draw the picture only once.
    for (int i = 0; i < 3; ++i) w->render(&img);
    EXPECT_EQ(draws(), 1);
    // Stretched over the whole image.
    EXPECT_EQ(img.pixelColor(w->width() / 4 - 2, w->height() / 4 - 2), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(w->width() / 4 + 2, w->height() / 4 + 2), QColor(Qt::white));
    // A new size is a new cache entry, so the picture is drawn again.
    w->resize(w->size() * 2);
    w->render(&img);
    EXPECT_EQ(draws(), 2);
}

}  // namespace
}  // namespace kvs::testing
