#pragma once
// Batched 2D drawing in screen pixels (origin bottom left): rounded rectangles
// with soft edges and shadows, ellipses, coins, sparkles and glyphs from the
// font atlas, shaded in a few draws that keep the picture as painted in order. Shapes
// take their four screen corners (bottom left, top left, top right, bottom
// right), so rotated and scaled elements draw as they are laid out.
#include "Platform/Math/Color.h"
#include "Platform/Math/Vector2.h"
#include "FrontEnds/Graphics/DrawBatcher.h"
#include "FrontEnds/Graphics/GlProgram.h"

#include <array>
#include <vector>

namespace Platform {

class FontSet;

using Corners = std::array<Vector2, 4>;

// An upright rectangle as corners.
Corners RectCorners(float x, float y, float width, float height);

class Canvas2D {
public:
    Canvas2D() = default;
    ~Canvas2D();
    Canvas2D(const Canvas2D&) = delete;
    Canvas2D& operator=(const Canvas2D&) = delete;

    // As SceneRenderer's: Init submits the shaders unless SubmitShaders already did.
    void SubmitShaders();
    bool Init();
    void Begin(int width, int height);
    // Paints the whole target one opaque colour at once: far cheaper than a
    // screen-sized shape on a software renderer. Call before adding shapes.
    void ClearTo(Color color);

    // feather: width of the soft edge in pixels (about 1 for a crisp edge, more
    // for a shadow). shade: how much lighter the top is than the bottom.
    void RoundedRect(const Corners& corners, Color color, float radius, float feather = 1.0f, float shade = 0.0f);
    void Ellipse(const Corners& corners, Color color, float shade = 0.0f);
    void Coin(const Corners& corners, Color color);
    // Added on top of what is below, like light.
    void Sparkle(Vector2 centre, float radius, Color color);
    // A glyph quad: corners on screen and its rectangle in the atlas.
    void Glyph(const Corners& corners, float u0, float v0, float u1, float v1, Color color);

    void Flush(FontSet& fonts);

private:
    struct Vertex {
        float x, y;
        float lx, ly; // local position in pixels from the centre, or atlas coordinates
        float r, g, b, a;
        float hx, hy, radius, feather;
        float mode, shade;
    };
    void Shape(const Corners& corners, Color color, float radius, float feather, float mode, float shade, float pad);

    std::array<GlProgram, 3> programs_; // flat shapes, glyphs, sparkles
    bool shadersSubmitted_ = false;
    GLuint vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    std::vector<Vertex> vertices_;
    // The same vertices in drawing order, and the plan that order comes from; kept between frames.
    std::vector<Vertex> ordered_;
    DrawBatcher batcher_;
    int width_ = 1, height_ = 1;
};

} // namespace Platform
