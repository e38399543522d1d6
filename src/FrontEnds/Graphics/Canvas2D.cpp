/*
 * Shapes are gathered as quads of six vertices and drawn together in Flush. A frame goes Begin,
 * then optionally ClearTo, then the shapes in painting order, then Flush; Init must have succeeded
 * before anything is drawn. The vertices carry everything that varies between shapes (size,
 * radius, edge width, mode), so quads of one program need no state change between them. Flush
 * first brings the atlas texture up to date, then has the batcher group the quads by program and
 * issues one draw for each run. The fragment shader computes each shape's edge from distances, so
 * no shape needs finer geometry.
 */
#include "FrontEnds/Graphics/Canvas2D.h"

#include "FrontEnds/Graphics/FontSet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

namespace {

enum Mode { kRoundedRect = 0, kGlyph = 1, kEllipse = 2, kSparkle = 3, kCoin = 4 };
enum Program { kShapes = 0, kGlyphs = 1, kSparkles = 2 };
constexpr int kPrograms = 3;

// Rounded rectangles, ellipses and coins share the shapes program and are told apart per pixel by
// mode; only glyphs and sparkles cause a change of program.
int ProgramOf(float mode) {
    const int m = static_cast<int>(mode);
    return m == kGlyph ? kGlyphs : m == kSparkle ? kSparkles : kShapes;
}

// Maps pixels to clip space, where both axes run from -1 to 1: on a screen 800 wide, x = 200
// becomes -0.5. Both have their origin at the bottom left, so y is not flipped.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aExtra;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec2 vExtra;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied: sparkles add light (alpha 0), everything else covers.
// Three programs (PROGRAM is defined in front): the flat shapes, which differ by
// a little arithmetic; glyphs; and sparkles, whose glow is costly. A software
// renderer runs every branch of a shader for every pixel, and compiles each
// program the first time it draws, so the split is a trade between the two.
constexpr const char* kFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec2 vExtra;
uniform sampler2D uAtlas;
out vec4 fragColor;

float RoundBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    vec4 c = vColor;
#if PROGRAM == 1
    float a = texture(uAtlas, vLocal).r * c.a;
    fragColor = vec4(c.rgb * a, a);
#elif PROGRAM == 2
    vec2 p = vLocal / max(vShape.x, 1.0);
    float r = length(p);
    float rays = exp(-abs(p.x) * 16.0) * exp(-abs(p.y) * 2.5) + exp(-abs(p.y) * 16.0) * exp(-abs(p.x) * 2.5);
    float glow = exp(-r * r * 10.0);
    float a = clamp(rays * 0.9 + glow, 0.0, 1.0) * (1.0 - smoothstep(0.75, 1.0, r)) * c.a;
    fragColor = vec4(c.rgb * a, 0.0);
#else
    int mode = int(vExtra.x + 0.5);
    float d = mode == 0 ? RoundBox(vLocal, vShape.xy, vShape.z)
                        : (length(vLocal / max(vShape.xy, vec2(0.5))) - 1.0) * min(vShape.x, vShape.y);
    float f = max(vShape.w, 0.75);
    float a = (1.0 - smoothstep(-f * 0.5, f * 0.5, d)) * c.a;
    vec3 rgb = c.rgb * (1.0 + vExtra.y * vLocal.y / max(vShape.y, 1.0));
    if (mode == 4) { // a coin: a darker rim, a raised face and a shine
        float r = min(vShape.x, vShape.y);
        float rim = smoothstep(-0.24 * r, -0.18 * r, d);
        rgb = mix(c.rgb * 1.06, c.rgb * 0.72, rim);
        rgb += 0.3 * smoothstep(0.55, 0.0, length(vLocal / r - vec2(-0.3, 0.35)));
    }
    fragColor = vec4(rgb * a, a);
#endif
}
)";

} // namespace

// Shape depends on this order: corner 0 to 3 is the width and corner 0 to 1 the height.
Corners RectCorners(float x, float y, float width, float height) {
    return {Vector2{x, y}, Vector2{x, y + height}, Vector2{x + width, y + height}, Vector2{x + width, y}};
}

// Needs the GL context the objects were made in to be current. The names are still 0 if Init never
// got as far as creating them.
Canvas2D::~Canvas2D() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Canvas2D::SubmitShaders() {
    static const char* kNames[kPrograms] = {"shapes", "glyphs", "sparkles"};
    for (int program = 0; program < kPrograms; ++program) {
        // One fragment source is compiled three times, with PROGRAM choosing the branch; its
        // number is also the index into programs_, so it has to agree with the Program enum.
        const std::string header = "#define PROGRAM " + std::to_string(program) + "\n";
        programs_[static_cast<size_t>(program)].Submit(kNames[program], header + kVertex, header + kFragment);
    }
    // Sent now, so the driver starts on them while the caller goes on.
    glFlush();
    shadersSubmitted_ = true;
}

bool Canvas2D::Init() {
    if (!shadersSubmitted_) SubmitShaders();
    shadersSubmitted_ = false;
    bool ok = true;
    // Finish stands before && so that it runs for every program even after one has failed.
    for (GlProgram& program : programs_) ok = program.Finish() && ok;
    if (!ok) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // The indices match the layout locations in the vertex shader, and the offsets follow Vertex;
    // a change to one has to be made in all three.
    auto attribute = [&](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, lx));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 4, offsetof(Vertex, hx));
    attribute(4, 2, offsetof(Vertex, mode));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Only reserves the storage; the pixels arrive in Flush, from the rows the font set reports as
    // changed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontSet::kAtlasSize, FontSet::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void Canvas2D::Begin(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    vertices_.clear();
}

void Canvas2D::ClearTo(Color color) {
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Builds a quad along the shape's own axes, so a rotated one keeps its local coordinates upright.
// The quad is grown by pad on each side to leave room for the soft edge: a 100x40 box with pad 2
// covers 104x44 pixels, and its local x runs from -52 to 52.
void Canvas2D::Shape(const Corners& c, Color color, float radius, float feather, float mode, float shade, float pad) {
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    float hx = across.Magnitude() * 0.5f, hy = up.Magnitude() * 0.5f;
    // A side of almost no length has no direction to normalise and would divide by zero below.
    if (hx < 0.01f || hy < 0.01f || color.a <= 0.0f) return;
    Vector2 ex = across / (2.0f * hx), ey = up / (2.0f * hy);
    Vector2 grownBL = c[0] - ex * pad - ey * pad, grownTL = c[1] - ex * pad + ey * pad;
    Vector2 grownTR = c[2] + ex * pad + ey * pad, grownBR = c[3] + ex * pad - ey * pad;
    float lx = hx + pad, ly = hy + pad;
    auto vertex = [&](Vector2 p, float x, float y) {
        // hx and hy are the half sizes without the pad, since the shader measures the distance to
        // the real edge with them.
        vertices_.push_back({p.x, p.y, x, y, color.r, color.g, color.b, color.a, hx, hy, radius, feather, mode, shade});
    };
    vertex(grownBL, -lx, -ly);
    vertex(grownTL, -lx, ly);
    vertex(grownTR, lx, ly);
    vertex(grownBL, -lx, -ly);
    vertex(grownTR, lx, ly);
    vertex(grownBR, lx, -ly);
}

void Canvas2D::RoundedRect(const Corners& corners, Color color, float radius, float feather, float shade) {
    // The edge fades over half the feather outside the outline, so this pad always contains it.
    Shape(corners, color, radius, feather, kRoundedRect, shade, feather + 1.0f);
}

void Canvas2D::Ellipse(const Corners& corners, Color color, float shade) { Shape(corners, color, 0.0f, 1.0f, kEllipse, shade, 2.0f); }

void Canvas2D::Coin(const Corners& corners, Color color) { Shape(corners, color, 0.0f, 1.0f, kCoin, 0.0f, 2.0f); }

void Canvas2D::Sparkle(Vector2 centre, float radius, Color color) {
    // Needs no pad, because the shader has faded the light to nothing at the radius.
    Shape(RectCorners(centre.x - radius, centre.y - radius, radius * 2, radius * 2), color, 0.0f, 1.0f, kSparkle, 0.0f, 0.0f);
}

// The local coordinates hold atlas positions here and the shape fields stay 0, as the glyph
// program reads neither size nor radius.
void Canvas2D::Glyph(const Corners& c, float u0, float v0, float u1, float v1, Color color) {
    if (color.a <= 0.0f) return;
    auto vertex = [&](Vector2 p, float u, float v) {
        vertices_.push_back({p.x, p.y, u, v, color.r, color.g, color.b, color.a, 0, 0, 0, 0, kGlyph, 0});
    };
    // The bottom corners take v1: atlas rows run downwards while screen y runs upwards.
    vertex(c[0], u0, v1);
    vertex(c[1], u0, v0);
    vertex(c[2], u1, v0);
    vertex(c[0], u0, v1);
    vertex(c[2], u1, v0);
    vertex(c[3], u1, v1);
}

void Canvas2D::Flush(FontSet& fonts) {
    // Taking the rows also resets them, so they have to be uploaded before the early return for an
    // empty frame; otherwise those glyphs would be lacking from the texture later.
    auto [first, last] = fonts.TakeDirtyRows();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    if (last > first) {
        // Atlas rows are packed one byte per pixel, with no padding at their ends.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontSet::kAtlasSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
                        fonts.AtlasPixels().data() + static_cast<size_t>(first) * FontSet::kAtlasSize);
    }
    if (vertices_.empty()) return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are already multiplied by alpha. A sparkle writes alpha 0, which keeps all of what
    // is below and adds its light to it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Every quad is six vertices; quads of one program go in one draw where the picture allows.
    constexpr size_t kQuad = 6;
    batcher_.Clear();
    for (size_t quad = 0; quad + kQuad <= vertices_.size(); quad += kQuad) {
        // The box is upright even around a rotated quad, and includes the pad, so it can only
        // overstate an overlap, which costs a draw but never changes the picture.
        DrawBatcher::Bounds b{vertices_[quad].x, vertices_[quad].y, vertices_[quad].x, vertices_[quad].y};
        for (size_t v = quad + 1; v < quad + kQuad; ++v) {
            b.minX = std::min(b.minX, vertices_[v].x);
            b.maxX = std::max(b.maxX, vertices_[v].x);
            b.minY = std::min(b.minY, vertices_[v].y);
            b.maxY = std::max(b.maxY, vertices_[v].y);
        }
        batcher_.Add(ProgramOf(vertices_[quad].mode), b);
    }
    batcher_.Plan();
    ordered_.clear();
    // Copies the quads into the planned order, which makes each run one contiguous stretch of the
    // buffer.
    for (uint32_t quad : batcher_.Order())
        ordered_.insert(ordered_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(quad * kQuad),
                        vertices_.begin() + static_cast<std::ptrdiff_t>((quad + 1) * kQuad));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(Vertex)), ordered_.data(), GL_STREAM_DRAW);
    for (const DrawBatcher::Run& run : batcher_.Runs()) {
        GlProgram& program = programs_[static_cast<size_t>(run.program)];
        program.Use();
        // Uniform values belong to a program, so they are set again after each switch.
        glUniform2f(program.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
        glUniform1i(program.Uniform("uAtlas"), 0);
        // Runs count quads: first = 2 and count = 3 draws 18 vertices starting at vertex 12.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first * kQuad), static_cast<GLsizei>(run.count * kQuad));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // A further Flush before the next Begin then draws only what was added in between.
    vertices_.clear();
}

} // namespace Platform
