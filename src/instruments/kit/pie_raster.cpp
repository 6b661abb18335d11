#include "instruments/kit/pie_raster.h"

#include "instruments/kit/premultiplied.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <numbers>

namespace instruments::kit {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// atan(z) for 0 <= z <= 1: z times a polynomial in z^2 through Chebyshev
// nodes (within 5e-7 of it).
inline float atanUnit(float z) {
    const float u = z * z;
    return z * (9.999992256e-01f +
                u * (-3.332567804e-01f +
                     u * (1.987204027e-01f +
                          u * (-1.344786406e-01f + u * (8.312645301e-02f + u * (-3.636043086e-02f + u * 7.648353927e-03f))))));
}


// Bands by distance from the centre: band 0 radii below 4, band k >= 1
// squared radii from 2^(k+3) to 2^(k+4) (each band's radii reach a root of two
// beyond its least), the last all beyond: [0,4), [4,5.7), [5.7,8), ... [2048, inf).
constexpr int kBands = 20;

int bandOfSquare(float r2) {
    if (r2 < 16) return 0;
    int k = 1;
    for (float limit = 32; r2 >= limit && k < kBands - 1; limit *= 2) ++k;
    return k;
}

double bandInnerRadius(int band) { return band == 0 ? 0 : std::sqrt(std::ldexp(1.0, band + 3)); }

int bucketOf(double turn, int buckets) { return std::clamp(static_cast<int>(turn * buckets), 0, buckets - 1); }

// Each band's buckets, about a pixel and a half wide at its least radius (one
// at the centre, within an edge line's reach of every direction), and where
// they begin among all of them (one more at the end).
struct BandLayout {
    std::array<int, kBands> buckets{};
    std::array<int, kBands + 1> starts{};
};

const BandLayout& layout() {
    static const BandLayout l = [] {
        BandLayout b;
        for (size_t k = 0; k < kBands; ++k) {
            b.buckets[k] = k == 0 ? 1 : std::min(1024, static_cast<int>(std::ceil(2 * std::numbers::pi *
                                                                              bandInnerRadius(static_cast<int>(k)) / 1.5)));
            b.starts[k + 1] = b.starts[k] + b.buckets[k];
        }
        return b;
    }();
    return l;
}

int bucketsOf(int band) { return layout().buckets[static_cast<size_t>(band)]; }
size_t bandStart(int band) { return static_cast<size_t>(layout().starts[static_cast<size_t>(band)]); }

double wrapTurn(double t) { return t - std::floor(t); }

QRgb colourOf(const std::vector<PieSlice>& slices, double t) {
    for (const PieSlice& s : slices)
        if (t >= s.from && t < s.to) return s.color;
    return 0;  // no slice: the face shows
}

void edgesOf(const std::vector<PieSlice>& slices, std::vector<double>& e) {
    e.clear();
    for (const PieSlice& s : slices) {
        e.push_back(s.from);
        e.push_back(s.to >= 1 ? s.to - 1 : s.to);
    }
    std::sort(e.begin(), e.end());
    e.erase(std::unique(e.begin(), e.end()), e.end());
}

// Merges ranges (each within [0, 1]) that overlap or touch, in place.
void merge(std::vector<std::pair<double, double>>& ranges) {
    std::sort(ranges.begin(), ranges.end());
    size_t kept = 0;
    for (const auto& r : ranges) {
        if (kept > 0 && r.first <= ranges[kept - 1].second) ranges[kept - 1].second = std::max(ranges[kept - 1].second, r.second);
        else ranges[kept++] = r;
    }
    ranges.resize(kept);
}

// [a, b] on the circle as ranges within [0, 1].
void addWrapped(std::vector<std::pair<double, double>>& ranges, double a, double b) {
    if (b - a >= 1) {
        ranges.emplace_back(0, 1);
        return;
    }
    const double shift = std::floor(a);
    a -= shift;
    b -= shift;
    if (b <= 1) {
        ranges.emplace_back(a, b);
    } else {
        ranges.emplace_back(a, 1);
        ranges.emplace_back(0, b - 1);
    }
}

// turnOf for a row of points: no branches, so that it runs four at a time.
// One compiled body serves every caller, so that a pixel gets the same
// direction whichever pass lists it.
[[gnu::noinline]] void turnsOfRow(const float* dx, float dy, float* turn, int n) {
    const float x = -dy, ax = std::fabs(x);
    for (int i = 0; i < n; ++i) {
        const float y = dx[i], ay = std::fabs(y);
        const float hi = std::max(std::max(ax, ay), 1e-30f), lo = std::min(ax, ay);
        float a = atanUnit(lo / hi);
        a = ay > ax ? kPi / 2 - a : a;
        a = x < 0 ? kPi - a : a;
        float t = a * (1 / (2 * kPi));
        t = y < 0 ? 1 - t : t;
        turn[i] = t >= 1 ? 0.0f : t;
    }
}

}  // namespace

float turnOf(float dx, float dy) {
    float t = 0;
    turnsOfRow(&dx, dy, &t, 1);
    return t;
}

// What composing a pixel needs, read once per compose.
struct PieRaster::Context {
    QRgb* out;
    const float* cuts;  // each slice end, a turn before and a turn after
    ptrdiff_t count;
    const QRgb* after;
    const float* cosines;
    const float* sines;
    bool edges;
    float reach;   // half the edge lines' width, and half a pixel

    // The pixel at (dx, dy) from the centre, `below` the last cut at or before
    // its direction (-1: none), under `overlay` and over `face`.
    QRgb value(float dx, float dy, ptrdiff_t below, QRgb face, QRgb overlay) const {
        QRgb c = below >= 0 ? after[below] : 0;
        if (c == 0) return over(overlay, face);
        if (edges) {
            // The lines of the cuts on either side run from the centre along
            // their directions: how near the pixel lies across each, on its
            // side of the centre (composeNearCuts does the same four at a time).
            float cover = 0;
            for (ptrdiff_t k = below; k <= below + 1 && k < count; ++k) {
                const float along = dx * sines[k] - dy * cosines[k];
                const float across = std::fabs(dx * cosines[k] + dy * sines[k]);
                const float near = std::clamp(reach - across, 0.0f, 1.0f);
                cover = std::max(cover, along > 0 ? near : 0.0f);
            }
            if (cover > 0) c += byteMul(~c & 0x00ffffffu, static_cast<uint32_t>(cover * 255 + 0.5f));  // toward white
        }
        return over(overlay, c);
    }
};

void PieRaster::invalidate() {
    mapped_ = false;
    out_ = {};
    face_ = {};
    overlay_ = {};
}

void PieRaster::setSlices(const std::vector<PieSlice>& slices) {
    slices_.clear();
    for (PieSlice s : slices) {
        s.from = std::clamp(s.from, 0.0, 1.0);
        s.to = std::clamp(s.to, s.from, 1.0);
        if (s.to <= s.from) continue;
        s.color |= 0xff000000u;
        slices_.push_back(s);
    }
    if (geometry_.edgeWidth > 0) edgesOf(slices_, edges_);
    else edges_.clear();
    const double width = edges_.empty() ? -1 : geometry_.edgeWidth;
    if (spreads_.empty() || width != spreadsFor_) {
        spreadsFor_ = width;
        spreads_.resize(kBands);
        for (int k = 0; k < kBands; ++k) spreads_[static_cast<size_t>(k)] = spreadOf(k);
    }
    cuts_.clear();
    for (const PieSlice& s : slices_)
        for (const double t : {s.from, s.to})
            for (const double shift : {-1.0, 0.0, 1.0}) cuts_.push_back(t + shift);
    std::sort(cuts_.begin(), cuts_.end());
    cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
    cutAfter_.clear();
    cutCos_.clear();
    cutSin_.clear();
    cutTurns_.clear();
    for (const double t : cuts_) {
        cutTurns_.push_back(static_cast<float>(t));
        cutAfter_.push_back(colourOf(slices_, wrapTurn(t)));
        cutCos_.push_back(static_cast<float>(std::cos(2 * std::numbers::pi * t)));
        cutSin_.push_back(static_cast<float>(std::sin(2 * std::numbers::pi * t)));
    }
}

const QImage& PieRaster::compose(const QImage& face, const QImage& overlay, const PieGeometry& g,
                                 const std::vector<PieSlice>& slices) {
    // Premultiplied, and rows without padding: a pixel's index serves all three pictures.
    auto packed = [](const QImage& image) {
        const QImage i = image.format() == QImage::Format_ARGB32_Premultiplied
                             ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return i.bytesPerLine() == i.width() * 4 ? i : i.copy();
    };
    const QImage f = packed(face);
    const QImage o = overlay.size() == face.size() ? packed(overlay) : QImage();
    if (out_.isNull() || !(g == geometry_) || f.size() != out_.size() || f.cacheKey() != faceKey_ ||
        o.cacheKey() != overlayKey_) {
        if (!(g == geometry_) || f.size() != mapSize_) mapped_ = false;  // listed again when the slices first move
        face_ = f;
        overlay_ = o;
        faceKey_ = f.cacheKey();
        overlayKey_ = o.cacheKey();
        geometry_ = g;
        listed_ = false;
        setSlices(slices);
        composeAll();
        ++fullComposes_;
        return out_;
    }
    // The slices and edges shown so far; setSlices fills the members afresh.
    Changes& c = changes_;
    std::swap(c.before, slices_);
    std::swap(c.edgesBefore, edges_);
    setSlices(slices);
    lastComposed_ = 0;
    if (slices_ == c.before) return out_;
    if (!mapped_) buildMap(geometry_, out_.size());
    if (!listed_) takeFaceAndOverlay();
    // What changed: where a direction has another colour, and the neighbourhood
    // of every edge line that appeared or went.
    c.ends.assign({0, 1});
    for (const PieSlice& s : c.before) c.ends.insert(c.ends.end(), {s.from, s.to});
    for (const PieSlice& s : slices_) c.ends.insert(c.ends.end(), {s.from, s.to});
    std::sort(c.ends.begin(), c.ends.end());
    constexpr double kSlack = 1e-6;
    c.recoloured.clear();
    for (size_t k = 0; k + 1 < c.ends.size(); ++k) {
        const double a = c.ends[k], b = c.ends[k + 1];
        if (b > a && colourOf(c.before, (a + b) / 2) != colourOf(slices_, (a + b) / 2))
            addWrapped(c.recoloured, a - kSlack, b + kSlack);
    }
    c.moved.clear();
    std::set_symmetric_difference(c.edgesBefore.begin(), c.edgesBefore.end(), edges_.begin(), edges_.end(),
                                  std::back_inserter(c.moved));
    const Context cx = context();
    for (int band = 0; band < kBands; ++band) {
        if (starts_[bandStart(band)] == starts_[bandStart(band + 1)]) continue;  // no pixel at these radii
        c.ranges = c.recoloured;
        const double spread = spreads_[static_cast<size_t>(band)];
        for (double e : c.moved) addWrapped(c.ranges, e - spread, e + spread);
        merge(c.ranges);
        const int buckets = bucketsOf(band);
        for (const auto& [a, b] : c.ranges) composeBuckets(cx, band, bucketOf(a, buckets), bucketOf(b, buckets));
    }
    return out_;
}

template <class Row> void PieRaster::forEachRow(const PieGeometry& g, QSize size, Row&& row) {
    const float cx = static_cast<float>(g.centre.x()), cy = static_cast<float>(g.centre.y());
    const float rim = static_cast<float>(g.outer - 0.5);
    rim2_ = rim * rim;
    hole2_ = g.inner > 0 ? static_cast<float>((g.inner + 0.5) * (g.inner + 0.5)) : -1.0f;
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - rim)) - 1);
    const int y1 = std::min(size.height(), static_cast<int>(std::ceil(cy + rim)) + 1);
    std::vector<float>& dx = scratchDx_;
    std::vector<float>& turn = scratchTurns_;
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        if (dy * dy >= rim2_) continue;
        // The row's pixels whose centres can lie inside the rim.
        const float reach = std::sqrt(rim2_ - dy * dy);
        const int xa = std::max(0, static_cast<int>(std::floor(cx - reach - 0.5f)));
        const int xb = std::min(size.width(), static_cast<int>(std::ceil(cx + reach + 0.5f)));
        const int n = xb - xa;
        if (n <= 0) continue;
        dx.resize(static_cast<size_t>(n));
        turn.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) dx[static_cast<size_t>(i)] = static_cast<float>(xa + i) + 0.5f - cx;
        turnsOfRow(dx.data(), dy, turn.data(), n);
        row(y, xa, n, dy, dx.data(), turn.data());
    }
}

void PieRaster::buildMap(const PieGeometry& g, QSize size) {
    mapped_ = true;
    listed_ = false;
    mapSize_ = size;
    std::vector<uint32_t> counts(bandStart(kBands) + 1, 0);
    Q_ASSERT(bandStart(kBands) < 65536);  // a pixel's key below is 16 bits
    // Scratch kept from one listing to the next.
    std::vector<Pixel>& found = scratchPixels_;
    std::vector<uint16_t>& keys = scratchKeys_;
    found.clear();
    keys.clear();
    const double area = 3.2 * (g.outer + 1) * (g.outer + 1);
    found.reserve(static_cast<size_t>(area));
    keys.reserve(static_cast<size_t>(area));
    forEachRow(g, size, [&](int y, int xa, int n, float dy, const float* dx, const float* turn) {
        for (int i = 0; i < n; ++i) {
            const float r2 = dx[i] * dx[i] + dy * dy;
            if (r2 >= rim2_ || r2 <= hole2_) continue;
            const int band = bandOfSquare(r2);
            const auto key = bandStart(band) + static_cast<size_t>(bucketOf(turn[i], bucketsOf(band)));
            found.push_back({static_cast<uint32_t>(y * size.width() + xa + i), turn[i], dx[i], dy});
            keys.push_back(static_cast<uint16_t>(key));
            ++counts[static_cast<size_t>(key) + 1];
        }
    });
    // Counting sort by band and bucket (rows stay in order within a bucket).
    // Each bucket is padded to a whole number of fours with copies of its last
    // pixel, composed again to the same value.
    sizes_.resize(counts.size() - 1);
    for (size_t k = 0; k + 1 < counts.size(); ++k) {
        sizes_[k] = counts[k + 1];
        counts[k + 1] = counts[k] + ((sizes_[k] + 3) & ~3u);
    }
    starts_ = counts;
    listedPixels_ = static_cast<int>(found.size());
    const size_t n = counts.back();
    at_.resize(n);
    turn_.resize(n);
    dx_.resize(n);
    dy_.resize(n);
    faceAt_.assign(n, 0);
    overlayAt_.assign(n, 0);
    for (size_t i = 0; i < found.size(); ++i) {
        const uint32_t to = counts[keys[i]]++;
        at_[to] = found[i].at;
        turn_[to] = found[i].turn;
        dx_[to] = found[i].dx;
        dy_[to] = found[i].dy;
    }
    for (size_t k = 0; k < sizes_.size(); ++k) {
        if (sizes_[k] == 0) continue;
        const uint32_t last = counts[k] - 1;
        for (uint32_t to = counts[k]; to < starts_[k + 1]; ++to) {
            at_[to] = at_[last];
            turn_[to] = turn_[last];
            dx_[to] = dx_[last];
            dy_[to] = dy_[last];
        }
    }
}

PieRaster::Context PieRaster::context() {
    const auto reach = static_cast<float>(geometry_.edgeWidth / 2 + 0.5);
    return Context{reinterpret_cast<QRgb*>(out_.bits()), cutTurns_.data(), static_cast<ptrdiff_t>(cutTurns_.size()),
                   cutAfter_.data(), cutCos_.data(), cutSin_.data(), !edges_.empty(), reach};
}

double PieRaster::spreadOf(int band) const {
    if (edges_.empty()) return 0;
    // A pixel's centre within an edge line's reach (Context::reach) lies this
    // close to its direction, give or take the error of a pixel's direction.
    const double reach = geometry_.edgeWidth / 2 + 0.5;
    const double r0 = bandInnerRadius(band);
    return reach >= r0 ? 1.0 : std::asin(reach / r0) / (2 * std::numbers::pi) + 5e-6;
}

// The whole picture, row by row (a pie that never moves is never listed).
void PieRaster::composeAll() {
    out_ = face_.copy();
    auto* out = reinterpret_cast<QRgb*>(out_.bits());
    const auto* face = reinterpret_cast<const QRgb*>(face_.constBits());
    const auto* overlay = overlay_.isNull() ? nullptr : reinterpret_cast<const QRgb*>(overlay_.constBits());
    const int w = out_.width(), h = out_.height();
    std::vector<std::pair<int, int>> done(static_cast<size_t>(h), {0, 0});  // per row: the pixels the pie pass took
    const Context cx = context();
    const auto cuts = static_cast<ptrdiff_t>(cuts_.size());
    int count = 0;
    forEachRow(geometry_, out_.size(), [&](int y, int xa, int n, float dy, const float* dx, const float* turn) {
        done[static_cast<size_t>(y)] = {xa, xa + n};
        // Along a row the direction turns one way: the last cut before it is
        // found by stepping from the one before.
        const float* cut = cutTurns_.data();
        ptrdiff_t below = std::upper_bound(cut, cut + cuts, turn[0]) - cut - 1;
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(xa);
        for (int i = 0; i < n; ++i) {
            const float t = turn[i];
            while (below + 1 < cuts && cut[below + 1] <= t) ++below;
            while (below >= 0 && cut[below] > t) --below;
            const size_t at = row + static_cast<size_t>(i);
            const QRgb o = overlay ? overlay[at] : 0;
            const float r2 = dx[i] * dx[i] + dy * dy;
            if (r2 >= rim2_ || r2 <= hole2_) {
                out[at] = over(o, face[at]);
                continue;
            }
            out[at] = cx.value(dx[i], dy, below, face[at], o);
            ++count;
        }
    });
    if (overlay) {
        for (int y = 0; y < h; ++y) {
            const auto [skipFrom, skipTo] = done[static_cast<size_t>(y)];
            QRgb* line = out + static_cast<ptrdiff_t>(y) * w;
            const QRgb* o = overlay + static_cast<ptrdiff_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                if (x == skipFrom && skipTo > skipFrom) x = skipTo;
                if (x < w && o[x]) line[x] = over(o[x], line[x]);
            }
        }
    }
    lastComposed_ = count;
}

void PieRaster::takeFaceAndOverlay() {
    listed_ = true;
    const auto* face = reinterpret_cast<const QRgb*>(face_.constBits());
    const auto* overlay = overlay_.isNull() ? nullptr : reinterpret_cast<const QRgb*>(overlay_.constBits());
    for (size_t i = 0; i < at_.size(); ++i) {
        faceAt_[i] = face[at_[i]];
        overlayAt_[i] = overlay ? overlay[at_[i]] : 0;
    }
}

// A bucket's pixels lie between two directions. With no slice end within an
// edge line's reach of them, the bucket shows one colour (or the face)
// throughout; else each pixel's colour and edge come from the cuts on either
// side of it.
void PieRaster::composeBuckets(const Context& cx, int band, int first, int last) {
    const double spread = spreads_[static_cast<size_t>(band)];
    const int buckets = bucketsOf(band);
    // The cuts within reach of bucket j: from a (the first after its reach
    // begins) to b (the first at or after its reach ends); both only move on
    // as j does.
    const size_t n = cuts_.size();
    size_t a = static_cast<size_t>(
        std::upper_bound(cuts_.begin(), cuts_.end(), static_cast<double>(first) / buckets - spread) - cuts_.begin());
    size_t b = a;
    // The cuts within the bucket's own directions (a pixel's cut below it is
    // the last of them at or before it, or the last cut before the bucket).
    const float* cut = cutTurns_.data();
    size_t inFrom = 0, inTo = 0;
    const size_t first0 = bandStart(band);
    const uint32_t* start = starts_.data() + first0;
    for (int j = first; j <= last; ++j) {
        const uint32_t from = start[j], to = start[j + 1];
        if (from == to) continue;
        lastComposed_ += static_cast<int>(sizes_[first0 + static_cast<size_t>(j)]);
        const double lo = static_cast<double>(j) / buckets - spread;
        const double hi = static_cast<double>(j + 1) / buckets + spread;
        while (a < n && cuts_[a] <= lo) ++a;
        b = std::max(a, b);
        while (b < n && cuts_[b] < hi) ++b;
        if (a == b) {
            const ptrdiff_t prior = static_cast<ptrdiff_t>(a) - 1;  // the last cut before the bucket's reach
            composeFlat(cx, from, to, prior >= 0 ? cutAfter_[static_cast<size_t>(prior)] : 0);
        } else {
            const float bucketStart = static_cast<float>(j) / buckets, bucketEnd = static_cast<float>(j + 1) / buckets;
            while (inFrom < n && cut[inFrom] < bucketStart) ++inFrom;
            inTo = std::max(inFrom, inTo);
            while (inTo < n && cut[inTo] < bucketEnd) ++inTo;
            composeNearCuts(cx, from, to, inFrom, inTo);
        }
    }
}

#if defined(__SSE2__)
namespace {

// x * w / 255 on each channel of four pixels, w (0 to 255) per pixel: as byteMul.
inline __m128i byteMul4(__m128i x, __m128i w) {
    __m128i w16 = _mm_packs_epi32(w, w);  // w0 w1 w2 w3 w0 w1 w2 w3
    w16 = _mm_unpacklo_epi16(w16, w16);   // w0 w0 w1 w1 w2 w2 w3 w3
    const auto mul = [](__m128i c16, __m128i f) {
        const __m128i m = _mm_mullo_epi16(c16, f);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), _mm_set1_epi16(0x80)), 8);
    };
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = mul(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi32(w16, w16));
    const __m128i hi = mul(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi32(w16, w16));
    return _mm_packus_epi16(lo, hi);
}

// Premultiplied `src` over `dst`, four pixels: as over.
inline __m128i over4(__m128i src, __m128i dst) {
    const __m128i rest = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(src, 24));
    return _mm_add_epi8(src, byteMul4(dst, rest));
}

inline void scatter4(QRgb* out, const uint32_t* at, __m128i v) {
    out[at[0]] = static_cast<QRgb>(_mm_cvtsi128_si32(v));
    out[at[1]] = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0x55)));
    out[at[2]] = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xaa)));
    out[at[3]] = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xff)));
}

inline __m128i load4(const QRgb* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

inline __m128i select4(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
inline __m128 select4(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

}  // namespace
#endif

void PieRaster::composeFlat(const Context& cx, uint32_t from, uint32_t to, QRgb c) {
    uint32_t i = from;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 4 <= to; i += 4) {
        const __m128i under = c == 0 ? load4(&faceAt_[i]) : colour;
        scatter4(cx.out, &at_[i], over4(load4(&overlayAt_[i]), under));
    }
#endif
    for (; i < to; ++i) cx.out[at_[i]] = over(overlayAt_[i], c == 0 ? faceAt_[i] : c);
}

// Four pixels at a time (where the processor has SSE2), each with what
// Context::value works out for it: the cut below it and the cuts on either side
// selected as the bucket's own cuts at or before its direction are passed, then
// the same arithmetic. The rest one by one through Context::value.
void PieRaster::composeNearCuts(const Context& cx, uint32_t from, uint32_t to, size_t a, size_t b) {
    const ptrdiff_t prior = static_cast<ptrdiff_t>(a) - 1;
    uint32_t i = from;
#if defined(__SSE2__)
    const auto count = static_cast<size_t>(cx.count);
    auto cosOf = [&](ptrdiff_t k) { return k >= 0 && static_cast<size_t>(k) < count ? cx.cosines[k] : 0.0f; };
    auto sinOf = [&](ptrdiff_t k) { return k >= 0 && static_cast<size_t>(k) < count ? cx.sines[k] : 0.0f; };
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), reach = _mm_set1_ps(cx.reach);
    const __m128 sign = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128i white = _mm_set1_epi32(0x00ffffff);
    // Each cut from a on as vectors, once per call: where it is, the colour
    // from it on, and the edge lines of it and of the cut after it.
    struct Step {
        __m128 cut, cosLo, sinLo, cosHi, sinHi;
        __m128i colour;
    };
    auto stepAt = [&](ptrdiff_t k) {
        const bool any = k >= 0;
        return Step{_mm_set1_ps(any ? cx.cuts[k] : 0.0f), _mm_set1_ps(cosOf(k)), _mm_set1_ps(sinOf(k)),
                    _mm_set1_ps(cosOf(k + 1)), _mm_set1_ps(sinOf(k + 1)),
                    _mm_set1_epi32(any ? static_cast<int>(cx.after[k]) : 0)};
    };
    thread_local std::vector<Step> steps;
    steps.clear();
    for (size_t k = a; k < b; ++k) steps.push_back(stepAt(static_cast<ptrdiff_t>(k)));
    const Step before = stepAt(prior);
    for (; i + 4 <= to; i += 4) {
        const __m128 t = _mm_loadu_ps(&turn_[i]);
        __m128i c = before.colour;
        __m128 cosLo = before.cosLo, sinLo = before.sinLo, cosHi = before.cosHi, sinHi = before.sinHi;
        for (const Step& k : steps) {
            const __m128 m = _mm_cmpge_ps(t, k.cut);
            c = select4(_mm_castps_si128(m), k.colour, c);
            cosLo = select4(m, k.cosLo, cosLo);
            sinLo = select4(m, k.sinLo, sinLo);
            cosHi = select4(m, k.cosHi, cosHi);
            sinHi = select4(m, k.sinHi, sinHi);
        }
        const __m128i faceOrNone = _mm_cmpeq_epi32(c, _mm_setzero_si128());
        __m128i shown = c;
        if (cx.edges) {
            const __m128 dx = _mm_loadu_ps(&dx_[i]), dy = _mm_loadu_ps(&dy_[i]);
            auto coverOf = [&](__m128 cs, __m128 sn) {
                const __m128 along = _mm_sub_ps(_mm_mul_ps(dx, sn), _mm_mul_ps(dy, cs));
                const __m128 across = _mm_and_ps(_mm_add_ps(_mm_mul_ps(dx, cs), _mm_mul_ps(dy, sn)), sign);
                const __m128 near = _mm_min_ps(_mm_max_ps(_mm_sub_ps(reach, across), zero), one);
                return _mm_and_ps(_mm_cmpgt_ps(along, zero), near);
            };
            const __m128 cover = _mm_max_ps(_mm_max_ps(zero, coverOf(cosLo, sinLo)), coverOf(cosHi, sinHi));
            const __m128i w = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(cover, _mm_set1_ps(255)), _mm_set1_ps(0.5f)));
            shown = _mm_add_epi8(c, byteMul4(_mm_andnot_si128(c, white), w));  // toward white
        }
        const __m128i under = select4(faceOrNone, load4(&faceAt_[i]), shown);
        scatter4(cx.out, &at_[i], over4(load4(&overlayAt_[i]), under));
    }
#endif
    const float* cut = cx.cuts;
    for (; i < to; ++i) {
        const float t = turn_[i];
        ptrdiff_t below = prior;
        for (size_t k = a; k < b; ++k) below = t >= cut[k] ? static_cast<ptrdiff_t>(k) : below;
        cx.out[at_[i]] = cx.value(dx_[i], dy_[i], below, faceAt_[i], overlayAt_[i]);
    }
}

}  // namespace instruments::kit
