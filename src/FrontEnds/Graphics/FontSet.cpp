/*
 * Measures text and rasterises glyphs on demand into one greyscale atlas. Load fills four style
 * slots, and the measuring methods scale font units to the exact pixel size asked for. Glyph draws
 * each character once per style and rounded size, packs it into rows, and returns its place scaled
 * to the exact size. Changed rows gather until TakeDirtyRows hands them over for upload. When the
 * atlas runs out of room it is emptied by the next BeginFrame, so that call has to come before a
 * frame's first Glyph.
 */
#include "FrontEnds/Graphics/FontSet.h"

#include "Platform/Core/Log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Platform {

// info points into data, so the bytes must stay unchanged for as long as the face is in use.
struct FontSet::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0.0f; // pixels per font unit at a size of one pixel
    int ascent = 0, descent = 0;
    struct Metrics {
        int glyph;
        int advance;
    };
    mutable std::unordered_map<char32_t, Metrics> metrics;

    // Looks a character up in the font once and remembers it. A character the font lacks maps to
    // glyph 0, its missing-character shape.
    const Metrics& Of(char32_t cp) const {
        auto it = metrics.find(cp);
        if (it != metrics.end()) return it->second;
        int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        return metrics.emplace(cp, Metrics{glyph, advance}).first->second;
    }
};

namespace {

std::unique_ptr<FontSet::Face> ReadFace(const std::filesystem::path& file) {
    // One read of the whole file: a font is hundreds of kilobytes, and going through
    // it a character at a time took longer than the rest of the window's start.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // The file was opened at its end, so the position is its size.
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    auto face = std::make_unique<FontSet::Face>();
    face->data.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(face->data.data()), static_cast<std::streamsize>(size))) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) return nullptr;
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    int gap = 0;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &gap);
    return face;
}

// The result is the position in Load's file list: bold is 1, italic 2, both 3.
int StyleIndex(const GlyphStyle& s) { return (s.bold ? 1 : 0) + (s.italic ? 2 : 0); }

} // namespace

FontSet::FontSet() : atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {}
FontSet::~FontSet() = default;

bool FontSet::Load(const std::filesystem::path& folder) {
    static const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    faces_.clear();
    std::unique_ptr<Face> regular = ReadFace(folder / kFiles[0]);
    if (!regular) {
        Log::Error("font " + (folder / kFiles[0]).string() + " cannot be read; labels stay blank (install fonts-dejavu-core)");
        return false;
    }
    faces_.push_back(std::move(regular));
    // A style that cannot be read leaves an empty slot, which keeps the later indices right;
    // FaceFor falls back from it.
    for (int i = 1; i < 4; ++i) faces_.push_back(ReadFace(folder / kFiles[i]));
    ClearAtlas();
    return true;
}

// Bold italic falls back to bold, then to regular; slot 0 is filled whenever Load succeeded.
const FontSet::Face& FontSet::FaceFor(const GlyphStyle& style) const {
    const auto& face = faces_[static_cast<size_t>(StyleIndex(style))];
    if (face) return *face;
    if (style.bold && faces_[1]) return *faces_[1];
    return *faces_[0];
}

float FontSet::Advance(const GlyphStyle& style, char32_t codepoint) const {
    if (!Loaded()) return style.pixelSize * 0.5f;
    const Face& f = FaceFor(style);
    return static_cast<float>(f.Of(codepoint).advance) * f.emScale * style.pixelSize;
}

float FontSet::Kerning(const GlyphStyle& style, char32_t left, char32_t right) const {
    if (!Loaded()) return 0.0f;
    const Face& f = FaceFor(style);
    int units = stbtt_GetGlyphKernAdvance(&f.info, f.Of(left).glyph, f.Of(right).glyph);
    return static_cast<float>(units) * f.emScale * style.pixelSize;
}

float FontSet::Ascent(const GlyphStyle& style) const {
    if (!Loaded()) return style.pixelSize * 0.9f;
    const Face& f = FaceFor(style);
    return static_cast<float>(f.ascent) * f.emScale * style.pixelSize;
}

float FontSet::Descent(const GlyphStyle& style) const {
    if (!Loaded()) return style.pixelSize * -0.25f;
    const Face& f = FaceFor(style);
    return static_cast<float>(f.descent) * f.emScale * style.pixelSize;
}

// Coarser steps at larger sizes limit how many copies of a glyph the atlas holds: 20.4 is cached
// at 20, 41 at 42 and 101 at 100, with 160 as the ceiling. The negated comparison sends NaN to 6
// as well.
int FontSet::CachedPixelSize(float pixelSize) {
    if (!(pixelSize > 6.0f)) return 6;
    if (pixelSize <= 28.0f) return static_cast<int>(std::lround(pixelSize));
    if (pixelSize <= 64.0f) return 2 * static_cast<int>(std::lround(pixelSize * 0.5f));
    return std::min(160, 4 * static_cast<int>(std::lround(pixelSize * 0.25f)));
}

AtlasGlyph FontSet::Glyph(const GlyphStyle& style, char32_t codepoint) {
    if (!Loaded()) return {};
    const int size = CachedPixelSize(style.pixelSize);
    // The character takes the low 24 bits, the size starts at bit 24 and the style at bit 40, so
    // the parts cannot run into each other.
    const uint64_t key = (static_cast<uint64_t>(StyleIndex(style)) << 40) | (static_cast<uint64_t>(size) << 24) |
                         static_cast<uint64_t>(codepoint & 0xFFFFFF);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        const Face& f = FaceFor(style);
        const float scale = f.emScale * static_cast<float>(size);
        const int glyph = f.Of(codepoint).glyph;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&f.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        AtlasGlyph g;
        if (w > 0 && h > 0) {
            // Glyphs fill a row from left to right, and a new row starts below the tallest one.
            // The free pixel between them keeps linear filtering from picking up a neighbour.
            if (penX_ + w + 1 > kAtlasSize) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (w + 2 > kAtlasSize || penY_ + h + 1 > kAtlasSize) {
                full_ = true; // drawn from the next frame on, after the atlas is emptied
                return {};
            }
            stbtt_MakeGlyphBitmap(&f.info, &atlas_[static_cast<size_t>(penY_) * kAtlasSize + static_cast<size_t>(penX_)], w, h,
                                  kAtlasSize, scale, scale, glyph);
            const float inv = 1.0f / kAtlasSize;
            // The glyph box measures y downwards from the baseline, so the signs flip: y0 = -14
            // and y1 = 3 become a top of 14 and a bottom of -3.
            g = {false, static_cast<float>(penX_) * inv, static_cast<float>(penY_) * inv, static_cast<float>(penX_ + w) * inv,
                 static_cast<float>(penY_ + h) * inv, static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(x1),
                 static_cast<float>(-y0)};
            dirtyFirst_ = dirtyFirst_ < 0 ? penY_ : std::min(dirtyFirst_, penY_);
            dirtyLast_ = std::max(dirtyLast_, penY_ + h);
            penX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h);
        }
        // Glyphs without ink, such as a space, are stored too, so they are not looked up in the
        // font again.
        it = glyphs_.emplace(key, g).first;
    }
    AtlasGlyph g = it->second;
    // Makes up for the rounded size: a glyph wanted at 41 but cached at 42 is shrunk by 41/42.
    const float k = style.pixelSize / static_cast<float>(size);
    g.left *= k;
    g.right *= k;
    g.top *= k;
    g.bottom *= k;
    return g;
}

void FontSet::BeginFrame() {
    // Emptying waits for a new frame because glyphs already handed out still refer to their places
    // in the atlas.
    if (full_) ClearAtlas();
}

void FontSet::ClearAtlas() {
    std::fill(atlas_.begin(), atlas_.end(), 0);
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    full_ = false;
    // Every row counts as changed, so the next upload also wipes the old glyphs from the texture.
    dirtyFirst_ = 0;
    dirtyLast_ = kAtlasSize;
}

std::pair<int, int> FontSet::TakeDirtyRows() {
    // The range excludes its last row, and -1 marks no change, which is returned as the empty
    // range {0, 0}.
    std::pair<int, int> rows{std::max(dirtyFirst_, 0), std::max(dirtyLast_, 0)};
    if (dirtyFirst_ < 0) rows = {0, 0};
    dirtyFirst_ = dirtyLast_ = -1;
    return rows;
}

} // namespace Platform
