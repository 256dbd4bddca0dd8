/*
 * Saves a picture as a single-frame GIF. flatten makes the picture opaque by blending every pixel
 * over the matte and replacing the faintest ones with it outright. medianCutPalette builds a
 * palette from the flattened pixels' histogram by repeatedly halving boxes of colours. writeGif
 * maps the pixels onto that palette with QImage, puts the reserved transparent index back where
 * the source was faint, pads the table to 256 entries and streams the rows through giflib. flatten
 * and writeGif test pixels against the same kAlphaCut, so the matte pixels and the transparent
 * ones are exactly the same set.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace artgen {
namespace {

// Pixels less opaque than this are left out; the rest are blended over the matte.
constexpr int kAlphaCut = 100;
// The colour table written is always this size; when the picture has transparent pixels, the last
// entry is kept out of the median cut and reserved for them.
constexpr int kPaletteSize = 256;

// One distinct colour and how many pixels have it; the median cut sorts and sums these rather than
// single pixels.
struct Weighted {
    QRgb colour;
    qint64 count;
};

// Axis 0 is red, 1 is green, anything else is blue.
int channel(QRgb c, int axis) {
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// A run of the shared colours vector. Boxes never overlap, so sorting one box's run reorders only
// its own colours and leaves every other box's range valid.
struct Box {
    std::vector<Weighted>::iterator begin, end;

    // Returns the channel with the largest max-minus-min spread and writes that spread to extent;
    // ties go to the earlier channel, because only a strictly larger spread replaces the best.
    int longestAxis(int* extent) const {
        int best = 0;
        *extent = -1;
        for (int axis = 0; axis < 3; ++axis) {
            int lo = 255, hi = 0;
            for (auto it = begin; it != end; ++it) {
                lo = std::min(lo, channel(it->colour, axis));
                hi = std::max(hi, channel(it->colour, axis));
            }
            if (hi - lo > *extent) {
                *extent = hi - lo;
                best = axis;
            }
        }
        return best;
    }

    // Total pixel count of the box, recomputed on every call.
    qint64 weight() const {
        qint64 w = 0;
        for (auto it = begin; it != end; ++it) w += it->count;
        return w;
    }

    // Pixel-weighted mean colour, rounded to nearest; every box the cut makes holds at least one
    // colour, so w is not zero here.
    QRgb average() const {
        double r = 0, g = 0, b = 0, w = 0;
        for (auto it = begin; it != end; ++it) {
            r += qRed(it->colour) * double(it->count);
            g += qGreen(it->colour) * double(it->count);
            b += qBlue(it->colour) * double(it->count);
            w += double(it->count);
        }
        return qRgb(int(r / w + 0.5), int(g / w + 0.5), int(b / w + 0.5));
    }
};

// The opaque image that is indexed: edges blended over the matte.
QImage flatten(const QImage& source, const QColor& matte, bool* hasTransparency) {
    // Converting to ARGB32 gives straight (not premultiplied) alpha, so the blend below works on
    // true colour values.
    QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage flat(argb.size(), QImage::Format_RGB32);
    *hasTransparency = false;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Too faint to show: the pixel takes the matte colour, so the histogram counts it as
            // matte, and writeGif later overwrites it with the transparent index.
            if (a < kAlphaCut) {
                *hasTransparency = true;
                out[x] = matte.rgb();
                continue;
            }
            // Straight-alpha blend with rounding: with a = 128, a white channel (255) over a black
            // matte (0) gives (255*128 + 127) / 255 = 128.
            auto blend = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
            out[x] = qRgb(blend(qRed(in[x]), matte.red()), blend(qGreen(in[x]), matte.green()),
                          blend(qBlue(in[x]), matte.blue()));
        }
    }
    return flat;
}

}  // namespace

// Counts each distinct colour, then cuts the colour space into at most maxColours boxes and
// returns each box's weighted average, in box order.
QList<QRgb> medianCutPalette(const QImage& image, int maxColours) {
    std::unordered_map<QRgb, qint64> histogram;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Alpha is forced to 255, so colours that differ only in their alpha byte share one
        // histogram entry.
        for (int x = 0; x < rgb.width(); ++x) ++histogram[line[x] | 0xff000000u];
    }
    std::vector<Weighted> colours;
    colours.reserve(histogram.size());
    for (const auto& [colour, count] : histogram) colours.push_back({colour, count});

    QList<QRgb> palette;
    // Few enough distinct colours: each becomes an entry as it is, in the histogram's unordered
    // iteration order; an empty image gives an empty palette.
    if (int(colours.size()) <= maxColours) {
        for (const Weighted& w : colours) palette.append(w.colour);
        return palette;
    }

    // Starts with one box holding every colour and splits until there are maxColours boxes or none
    // can be split.
    std::vector<Box> boxes{{colours.begin(), colours.end()}};
    while (int(boxes.size()) < maxColours) {
        // Split the box whose colours are spread widest, weighted by how
        // many pixels it covers, so large smooth areas keep their gradients.
        int pick = -1;
        double pickScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            // A single colour cannot be split; once no box has two or more colours, pick stays -1
            // and the loop ends early.
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int extent = 0;
            boxes[i].longestAxis(&extent);
            // Spread times the square root of pixel count: a box spanning 40 levels over 100
            // pixels scores 400, while one spanning 10 levels over 10000 pixels scores 1000 and is
            // split first.
            const double score = double(extent) * std::sqrt(double(boxes[i].weight()));
            if (score > pickScore) {
                pickScore = score;
                pick = i;
            }
        }
        if (pick < 0) break;
        // A copy of the two iterators only; the sort below still reorders the shared vector within
        // this box's range.
        Box box = boxes[pick];
        int extent = 0;
        const int axis = box.longestAxis(&extent);
        std::sort(box.begin, box.end, [axis](const Weighted& a, const Weighted& b) {
            return channel(a.colour, axis) < channel(b.colour, axis);
        });
        const qint64 half = box.weight() / 2;
        qint64 running = 0;
        auto split = box.begin;
        while (split != box.end - 1 && running + split->count <= half) running += (split++)->count;
        // If the first colour alone is over half, the walk does not move, and this step keeps the
        // left part non-empty: with counts 5, 1, 1, 1 (half 4), the split falls just after the 5.
        if (split == box.begin) ++split;
        // The left part replaces the split box and the right part is appended, so the palette's
        // order follows the order of the splits.
        boxes[pick] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    for (const Box& box : boxes) palette.append(box.average());
    return palette;
}

// error is written only on failure; on success it is left untouched.
bool writeGif(const QImage& image, const QString& path, const QColor& matte, QString* error) {
    bool transparent = false;
    const QImage flat = flatten(image, matte, &transparent);
    // -1 means no transparent entry; otherwise entry 255, which a palette cut to 255 colours
    // leaves free.
    const int transparentIndex = transparent ? kPaletteSize - 1 : -1;
    QList<QRgb> palette = medianCutPalette(flat, transparent ? kPaletteSize - 1 : kPaletteSize);
    // Threshold dithering maps each pixel to a palette colour without error diffusion, so flat
    // areas stay flat in the file.
    QImage indexed = flat.convertToFormat(QImage::Format_Indexed8, palette,
                                          Qt::ThresholdDither | Qt::AvoidDither);
    // Transparent pixels are found again from the source alpha, not from the flattened colour, so
    // opaque pixels that happen to equal the matte keep their colour.
    if (transparent) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* out = indexed.scanLine(y);
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(in[x]) < kAlphaCut) out[x] = uchar(transparentIndex);
        }
    }
    // The conversion's table can be shorter than 256; padding it with the matte also gives the
    // transparent entry the matte's colour.
    palette = indexed.colorTable();
    while (palette.size() < kPaletteSize) palette.append(matte.rgb());

    std::vector<GifColorType> colours(kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i)
        colours[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                      GifByteType(qBlue(palette[i]))};

    int status = 0;
    // The false argument tells giflib not to check for an existing file, so one at path is
    // overwritten.
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &status);
    if (!gif) {
        *error = QStringLiteral("cannot create %1: %2").arg(path, GifErrorString(status));
        return false;
    }
    // Marks the file as GIF89a, the version that carries the graphics control extension used for
    // transparency.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, colours.data());
    // The logical screen is the size of the picture, with 8 bits of colour resolution, background
    // index 0 and the 256-entry table as its global colour map.
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK;
    if (ok && transparent) {
        GraphicsControlBlock gcb{};  // a still picture: no disposal, no delay
        gcb.TransparentColor = transparentIndex;
        GifByteType extension[4];
        // Encodes the control block into the 4-byte extension body and returns its length.
        const size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    // One full-frame image, not interlaced, with no local map, so the global table applies.
    ok = ok &&
         EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Rows go out top to bottom; the first row that fails ends the loop with ok false.
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_OK;
    GifFreeMapObject(map);
    // The file is closed on every path once opened, and a failed close also makes the write fail.
    if (EGifCloseFile(gif, &status) != GIF_OK) ok = false;
    if (!ok) *error = QStringLiteral("cannot write %1").arg(path);
    return ok;
}

}  // namespace artgen
