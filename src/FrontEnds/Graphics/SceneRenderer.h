#pragma once
// Draws the loaded scene as its main camera sees it: the floor plate under the
// floor footprints (FloorFootprint), soft shadows, every active renderer (opaque first, glass after,
// back to front) and a calm background wherever nothing else is. Objects of one
// shape and look share a draw call. Needs a current GL 3.3 context.
#include "Platform/Math/Color.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Render/Mesh.h"
#include "FrontEnds/Graphics/GlProgram.h"
#include "FrontEnds/Graphics/ShapeMesh.h"

#include <array>
#include <memory>
#include <vector>

namespace Platform {

class Transform;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False (with the reason logged) when a shader does not build. Init submits
    // the shaders itself unless SubmitShaders gave the driver a head start on
    // them, to work through while the caller does something else.
    void SubmitShaders();
    bool Init();
    void Draw(int width, int height);

    // What one mesh instance carries to the shaders.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float gloss[2]; // smoothness, shininess
    };

    // What one emblem carries: the centre and radius of its object, the ink colour
    // and the emblem's index.
    struct EmblemInstance {
        float centre[3];
        float radius;
        float ink[3];
        float emblem;
    };

private:
    struct BoardState {
        bool shown = false;
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        float builtWidth = 0, builtDepth = 0;
    };

    void Upload(GlMeshBuffers& buffers, const ShapeGeometry& geometry, bool meshInstances);
    GlMeshBuffers& ShapeBuffers(MeshShape shape);
    void UpdateBoard(bool any, float minX, float maxX, float minZ, float maxZ);
    void DrawInstances(int look, const GlMeshBuffers& buffers, const std::vector<Instance>& instances);
    void DrawBackground(Color top, Color bottom, int width, int height);
    void DrawEmblems(const std::vector<EmblemInstance>& emblems, const Transform& camera, const Matrix4x4& viewProjection);

    // The working lists of a frame, kept so that steady frames allocate nothing.
    struct FrameLists;
    std::unique_ptr<FrameLists> lists_;

    std::array<GlProgram, 4> looks_; // lit, glass, unlit, matte
    GlProgram background_;
    GlProgram shadow_;
    GlProgram emblem_;
    bool shadersSubmitted_ = false;
    GLuint instanceBuffer_ = 0;
    std::unique_ptr<GlMeshBuffers> backgroundGrid_;
    // Shadows and emblems: their quad's geometry, and buffers for every copy of it in a frame.
    ShapeGeometry plane_, quad_;
    std::unique_ptr<GlMeshBuffers> shadowQuad_;
    std::unique_ptr<GlMeshBuffers> emblemQuad_;
    std::array<std::unique_ptr<GlMeshBuffers>, 7> shapes_;
    std::unique_ptr<GlMeshBuffers> board_;
    BoardState boardState_;
};

} // namespace Platform
