/*
 * Draws the 3D scene with OpenGL in a fixed order: background, board, shadows, opaque meshes,
 * emblems, then glass. Draw gathers the enabled renderers into one list of drawables, and the
 * later passes pick from that list. Meshes are drawn instanced through one shared instance buffer,
 * while shadows and emblems are expanded into plain quads. SubmitShaders may run early, but Init
 * must finish before Draw, and all of it needs a current GL context. The passes hand GL state on
 * to one another, so moving one means checking its depth, blend and culling settings.
 */
#include "FrontEnds/Graphics/SceneRenderer.h"

#include "Platform/Components/Camera.h"
#include "Platform/Components/FloorFootprint.h"
#include "Platform/Components/SparkleEffect.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Engine.h"
#include "FrontEnds/Graphics/SceneShaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>

namespace Platform {

namespace {

// Added on each side of the footprints, so footprints spanning 6 units get a board 8 wide.
constexpr float kBoardMargin = 1.0f;
constexpr float kBoardThickness = 0.35f;
// The plate follows footprints that leave or step forward instead of jumping.
constexpr float kBoardFollow = 0.12f;

// The values index looks_ and the shader names, and are also compiled into the shaders as MODE, so
// the order must match in all three.
enum LookIndex { kLit = 0, kGlass = 1, kUnlit = 2, kMatte = 3 };

// One renderer's data for the current frame, copied out so that the passes need not go back to the
// scene.
struct Drawable {
    MeshShape shape;
    int look;
    // The z of the position in view space; glass is sorted by it, larger meaning farther.
    float viewDepth;
    Vector3 position;
    Vector3 size; // world extent of the mesh
    SceneRenderer::Instance instance;
    Emblem emblem;
};

// Reaches the shader as one four-float attribute, so the fields must stay four packed floats in
// this order.
struct ShadowInstance {
    float x, z, radius, strength;
};

// A corner of a small quad with its instance's data. Shadows and emblems go to
// the driver as plain vertices, not instances: a software renderer runs its
// vertex stage, heap allocations included, once per instance.
template <class InstanceData>
struct QuadCorner {
    // Must stay first: Init points attribute 0 at the start of the struct.
    Vector3 corner;
    InstanceData instance;
};

// Every instance's copy of the quad in one vertex list, and indices to match
// (only ever lengthened: the same pattern repeats for each quad).
template <class InstanceData>
void ExpandQuads(const ShapeGeometry& quad, const std::vector<InstanceData>& instances, std::vector<QuadCorner<InstanceData>>& corners,
                 std::vector<uint32_t>& indices) {
    // Corners are rebuilt each time because the instance data changes, while the index list is
    // kept and may be longer than this frame needs.
    corners.clear();
    for (const InstanceData& instance : instances)
        for (const ShapeVertex& v : quad.vertices) corners.push_back({v.position, instance});
    const size_t perQuad = quad.vertices.size();
    // Carries on from the quads already indexed. With four vertices per quad, the third copy's
    // indices are shifted by 8.
    for (size_t q = indices.size() / quad.indices.size(); q < instances.size(); ++q)
        for (uint32_t i : quad.indices) indices.push_back(static_cast<uint32_t>(q * perQuad) + i);
}

// Dark ink on light colours, white on dark ones: whichever has the higher contrast.
Color InkFor(Color surface) {
    // Undoes the sRGB curve, since contrast ratios are defined on linear luminance. Mid grey 0.5
    // becomes 0.214, which gives 3.98 against white and 4.65 against the dark ink, so dark wins.
    // The two ratios meet at a luminance of about 0.19.
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const float luminance = 0.2126f * linear(surface.r) + 0.7152f * linear(surface.g) + 0.0722f * linear(surface.b);
    const Color dark(0.08f, 0.08f, 0.11f, 1.0f);
    const float darkLuminance = 0.0068f;
    const float againstWhite = 1.05f / (luminance + 0.05f), againstDark = (luminance + 0.05f) / (darkLuminance + 0.05f);
    return againstDark > againstWhite ? dark : Color::White();
}

// The shader name Unlit is tested before alpha, so a translucent unlit material still goes through
// the opaque pass. Matte is never returned; only the board uses it.
int LookOf(const Material* material) {
    if (!material) return kLit;
    const std::string& shader = material->ShaderName();
    if (shader == "Unlit") return kUnlit;
    if (shader == "Glass" || material->GetColor().a < 0.99f) return kGlass;
    return kLit;
}

SceneRenderer::Instance MakeInstance(const Matrix4x4& model, Color color, float smoothness) {
    SceneRenderer::Instance i{};
    // Copied in the matrix's own storage order, the same order in which the view projection is
    // uploaded without transposing.
    std::copy(&model.m[0][0], &model.m[0][0] + 16, i.model);
    // Normals go through the inverse transpose, so stretched tubes keep them square to the surface.
    Matrix4x4 inv = model.Inverse();
    // Swapping the two indices does the transposing. Only the 3 by 3 part is taken, because moving
    // an object does not turn its normals.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) i.normal[c * 3 + r] = inv.m[r][c];
    i.color[0] = color.r;
    i.color[1] = color.g;
    i.color[2] = color.b;
    i.color[3] = color.a;
    i.gloss[0] = smoothness;
    // Grows from 8 at smoothness 0 to 1024 at 1, doubling in even steps; 0.5 gives about 90.
    i.gloss[1] = std::exp2(3.0f + 7.0f * smoothness);
    return i;
}

// The added light leans towards blue: an add of 0.03 gives red 0.03, green 0.036 and blue 0.054.
// Results are not clamped and may pass 1.
Color Scaled(Color c, float s, float add) { return {c.r * s + add, c.g * s + add * 1.2f, c.b * s + add * 1.8f, 1.0f}; }

// Only spheres carry emblems. The ink is chosen from the instance's colour with alpha left out,
// and half the largest side serves as the radius, so a stretched sphere is still covered. The
// emblem's number travels as a float beside the ink.
void CollectEmblems(const std::vector<Drawable>& drawables, std::vector<SceneRenderer::EmblemInstance>& emblems) {
    emblems.clear();
    for (const Drawable& d : drawables) {
        if (d.emblem == Emblem::None || d.shape != MeshShape::Sphere) continue;
        const Color ink = InkFor({d.instance.color[0], d.instance.color[1], d.instance.color[2], 1.0f});
        emblems.push_back({{d.position.x, d.position.y, d.position.z},
                           std::max({d.size.x, d.size.y, d.size.z}) * 0.5f,
                           {ink.r, ink.g, ink.b},
                           static_cast<float>(static_cast<int>(d.emblem))});
    }
}

// Uploads the corners (and the indices, when there are more than the buffer
// holds) and draws the first `indexCount` indices.
template <class Corner>
void DrawQuads(GlMeshBuffers& buffers, const std::vector<Corner>& corners, const std::vector<uint32_t>& indices, size_t indexCount) {
    // The vertex array has to be bound first: it remembers the index buffer, so the index upload
    // below lands in this mesh's own buffer.
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)), corners.data(), GL_STREAM_DRAW);
    // For these quads indexCount is how many indices the buffer holds, not how many to draw. After
    // a frame with 10 quads, one with 4 uploads no indices and just draws fewer.
    if (static_cast<size_t>(buffers.indexCount) < indices.size()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
        buffers.indexCount = static_cast<GLsizei>(indices.size());
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

} // namespace

// Working lists kept between frames so that their memory is reused. The contents are rebuilt by
// each Draw, except the two index lists, which only grow.
struct SceneRenderer::FrameLists {
    std::vector<Ref<Renderer>> renderers;
    std::vector<Drawable> drawables;
    std::vector<ShadowInstance> shadows;
    std::vector<QuadCorner<ShadowInstance>> shadowCorners;
    std::vector<uint32_t> shadowIndices;
    // Emptied, never erased: the keys of a board stay from frame to frame.
    std::map<std::pair<MeshShape, int>, std::vector<Instance>> batches;
    // Points into drawables, so nothing may be added to that list once these are collected.
    std::vector<const Drawable*> glass;
    std::vector<Instance> run;
    std::vector<EmblemInstance> emblems;
    std::vector<QuadCorner<EmblemInstance>> emblemCorners;
    std::vector<uint32_t> emblemIndices;
    // Holds the board's single instance, because DrawInstances takes a list.
    std::vector<Instance> one;
};

SceneRenderer::SceneRenderer() : lists_(std::make_unique<FrameLists>()) {}

// Has to be defined here, where FrameLists is a complete type, and needs the GL context still
// current to delete the buffer.
SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::SubmitShaders() {
    using namespace SceneShaders;
    static const char* kNames[4] = {"lit", "glass", "unlit", "matte"};
    for (int i = 0; i < 4; ++i) {
        const std::string header = "#define MODE " + std::to_string(i) + "\n";
        // These two looks get the lighting code in the vertex stage, the other two in the fragment
        // stage, so the same lighting source is compiled into a different stage for each pair.
        const bool perVertex = i == kGlass || i == kMatte;
        GlProgram& program = looks_[static_cast<size_t>(i)];
        if (perVertex) program.Submit(kNames[i], header + kInstanceInputs + kLighting + kVertexLitVertex, header + kVertexLitFragment);
        else program.Submit(kNames[i], header + kInstanceInputs + kPixelLitVertex, header + kLighting + kPixelLitFragment);
    }
    background_.Submit("background", kBackgroundVertex, kBackgroundFragment);
    shadow_.Submit("shadow", kShadowVertex, kShadowFragment);
    emblem_.Submit("emblem", kEmblemVertex, kEmblemFragment);
    // Sent now, so the driver starts on them while the caller goes on.
    glFlush();
    shadersSubmitted_ = true;
}

// Compiles the shaders itself if SubmitShaders was not called before. Returns false if any program
// fails, but still builds the meshes.
bool SceneRenderer::Init() {
    if (!shadersSubmitted_) SubmitShaders();
    shadersSubmitted_ = false;
    // Must exist before any Upload that sets up instance attributes, since those are tied to this
    // buffer.
    glGenBuffers(1, &instanceBuffer_);
    bool ok = true;
    // Finish stands on the left of && so that every program is finished even after one has failed.
    for (GlProgram& look : looks_) ok = look.Finish() && ok;
    ok = background_.Finish() && ok;
    ok = shadow_.Finish() && ok;
    ok = emblem_.Finish() && ok;

    // The background grid: fine enough that the glow looks round, coarse enough to cost nothing.
    ShapeGeometry grid;
    // Gives 9 by 17 vertices, with positions running from 0 to 1 both ways, and 256 triangles.
    constexpr int kAcross = 8, kDown = 16;
    for (int j = 0; j <= kDown; ++j)
        for (int i = 0; i <= kAcross; ++i)
            grid.vertices.push_back({{static_cast<float>(i) / kAcross, static_cast<float>(j) / kDown, 0.0f}, Vector3::Up()});
    for (int j = 0; j < kDown; ++j)
        for (int i = 0; i < kAcross; ++i) {
            // A row holds kAcross + 1 vertices, so cell i = 0, j = 1 has a = 9, b = 10, c = 18 and
            // d = 19, split along the diagonal from a to d.
            uint32_t a = static_cast<uint32_t>(j * (kAcross + 1) + i), b = a + 1, c = a + kAcross + 1, d = c + 1;
            grid.indices.insert(grid.indices.end(), {a, b, d, a, d, c});
        }
    backgroundGrid_ = std::make_unique<GlMeshBuffers>();
    Upload(*backgroundGrid_, grid, false);

    // The geometry is kept in main memory because ExpandQuads copies its vertices for each shadow,
    // every frame.
    plane_ = BuildShape(MeshShape::Plane);
    shadowQuad_ = std::make_unique<GlMeshBuffers>();
    // The vertex array records both buffers and the layout here, once. The buffers stay empty
    // until DrawQuads fills them.
    glBindVertexArray(shadowQuad_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowQuad_->ibo);
    using ShadowCorner = QuadCorner<ShadowInstance>;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowCorner), nullptr);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowCorner), reinterpret_cast<const void*>(offsetof(ShadowCorner, instance)));
    glBindVertexArray(0);

    quad_ = BuildShape(MeshShape::Quad);
    emblemQuad_ = std::make_unique<GlMeshBuffers>();
    glBindVertexArray(emblemQuad_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, emblemQuad_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, emblemQuad_->ibo);
    using EmblemCorner = QuadCorner<EmblemInstance>;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EmblemCorner), nullptr);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(EmblemCorner), reinterpret_cast<const void*>(offsetof(EmblemCorner, instance)));
    glEnableVertexAttribArray(10);
    // Attribute 9 takes the first four floats, centre and radius; this one takes the ink and the
    // emblem's number that follow.
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(EmblemCorner),
                          reinterpret_cast<const void*>(offsetof(EmblemCorner, instance) + offsetof(EmblemInstance, ink)));
    glBindVertexArray(0);
    return ok;
}

// Can be called again on the same buffers with new geometry, as UpdateBoard does when the board's
// size changes. With meshInstances set, it also wires the shared instance buffer into this vertex
// array.
void SceneRenderer::Upload(GlMeshBuffers& buffers, const ShapeGeometry& geometry, bool meshInstances) {
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(ShapeVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    buffers.indexCount = static_cast<GLsizei>(geometry.indices.size());
    if (meshInstances) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        auto attribute = [](GLuint index, GLint count, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
            // Steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(index, 1);
        };
        // A matrix attribute takes one location per column: the model fills 2 to 5 and the normal
        // matrix 6 to 8, which is why colour starts at 9.
        for (GLuint column = 0; column < 4; ++column) attribute(2 + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
        for (GLuint column = 0; column < 3; ++column) attribute(6 + column, 3, offsetof(Instance, normal) + column * 3 * sizeof(float));
        attribute(9, 4, offsetof(Instance, color));
        attribute(10, 2, offsetof(Instance, gloss));
    }
    glBindVertexArray(0);
}

// Builds a shape's mesh the first time it is asked for and keeps it. All renderers of that shape
// share it, whatever their size.
GlMeshBuffers& SceneRenderer::ShapeBuffers(MeshShape shape) {
    auto& slot = shapes_[static_cast<size_t>(shape)];
    if (!slot) {
        slot = std::make_unique<GlMeshBuffers>();
        Upload(*slot, BuildShape(shape), true);
    }
    return *slot;
}

// Eases the board towards the bounds of this frame's footprints and rebuilds its slab when the
// size has changed enough to matter.
void SceneRenderer::UpdateBoard(bool any, float minX, float maxX, float minZ, float maxZ) {
    BoardState& b = boardState_;
    if (!any) {
        // Forgetting the board makes the next one appear in place instead of sliding over from the
        // old spot.
        b.shown = false;
        return;
    }
    if (!b.shown) {
        // A built size of zero forces the slab to be rebuilt below.
        b = {true, minX, maxX, minZ, maxZ, 0, 0};
    } else {
        // Closes 12% of the gap per call, whatever time has passed: a gap of 1 is 0.88 after one
        // frame and about 0.28 after ten.
        b.minX += (minX - b.minX) * kBoardFollow;
        b.maxX += (maxX - b.maxX) * kBoardFollow;
        b.minZ += (minZ - b.minZ) * kBoardFollow;
        b.maxZ += (maxZ - b.maxZ) * kBoardFollow;
    }
    float width = b.maxX - b.minX + 2 * kBoardMargin, depth = b.maxZ - b.minZ + 2 * kBoardMargin;
    // Compared with the size last built, not with the last frame's, so that many tiny steps still
    // add up to a rebuild. A board that only moves keeps its mesh.
    if (!board_ || std::fabs(width - b.builtWidth) > 0.01f || std::fabs(depth - b.builtDepth) > 0.01f) {
        if (!board_) board_ = std::make_unique<GlMeshBuffers>();
        Upload(*board_, BuildRoundedSlab(width, depth, 0.8f, kBoardThickness), true);
        b.builtWidth = width;
        b.builtDepth = depth;
    }
}

// Replaces the whole content of the shared instance buffer, so each batch must be drawn before the
// next is uploaded. The look's camera and sky uniforms must already be set.
void SceneRenderer::DrawInstances(int look, const GlMeshBuffers& buffers, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    looks_[static_cast<size_t>(look)].Use();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(buffers.vao);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

void SceneRenderer::DrawBackground(Color top, Color bottom, int width, int height) {
    // First, over every pixel, with no depth test: on a software renderer an
    // interpolated colour written straight out costs less than testing depth to
    // skip the pixels the meshes cover, and less than copying a cached picture
    // (whose copy also builds a driver shader the first time, a long first frame).
    glDisable(GL_DEPTH_TEST);
    // Depth writes, culling and the depth test stay off when this returns; Draw turns them on
    // again before the meshes.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    background_.Use();
    glUniform3f(background_.Uniform("uTop"), top.r, top.g, top.b);
    glUniform3f(background_.Uniform("uBottom"), bottom.r, bottom.g, bottom.b);
    // The lower limit of 1 keeps a window of zero height from dividing by zero.
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    glUniform2f(background_.Uniform("uAspect"), aspect, 1.0f);
    glBindVertexArray(backgroundGrid_->vao);
    glDrawElements(GL_TRIANGLES, backgroundGrid_->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws one frame into the bound framebuffer. It does not clear depth, so the caller has to
// provide a cleared depth buffer. Without a main camera only the background appears, in a default
// colour.
void SceneRenderer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    Ref<Camera> camera = Camera::Main();
    Color background = camera ? camera->backgroundColor : Color(0.12f, 0.16f, 0.26f, 1.0f);
    const Color top = Scaled(background, 1.45f, 0.03f);
    const Color bottom = Scaled(background, 0.62f, 0.0f);
    DrawBackground(top, bottom, width, height);
    if (!camera) return;

    const Matrix4x4 view = camera->WorldToCameraMatrix();
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * view;
    const Vector3 eye = camera->GetTransform().Position();

    FrameLists& lists = *lists_;
    std::vector<Drawable>& drawables = lists.drawables;
    drawables.clear();
    bool anyFootprint = false;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    Engine::FindObjectsOfType(lists.renderers);
    for (const Ref<Renderer>& ref : lists.renderers) {
        const Renderer& r = *ref;
        // Sparkle effects are drawn by the effects pass, not as meshes.
        if (!r.IsEnabled() || !r.mesh || r.GetGameObject().GetComponent<SparkleEffect>()) continue;
        const Transform& t = r.GetTransform();
        const Material* material = r.SharedMaterial().get();
        Drawable d;
        d.shape = r.mesh->shape;
        d.look = LookOf(material);
        d.position = t.Position();
        d.viewDepth = view.MultiplyPoint(d.position).z;
        d.size = Vector3::Scale(t.LossyScale(), r.mesh->size);
        // The mesh's own size goes into the matrix as a scale, because all meshes of one shape
        // share the same geometry.
        Matrix4x4 model = t.LocalToWorldMatrix() * Matrix4x4::TRS(Vector3::Zero(), Quaternion::Identity(), r.mesh->size);
        d.instance = MakeInstance(model, material ? material->GetColor() : Color::White(), material ? material->smoothness : 0.5f);
        d.emblem = material ? material->emblem : Emblem::None;
        drawables.push_back(d);
        if (r.GetGameObject().GetComponent<FloorFootprint>()) {
            // The first footprint starts the bounds at its own position, so the initial zeros do
            // not count: one at x = 5 and 2 wide gives 4 to 6, not 0 to 6.
            if (!anyFootprint) {
                minX = maxX = d.position.x;
                minZ = maxZ = d.position.z;
            }
            anyFootprint = true;
            minX = std::min(minX, d.position.x - d.size.x * 0.5f);
            maxX = std::max(maxX, d.position.x + d.size.x * 0.5f);
            minZ = std::min(minZ, d.position.z - d.size.z * 0.5f);
            maxZ = std::max(maxZ, d.position.z + d.size.z * 0.5f);
        }
    }
    UpdateBoard(anyFootprint, minX, maxX, minZ, maxZ);

    // Uniform values belong to one program, so each look needs its own copy before any
    // DrawInstances call.
    for (GlProgram& look : looks_) {
        look.Use();
        glUniformMatrix4fv(look.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
        glUniform3f(look.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
        // Lighting works in linear light (gamma 2 in the shader).
        glUniform3f(look.Uniform("uSkyTop"), top.r * top.r, top.g * top.g, top.b * top.b);
        glUniform3f(look.Uniform("uSkyBottom"), bottom.r * bottom.r, bottom.g * bottom.g, bottom.b * bottom.b);
    }

    // Restores what DrawBackground switched off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Our meshes wind front faces clockwise on screen: the engine's space is left-handed.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    if (boardState_.shown && board_) {
        const BoardState& b = boardState_;
        // Centred between the eased bounds, at scale one because the slab is built at its real
        // size.
        Matrix4x4 model = Matrix4x4::TRS({(b.minX + b.maxX) * 0.5f, -0.002f, (b.minZ + b.maxZ) * 0.5f}, Quaternion::Identity(),
                                         Vector3::One());
        Color board = Color::Lerp(background, Color(0.78f, 0.84f, 1.0f, 1.0f), 0.2f);
        lists.one.assign(1, MakeInstance(model, board, 0.25f));
        DrawInstances(kMatte, *board_, lists.one);
    }

    // Shadows sit on the board: blended, never hiding one another.
    std::vector<ShadowInstance>& shadows = lists.shadows;
    shadows.clear();
    for (const Drawable& d : drawables) {
        if (d.shape == MeshShape::Sphere && d.look == kLit) {
            // The higher a ball, the wider and fainter its shadow: at height 3 the radius grows by
            // 24% and the strength halves to 0.3. From 4.5 upwards the strength stays at 0.15.
            float lift = std::max(d.position.y, 0.0f);
            shadows.push_back({d.position.x, d.position.z, d.size.x * 0.55f * (1.0f + lift * 0.08f),
                               0.6f * std::clamp(1.0f - lift / 6.0f, 0.25f, 1.0f)});
        } else if (d.shape == MeshShape::Tube || d.shape == MeshShape::Cup) {
            shadows.push_back({d.position.x, d.position.z, d.size.x * 0.8f, 0.5f});
        }
    }
    if (!shadows.empty()) {
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
        ExpandQuads(plane_, shadows, lists.shadowCorners, lists.shadowIndices);
        // The count comes from this frame's shadows, since the index list may still cover more
        // from an earlier frame.
        DrawQuads(*shadowQuad_, lists.shadowCorners, lists.shadowIndices, shadows.size() * plane_.indices.size());
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    // Opaque meshes, one draw per shape and look.
    for (auto& [key, instances] : lists.batches) instances.clear();
    // Glass is left out because it needs sorting, which grouping by shape would undo.
    for (const Drawable& d : drawables)
        if (d.look != kGlass) lists.batches[{d.shape, d.look}].push_back(d.instance);
    // Shapes absent from this frame leave an empty list behind, which DrawInstances skips.
    for (const auto& [key, instances] : lists.batches) DrawInstances(key.second, ShapeBuffers(key.first), instances);

    if (Emblems::Shown()) {
        CollectEmblems(drawables, lists.emblems);
        DrawEmblems(lists.emblems, camera->GetTransform(), viewProjection);
    }

    // Glass last, farthest first (instances draw in order), its near side only:
    // a second pass for the far wall costs more than it shows.
    std::vector<const Drawable*>& glass = lists.glass;
    glass.clear();
    for (const Drawable& d : drawables)
        if (d.look == kGlass) glass.push_back(&d);
    // Sorted by each object's position, not by its triangles, so the order is per object.
    std::sort(glass.begin(), glass.end(), [](const Drawable* a, const Drawable* b) { return a->viewDepth > b->viewDepth; });
    // Needed again here because DrawEmblems turns culling off.
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t i = 0; i < glass.size();) {
        std::vector<Instance>& run = lists.run;
        run.clear();
        const MeshShape shape = glass[i]->shape;
        // Only neighbours of the same shape share a draw, which keeps the order. Tube, tube, cup,
        // tube becomes three draws; joining all the tubes would draw one of them too early or too
        // late.
        for (; i < glass.size() && glass[i]->shape == shape; ++i) run.push_back(glass[i]->instance);
        DrawInstances(kGlass, ShapeBuffers(shape), run);
    }
    // Leaves blending, culling and the depth test off and no vertex array bound, so later drawing
    // cannot change a mesh's layout by accident.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Draws all emblems in one call, with blending on and depth writes off so that overlapping emblems
// do not cut holes in each other.
void SceneRenderer::DrawEmblems(const std::vector<EmblemInstance>& emblems, const Transform& camera, const Matrix4x4& viewProjection) {
    if (emblems.empty()) return;
    // Over the opaque meshes and under the glass, tested against depth so that
    // whatever stands in front of an object hides its emblem too.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    emblem_.Use();
    const Vector3 eye = camera.Position(), right = camera.Right(), up = camera.Up();
    glUniformMatrix4fv(emblem_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform3f(emblem_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(emblem_.Uniform("uCameraRight"), right.x, right.y, right.z);
    glUniform3f(emblem_.Uniform("uCameraUp"), up.x, up.y, up.z);
    // Uses its own corner and index lists, apart from those of the shadows, because each index
    // list matches the shape of its own quad.
    ExpandQuads(quad_, emblems, lists_->emblemCorners, lists_->emblemIndices);
    DrawQuads(*emblemQuad_, lists_->emblemCorners, lists_->emblemIndices, emblems.size() * quad_.indices.size());
    // Blending and depth writes go back to what the opaque pass had; culling stays off for the
    // caller to set.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace Platform
