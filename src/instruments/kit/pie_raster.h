#pragma once
// The flat slices of a pie (or a ring) composed per device pixel between a face
// and an overlay into one kept picture. The first picture is composed row by
// row. When the slices first move, every pixel they can cover is listed once
// with its direction, grouped by distance from the centre and by direction;
// from then on only the pixels whose direction lies where a slice end or an
// edge line moved are composed again, so a repaint after a change costs a copy
// of the picture and a thin wedge per moved end. Both ways give a pixel the
// same value.
//
//   kit::PieRaster pie_;                                   // a member
//   const QImage& shown = pie_.compose(face, overlay, geometry, slices);
//   kit::drawFaceRegion(p, shown, e->region());
//
// Slices are aliased, drawn where a pixel's centre lies inside the rim and
// outside the hole by half a device pixel (the overlay draws the antialiased
// rim and hole over them); the edge lines between slices are antialiased.

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <cstdint>
#include <utility>
#include <vector>

namespace instruments::kit {

struct PieSlice {
    double from = 0, to = 0;  // fractions of the turn, clockwise from the top
    QRgb color = 0;           // opaque
    bool operator==(const PieSlice&) const = default;
};

struct PieGeometry {
    QPointF centre;         // device pixels of the picture
    double outer = 0;       // the rim's radius, device pixels
    double inner = 0;       // the hole's radius (0: a full disc)
    double edgeWidth = 0;   // white lines at both ends of every slice, device pixels (0: none)
    bool operator==(const PieGeometry&) const = default;
};

// The direction of (dx, dy) (y down) in turns clockwise from the top, in
// [0, 1), to within 2e-6 of a turn.
float turnOf(float dx, float dy);

class PieRaster {
public:
    // The face with `slices` and then `overlay` over it. Face and overlay are
    // pictures of one size (any format; kept premultiplied); the result has
    // their size and the face's ratio.
    const QImage& compose(const QImage& face, const QImage& overlay, const PieGeometry& g,
                          const std::vector<PieSlice>& slices);
    void invalidate();

    int fullComposes() const { return fullComposes_; }
    // Pixels composed by the last call (all of the pie's on a full compose).
    int lastComposed() const { return lastComposed_; }
    int slicePixels() const { return listedPixels_; }

private:
    struct Pixel {  // as found, before the listing sorts it into the arrays below
        uint32_t at;    // index into the picture's pixels
        float turn;     // direction of its centre
        float dx, dy;   // its centre from the pie's, device pixels
    };
    // Listed pixels are grouped by distance from the centre in bands, and each
    // band's by direction in buckets (pie_raster.cpp: the layout).

    struct Context;
    void buildMap(const PieGeometry& g, QSize size);
    void setSlices(const std::vector<PieSlice>& slices);
    Context context();
    // How far (in turns) an edge line reaches at the band's least radius.
    double spreadOf(int band) const;
    template <class Row> void forEachRow(const PieGeometry& g, QSize size, Row&& row);
    void composeAll();
    void takeFaceAndOverlay();
    void composeBuckets(const Context& cx, int band, int first, int last);
    // Pixels [from, to) of one bucket: one colour (or the face, c == 0) under the
    // overlay; or near cuts, the cuts a .. b - 1 within the bucket's directions
    // deciding (a - 1: the last cut before them).
    void composeFlat(const Context& cx, uint32_t from, uint32_t to, QRgb c);
    void composeNearCuts(const Context& cx, uint32_t from, uint32_t to, size_t a, size_t b);

    QImage face_, overlay_, out_;
    qint64 faceKey_ = 0, overlayKey_ = 0;
    PieGeometry geometry_;
    QSize mapSize_;
    bool mapped_ = false;  // the pie's pixels are listed
    bool listed_ = false;  // and holds the face's and the overlay's values
    float rim2_ = 0, hole2_ = 0;
    // The listed pixels, one array per field (read four at a time), in band
    // and bucket order.
    std::vector<uint32_t> at_;
    std::vector<float> turn_, dx_, dy_;
    std::vector<QRgb> faceAt_, overlayAt_;  // what lies under and over each
    std::vector<double> spreads_;   // spreadOf per band, for edge lines spreadsFor_ wide (-1: none)
    double spreadsFor_ = 0;
    std::vector<uint32_t> starts_;  // per band and bucket, into the listed pixels; one more at the end
    std::vector<uint32_t> sizes_;   // per band and bucket, the pixels listed before padding
    int listedPixels_ = 0;
    std::vector<PieSlice> slices_;  // non-empty ones, in order
    std::vector<double> edges_;     // sorted, in [0, 1)
    std::vector<double> cuts_;       // every slice end, and the same a turn either side, sorted
    std::vector<QRgb> cutAfter_;     // the colour from each cut on (0: the face)
    std::vector<float> cutCos_, cutSin_;  // the direction of each cut's edge line
    std::vector<float> cutTurns_;         // cuts_ as the pixels' directions are compared with them
    struct Changes {  // what one compose finds changed, kept for the next one's use
        std::vector<PieSlice> before;
        std::vector<double> edgesBefore, ends, moved;
        std::vector<std::pair<double, double>> recoloured, ranges;  // in turns, within [0, 1]
    } changes_;
    std::vector<Pixel> scratchPixels_;
    std::vector<uint16_t> scratchKeys_;
    std::vector<float> scratchDx_, scratchTurns_;
    int fullComposes_ = 0;
    int lastComposed_ = 0;
};

}  // namespace instruments::kit
