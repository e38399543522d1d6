/*
 * Builds indexed triangle meshes by three routes: round solids and containers are outlines beside
 * the y axis that Lathe spins into bands, box and flat shapes are laid out corner by corner, and
 * the slab is a fan with a strip of sides. All of them end in AddTriangle, which turns each face
 * to agree with its vertex normals. Builders must therefore get normals right but may go round a
 * face in either direction.
 */
#include "FrontEnds/Graphics/ShapeMesh.h"

#include "Platform/Math/Mathf.h"

#include <cmath>

namespace Platform {

namespace {

constexpr int kRoundSegments = 32;

// A point of a shape's outline in the (radius, height) half-plane, with its normal.
struct ProfilePoint {
    float r, y;
    float nr, ny;
};

uint32_t AddVertex(ShapeGeometry& g, Vector3 position, Vector3 normal) {
    g.vertices.push_back({position, normal.Normalized()});
    return static_cast<uint32_t>(g.vertices.size() - 1);
}

// Adds a triangle wound to agree with its vertex normals; slivers with no area
// (where a band meets the axis) are left out.
void AddTriangle(ShapeGeometry& g, uint32_t a, uint32_t b, uint32_t c) {
    const ShapeVertex& va = g.vertices[a];
    const ShapeVertex& vb = g.vertices[b];
    const ShapeVertex& vc = g.vertices[c];
    Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the area, so this squared limit drops areas below about
    // 5e-8.
    if (face.SqrMagnitude() < 1e-14f) return;
    Vector3 normals = va.normal + vb.normal + vc.normal;
    // Swapping two corners reverses the winding. The sum of the normals stands for the whole face
    // where the corners' normals differ.
    if (Vector3::Dot(face, normals) < 0.0f) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
}

// Corners must go round the outline, since the split runs from a to c. Each half is tested alone,
// so a quad pinched at the axis keeps its one real triangle.
void AddQuad(ShapeGeometry& g, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(g, a, b, c);
    AddTriangle(g, a, c, d);
}

// Turns each neighbouring pair of profile points into a band around the y axis.
void Lathe(ShapeGeometry& g, const std::vector<ProfilePoint>& profile) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint& p0 = profile[i];
        const ProfilePoint& p1 = profile[i + 1];
        if (p0.r == p1.r && p0.y == p1.y) continue; // a crease: the normal changes, the surface does not
        // Bands never share vertices, so two that meet on one ring can carry different normals and
        // show a hard edge.
        uint32_t first = static_cast<uint32_t>(g.vertices.size());
        // 33 columns for 32 sides: the last repeats the first after a full turn, so the quads
        // below need no wrap-around.
        for (int s = 0; s <= kRoundSegments; ++s) {
            float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kRoundSegments;
            float c = std::cos(angle), sn = std::sin(angle);
            AddVertex(g, {p0.r * c, p0.y, p0.r * sn}, {p0.nr * c, p0.ny, p0.nr * sn});
            AddVertex(g, {p1.r * c, p1.y, p1.r * sn}, {p1.nr * c, p1.ny, p1.nr * sn});
        }
        for (int s = 0; s < kRoundSegments; ++s) {
            uint32_t a0 = first + static_cast<uint32_t>(2 * s), a1 = a0 + 1;
            uint32_t b0 = a0 + 2, b1 = a0 + 3;
            AddQuad(g, a0, b0, b1, a1);
        }
    }
}

// Appends steps + 1 points, both ends included, with normals pointing away from the arc's centre.
// Angles are in radians; steps must be above zero because it divides.
void AddArc(std::vector<ProfilePoint>& profile, float cr, float cy, float radius, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        float c = std::cos(a), s = std::sin(a);
        profile.push_back({cr + radius * c, cy + radius * s, c, s});
    }
}

ShapeGeometry Sphere() {
    std::vector<ProfilePoint> profile;
    // Pole to pole in 16 bands. Each polar band loses one triangle per quad, leaving 16 * 64 - 2 *
    // 32 = 960.
    AddArc(profile, 0.0f, 0.0f, 0.5f, -Mathf::PI * 0.5f, Mathf::PI * 0.5f, 16);
    profile.front().r = profile.back().r = 0.0f; // exactly on the axis
    ShapeGeometry g;
    Lathe(g, profile);
    return g;
}

ShapeGeometry Cylinder() {
    ShapeGeometry g;
    // Both rims appear twice, once per normal, which keeps the edges between caps and side sharp.
    Lathe(g, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}, {0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}});
    return g;
}

// An open container from y = 0 to the top of a rounded lip at y = 1.
ShapeGeometry OpenContainer(float bottomRadius, float topRadius) {
    const float wall = kContainerWall;
    const float lip = wall * 0.5f;
    // With a wall of 0.06 the lip is a half circle of radius 0.03 centred at height 0.97, so it
    // peaks at 1.
    const float rimY = 1.0f - lip;
    // Walls lean by the taper; their normals lean the other way.
    Vector3 outer = Vector3(1.0f, -(topRadius - bottomRadius), 0.0f).Normalized();
    std::vector<ProfilePoint> p;
    p.push_back({0, 0, 0, -1});
    p.push_back({bottomRadius, 0, 0, -1});
    p.push_back({bottomRadius, 0, outer.x, outer.y});
    p.push_back({topRadius, rimY, outer.x, outer.y});
    // Runs from the outer face over the top to the inner one: for topRadius 0.5, from r = 0.5 to r
    // = 0.44, where the inner wall starts down.
    AddArc(p, topRadius - lip, rimY, lip, 0.0f, Mathf::PI, 8);
    p.push_back({topRadius - wall, rimY, -outer.x, -outer.y});
    p.push_back({bottomRadius - wall, wall, -outer.x, -outer.y});
    p.push_back({bottomRadius - wall, wall, 0, 1});
    p.push_back({0, wall, 0, 1});
    ShapeGeometry g;
    Lathe(g, p);
    return g;
}

ShapeGeometry Box() {
    ShapeGeometry g;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    // Each face has four vertices of its own, 24 in all, because a corner needs a different normal
    // on each of its three faces.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * side;
            Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            Vector3 c = n * 0.5f;
            uint32_t a = AddVertex(g, c - u - v, n);
            uint32_t b = AddVertex(g, c + u - v, n);
            uint32_t d = AddVertex(g, c + u + v, n);
            uint32_t e = AddVertex(g, c - u + v, n);
            AddQuad(g, a, b, d, e);
        }
    return g;
}

// The normal alone decides which side is the front; the order of u and v does not matter.
ShapeGeometry Flat(Vector3 u, Vector3 v, Vector3 normal) {
    ShapeGeometry g;
    uint32_t a = AddVertex(g, (u + v) * -0.5f, normal);
    uint32_t b = AddVertex(g, (u - v) * 0.5f, normal);
    uint32_t c = AddVertex(g, (u + v) * 0.5f, normal);
    uint32_t d = AddVertex(g, (v - u) * 0.5f, normal);
    AddQuad(g, a, b, c, d);
    return g;
}

} // namespace

ShapeGeometry BuildShape(MeshShape shape) {
    switch (shape) {
    case MeshShape::Sphere: return Sphere();
    case MeshShape::Cylinder: return Cylinder();
    case MeshShape::Tube: return OpenContainer(0.5f, 0.5f);
    case MeshShape::Cup: return OpenContainer(0.42f, 0.5f);
    case MeshShape::Box: return Box();
    case MeshShape::Quad: return Flat(Vector3::Right(), Vector3::Up(), Vector3::Back());
    case MeshShape::Plane: return Flat(Vector3::Right(), Vector3::Forward(), Vector3::Up());
    }
    return Box();
}

ShapeGeometry BuildRoundedSlab(float width, float depth, float cornerRadius, float thickness) {
    ShapeGeometry g;
    // A larger radius would make opposite corners overlap. Width 4, depth 2 and radius 3 give r =
    // 1, hx = 1, hz = 0: two half-circle ends.
    const float r = Mathf::Clamp(cornerRadius, 0.0f, Mathf::Min(width, depth) * 0.5f);
    const float hx = width * 0.5f - r, hz = depth * 0.5f - r;
    constexpr int kCornerSteps = 10;
    // The outline, counter-clockwise seen from above, with its outward normals.
    std::vector<Vector3> outline, normals;
    const float cx[4] = {hx, -hx, -hx, hx}, cz[4] = {hz, hz, -hz, -hz};
    // 11 points per corner, 44 in all. One corner's last normal equals the next one's first, so
    // the straight edge between them shades flat.
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kCornerSteps; ++i) {
            float a = Mathf::PI * 0.5f * (static_cast<float>(corner) + static_cast<float>(i) / kCornerSteps);
            Vector3 n(std::cos(a), 0.0f, std::sin(a));
            outline.push_back(Vector3(cx[corner], 0.0f, cz[corner]) + n * r);
            normals.push_back(n);
        }
    const size_t count = outline.size();
    uint32_t centre = AddVertex(g, Vector3::Zero(), Vector3::Up());
    uint32_t topFirst = static_cast<uint32_t>(g.vertices.size());
    for (const Vector3& p : outline) AddVertex(g, p, Vector3::Up());
    for (size_t i = 0; i < count; ++i)
        AddTriangle(g, centre, topFirst + static_cast<uint32_t>(i), topFirst + static_cast<uint32_t>((i + 1) % count));
    // The sides repeat the outline with outward normals, because sharing the top's vertices would
    // blur the edge. No underside is built.
    uint32_t sideFirst = static_cast<uint32_t>(g.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        AddVertex(g, outline[i], normals[i]);
        AddVertex(g, outline[i] + Vector3(0.0f, -thickness, 0.0f), normals[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        uint32_t a = sideFirst + static_cast<uint32_t>(2 * i);
        uint32_t b = sideFirst + static_cast<uint32_t>(2 * ((i + 1) % count));
        AddQuad(g, a, b, b + 1, a + 1);
    }
    return g;
}

} // namespace Platform
