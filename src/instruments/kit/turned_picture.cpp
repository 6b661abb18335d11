#include "instruments/kit/turned_picture.h"

#include "instruments/kit/pixels.h"
#include "instruments/kit/premultiplied.h"
#include "instruments/kit/widget_paint.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace instruments::kit {

namespace {
// Half a pixel's diagonal, and a device pixel that bilinear sampling reads beyond.
constexpr double kSampleReach = 0.71 + 1;
// kit::over(kit::bilinear(...), *out) of the pixels at `top` and `bottom` and
// their right neighbours, the same to the bit: the two columns down at once,
// then across, then over what `out` holds.
inline void blendSample(uint32_t* out, const uint32_t* top, const uint32_t* bottom, uint32_t fx, uint32_t fy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    const __m128i down = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
    const auto w = [](uint32_t v) { return static_cast<short>(v); };
    const __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(up, _mm_set1_epi16(w(256 - fy))), _mm_mullo_epi16(down, _mm_set1_epi16(w(fy)))), 8);
    const __m128i across =
        _mm_mullo_epi16(columns, _mm_unpacklo_epi64(_mm_set1_epi16(w(256 - fx)), _mm_set1_epi16(w(fx))));
    const __m128i px = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
    const int alpha = _mm_extract_epi16(px, 3);
    // dst * (255 - alpha) / 255, rounded as kit::byteMul rounds.
    const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero);
    __m128i t = _mm_mullo_epi16(dst, _mm_set1_epi16(w(255 - static_cast<uint32_t>(alpha))));
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(px, t), zero)));
#else
    const uint32_t px = bilinear(top[0], top[1], bottom[0], bottom[1], fx, fy);
    if (px != 0) *out = over(px, *out);
#endif
}

// Samples the picture along a run of target pixels and blends what has ink.
struct Sampler {
    const uint32_t* source;
    qsizetype stride;
    unsigned lastX, lastY;  // one past the last column and row a sample may start at
    const uint8_t* reads;   // per sample position: whether it reads any ink
    int32_t stepX, stepY;

    // `count` pixels from `out`, the first sampling at (u, v) (16.16).
    void run(uint32_t* __restrict out, int count, int32_t u, int32_t v) const {
        // Locals, which the stores to `out` cannot change.
        const uint32_t* const src = source;
        const uint8_t* const inked = reads;
        const qsizetype line = stride;
        const unsigned xs = lastX, ys = lastY;
        const int32_t du = stepX, dv = stepY;
        for (int i = 0; i < count; ++i, u += du, v += dv) {
            const int sx = u >> 16, sy = v >> 16;
            if (static_cast<unsigned>(sx) >= xs || static_cast<unsigned>(sy) >= ys) continue;
            const qsizetype at = sy * line + sx;
            if (!inked[at]) continue;
            blendSample(out + i, src + at, src + at + line, static_cast<uint32_t>(u >> 8) & 0xff,
                        static_cast<uint32_t>(v >> 8) & 0xff);
        }
    }
};

}  // namespace

void TurnedPicture::setPicture(const QPixmap& picture, QPointF centre) {
    key_ = picture.cacheKey();
    centre_ = centre;
    image_ = picture.toImage();
    if (image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image_.width(), h = image_.height();
    const qsizetype stride = image_.bytesPerLine() / 4;  // as the pixels, so one index serves both
    reads_.assign(static_cast<size_t>(stride * h), 0);
    const qreal dpr = image_.devicePixelRatio();
    const QPointF c = centre * dpr;
    double near2 = std::numeric_limits<double>::infinity(), far2 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const double dy = y + 0.5 - c.y();
        for (int x = 0; x < w; ++x) {
            if (line[x] == 0) continue;
            const double dx = x + 0.5 - c.x();
            near2 = std::min(near2, dx * dx + dy * dy);
            far2 = std::max(far2, dx * dx + dy * dy);
            // A sample at (sx, sy) reads sx..sx+1 and sy..sy+1: this pixel is
            // read by the samples at it and up to one before it each way.
            for (int sy = std::max(0, y - 1); sy <= y; ++sy)
                for (int sx = std::max(0, x - 1); sx <= x; ++sx) reads_[static_cast<size_t>(sy * stride + sx)] = 1;
        }
    }
    reach_ = far2 < 0 ? 0 : (std::sqrt(far2) + kSampleReach) / dpr;
    clearWithin_ = far2 < 0 ? 0 : std::max(0.0, std::sqrt(near2) - kSampleReach) / dpr;
}

bool TurnedPicture::draw(QPainter& p, QPointF at, double degrees, const QRectF& clip) const {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* target = static_cast<QImage*>(device);
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1) return false;
    QRectF within = clip;
    if (p.hasClipping()) {
        if (p.clipRegion().rectCount() > 1) return false;
        within &= p.clipBoundingRect();
    }
    const QRegion system = engine->systemClip();
    // The painter's own pixels: its engine writes to them, not to a detached copy.
    auto* pixels = reinterpret_cast<uint32_t*>(const_cast<uchar*>(std::as_const(*target).constBits()));
    return drawOn(*target, pixels, p.deviceTransform(), system.isEmpty() ? QRegion(target->rect()) : system, at, degrees,
                  within);
}

bool TurnedPicture::draw(const DeviceCanvas& canvas, QPointF at, double degrees, const QRectF& clip) const {
    const QTransform world = QTransform::fromScale(canvas.scale, canvas.scale) *
                             QTransform::fromTranslate(canvas.origin.x(), canvas.origin.y());
    return drawOn(*canvas.image, reinterpret_cast<uint32_t*>(canvas.image->bits()), world, canvas.clip, at, degrees, clip);
}

bool TurnedPicture::drawOn(const QImage& target, uint32_t* pixels, const QTransform& world, const QRegion& deviceClip,
                           QPointF at, double degrees, const QRectF& clip) const {
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied) return false;
    if (world.type() > QTransform::TxScale || world.m11() != world.m22() || world.m11() <= 0) return false;
    if (image_.isNull() || reach_ <= 0) return true;
    if (image_.width() > 16384 || image_.height() > 16384) return false;

    // Device pixels whose centres lie within, and within the ink's reach.
    const double scale = world.m11();
    const QPointF hub = world.map(at);
    const double outer = reach_ * scale, inner = clearWithin_ * scale;
    const QRectF area = world.mapRect(clip) & QRectF(hub.x() - outer, hub.y() - outer, 2 * outer, 2 * outer);
    if (area.isEmpty()) return true;
    const QRect covered = pixelsCentredIn(area) & target.rect();
    if (covered.isEmpty()) return true;

    // From target pixels back to the picture's pixels.
    const qreal dpr = image_.devicePixelRatio();
    const QTransform forward = QTransform::fromScale(1 / dpr, 1 / dpr) * QTransform::fromTranslate(-centre_.x(), -centre_.y()) *
                               QTransform().rotate(degrees) * QTransform::fromTranslate(at.x(), at.y()) * world;
    // Unturned, Qt's plain blit is quicker (and places the picture on whole pixels).
    if (forward.type() <= QTransform::TxScale) return false;
    bool invertible = false;
    const QTransform back = forward.inverted(&invertible);
    if (!invertible) return false;
    constexpr double kOne = 65536;  // 16.16 fixed point
    const auto stepX = static_cast<int32_t>(std::lround(back.m11() * kOne));
    const auto stepY = static_cast<int32_t>(std::lround(back.m12() * kOne));

    const QRegion parts = deviceClip & covered;

    const Sampler sampler{reinterpret_cast<const uint32_t*>(image_.constBits()), image_.bytesPerLine() / 4,
                          static_cast<unsigned>(image_.width() - 1), static_cast<unsigned>(image_.height() - 1),
                          reads_.data(), stepX, stepY};
    const qsizetype outStride = target.bytesPerLine() / 4;
    const auto run = [&](int y, int from, int to) {
        if (from > to) return;
        // Stepped from the row's first column, so that a pixel samples the same
        // wherever a clip starts the run.
        const QPointF s = back.map(QPointF(0.5, y + 0.5)) - QPointF(0.5, 0.5);
        const auto u = static_cast<int32_t>(std::llround(s.x() * kOne) + int64_t{from} * stepX);
        const auto v = static_cast<int32_t>(std::llround(s.y() * kOne) + int64_t{from} * stepY);
        sampler.run(pixels + y * outStride + from, to - from + 1, u, v);
    };
    for (const QRect& part : parts) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            // The ring the ink lies on: the row's pixels between its two circles.
            const double dy = y + 0.5 - hub.y();
            if (dy * dy >= outer * outer) continue;
            const double half = std::sqrt(outer * outer - dy * dy);
            const int from = std::max(part.left(), firstPixelFrom(hub.x() - half));
            const int to = std::min(part.right(), firstPixelFrom(hub.x() + half) - 1);
            if (dy * dy >= inner * inner) {
                run(y, from, to);
                continue;
            }
            const double hole = std::sqrt(inner * inner - dy * dy);
            run(y, from, std::min(to, static_cast<int>(std::floor(hub.x() - hole - 0.5))));
            run(y, std::max(from, static_cast<int>(std::ceil(hub.x() + hole - 0.5))), to);
        }
    }
    return true;
}

}  // namespace instruments::kit
