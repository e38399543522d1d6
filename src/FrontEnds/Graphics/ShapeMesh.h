#pragma once
// Vertices for the engine's mesh shapes, built once per shape at unit size; the
// renderer scales them by Mesh::size in the model matrix.
//
// Solids (sphere, cylinder, box) are centred on their origin. The open shapes a
// container is made of (tube, cup) stand on their origin, because a container
// places them by their floor and stretches them upwards. Quad faces -z (towards a
// camera looking along +z), plane faces +y.
//
// Every triangle is wound so that (b - a) x (c - a) points out of the surface,
// the same way as its vertex normals.
#include "Platform/Math/Vector3.h"
#include "Platform/Render/Mesh.h"

#include <cstdint>
#include <vector>

namespace Platform {

struct ShapeVertex {
    Vector3 position;
    Vector3 normal;
};

struct ShapeGeometry {
    std::vector<ShapeVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
};

// Wall thickness of the tube and the cup, as a fraction of their width.
inline constexpr float kContainerWall = 0.06f;

ShapeGeometry BuildShape(MeshShape shape);

// A slab with rounded corners in the xz plane, its top face at y = 0: the board
// the containers stand on.
ShapeGeometry BuildRoundedSlab(float width, float depth, float cornerRadius, float thickness);

} // namespace Platform
