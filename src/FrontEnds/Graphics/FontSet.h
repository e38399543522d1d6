#pragma once
// The HUD's fonts (DejaVu Sans in its four styles) and a cache of rasterised
// glyphs in one single-channel atlas. Glyphs are rasterised on first use at a
// few rounded sizes and scaled from there, so the first frame does not wait for
// a whole character set and animated text does not fill the atlas.
#include "FrontEnds/Graphics/TextLayout.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform {

struct AtlasGlyph {
    bool empty = true;       // nothing to draw (a space, or the atlas is full this frame)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Box around the pen position on the baseline, in pixels at the asked size, y up.
    float left = 0, bottom = 0, right = 0, top = 0;
};

class FontSet final : public FontMetrics {
public:
    static constexpr int kAtlasSize = 1024;

    FontSet();
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Reads the regular face (required) and the bold, oblique and bold oblique
    // faces from a DejaVu folder; a missing style falls back to the regular face.
    bool Load(const std::filesystem::path& folder);
    bool Loaded() const { return !faces_.empty(); }

    float Advance(const GlyphStyle& style, char32_t codepoint) const override;
    float Kerning(const GlyphStyle& style, char32_t left, char32_t right) const override;
    float Ascent(const GlyphStyle& style) const override;
    float Descent(const GlyphStyle& style) const override;

    // The glyph in the atlas, rasterised now if it is not there yet.
    AtlasGlyph Glyph(const GlyphStyle& style, char32_t codepoint);

    // Called once a frame: empties a full atlas so it fills again.
    void BeginFrame();
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    // Rows changed since the last TakeDirtyRows, as [first, last); empty when none.
    std::pair<int, int> TakeDirtyRows();

    // Size a glyph is rasterised at for a wanted pixel size.
    static int CachedPixelSize(float pixelSize);

    // One font file with its metrics (defined with the code that reads it).
    struct Face;

private:
    const Face& FaceFor(const GlyphStyle& style) const;
    void ClearAtlas();

    std::vector<std::unique_ptr<Face>> faces_; // regular, bold, italic, bold italic
    std::vector<uint8_t> atlas_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_; // at the cached size
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool full_ = false;
    int dirtyFirst_ = -1, dirtyLast_ = -1;
};

} // namespace Platform
