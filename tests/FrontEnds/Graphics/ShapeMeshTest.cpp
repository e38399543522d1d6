/*
 * Builds each mesh shape and checks its geometry: extent, winding, normals and the space it must
 * leave empty. Each ShapeCase runs through both ShapeMeshTest tests, so a shape added to the list
 * gets the extent and the winding check at once. The plain tests after them hold rules for
 * particular shapes: the open containers, the sphere and the rounded slab, which has a builder of
 * its own.
 */
#include "FrontEnds/Graphics/ShapeMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    Vector3 min, max; // the shape's extent at unit size
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshTest, FillsItsUnitExtent) {
    const ShapeCase& c = GetParam();
    ShapeGeometry g = BuildShape(c.shape);
    ASSERT_FALSE(g.vertices.empty());
    // Starts from a real vertex, not from zero: a zero start would put the origin inside the
    // extent even if the shape never reached it.
    Vector3 lo = g.vertices[0].position, hi = lo;
    for (const ShapeVertex& v : g.vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], c.min[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], c.max[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_P(ShapeMeshTest, WindsEveryTriangleTheWayItsNormalsFace) {
    ShapeGeometry g = BuildShape(GetParam().shape);
    ASSERT_EQ(g.indices.size() % 3, 0u);
    ASSERT_FALSE(g.indices.empty());
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        ASSERT_LT(g.indices[t + 2], g.vertices.size());
        const ShapeVertex& a = g.vertices[g.indices[t]];
        const ShapeVertex& b = g.vertices[g.indices[t + 1]];
        const ShapeVertex& c = g.vertices[g.indices[t + 2]];
        // The cross product is twice the triangle's area long, so zero length means a collapsed
        // triangle, and swapping two indices turns it to face the other way.
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.Magnitude(), 0.0f) << "triangle " << t / 3 << " has no area";
        // Normals on a curved surface lean away from the flat face, so they need not match it
        // exactly: 0.2 allows an angle of about 78 degrees, while a triangle wound backwards gives
        // a negative value.
        EXPECT_GT(Vector3::Dot(face.Normalized(), (a.normal + b.normal + c.normal).Normalized()), 0.2f) << "triangle " << t / 3;
    }
    for (const ShapeVertex& v : g.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMeshTest,
    ::testing::Values(ShapeCase{"Sphere", MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Cylinder", MeshShape::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Box", MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      // Containers stand on their origin and reach up to 1.
                      ShapeCase{"Tube", MeshShape::Tube, {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"Cup", MeshShape::Cup, {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"Quad", MeshShape::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
                      ShapeCase{"Plane", MeshShape::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ShapeMesh, OpenContainersLeaveTheirInsideEmpty) {
    for (MeshShape shape : {MeshShape::Tube, MeshShape::Cup}) {
        // A ball sits inside: no surface between the floor and the rim, away from the walls.
        for (const ShapeVertex& v : BuildShape(shape).vertices) {
            // Distance from the upright axis. The outer radius is 0.5, so the 0.3 limit below
            // leaves 0.2 for the wall, and the small tolerance on the height lets the floor's own
            // top surface pass.
            float r = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z);
            bool inside = r < 0.3f && v.position.y > kContainerWall + 1e-3f;
            EXPECT_FALSE(inside) << "vertex at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
        }
    }
}

TEST(ShapeMesh, SphereVerticesLieOnItsSurfaceFacingOut) {
    for (const ShapeVertex& v : BuildShape(MeshShape::Sphere).vertices) {
        EXPECT_NEAR(v.position.Magnitude(), 0.5f, 1e-4f);
        // Both vectors have length 1, so a product of 1 means they point the same way; a normal
        // facing inwards would give -1.
        EXPECT_NEAR(Vector3::Dot(v.normal, v.position.Normalized()), 1.0f, 1e-3f);
    }
}

TEST(ShapeMesh, RoundedSlabHasItsTopAtZeroAndRoundsItsCorners) {
    const float width = 6, depth = 3, radius = 0.8f, thickness = 0.35f;
    ShapeGeometry g = BuildRoundedSlab(width, depth, radius, thickness);
    for (const ShapeVertex& v : g.vertices) {
        EXPECT_LE(v.position.y, 1e-5f);
        EXPECT_GE(v.position.y, -thickness - 1e-5f);
        EXPECT_LE(std::fabs(v.position.x), width * 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(v.position.z), depth * 0.5f + 1e-4f);
        // Nothing reaches the square corner the rounding cuts away.
        float cornerX = std::fabs(v.position.x) - (width * 0.5f - radius), cornerZ = std::fabs(v.position.z) - (depth * 0.5f - radius);
        // Both are positive only beyond the centre of a corner's arc, here at x 2.2 and z 0.7. A
        // square corner at 3 and 1.5 would give 0.8 on each axis, a distance of 1.13, and fail
        // against the radius of 0.8.
        if (cornerX > 0 && cornerZ > 0) {
            EXPECT_LE(std::sqrt(cornerX * cornerX + cornerZ * cornerZ), radius + 1e-4f);
        }
    }
    // The top faces up, and is wound that way.
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        const Vector3& a = g.vertices[g.indices[t]].position;
        const Vector3& b = g.vertices[g.indices[t + 1]].position;
        const Vector3& c = g.vertices[g.indices[t + 2]].position;
        // Only triangles lying wholly at height zero belong to the top; those of the sides or the
        // underside have a vertex below it.
        if (a.y == 0 && b.y == 0 && c.y == 0) {
            EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
        }
    }
}

} // namespace
