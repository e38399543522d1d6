#pragma once
// Geometry by description: a named primitive shape with a few parameters, which
// each front-end turns into its own vertices. Blend shapes are named morph targets
// whose weights live on the skinned renderer.
#include "Platform/Math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class MeshShape { Sphere, Cylinder, Tube, Cup, Box, Quad, Plane };

struct Mesh {
    std::string name;
    MeshShape shape = MeshShape::Box;
    Vector3 size = Vector3::One(); // extents of the shape in local units
    std::vector<std::string> blendShapeNames;

    int BlendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
    // Index of the named blend shape, or -1.
    int GetBlendShapeIndex(const std::string& blendShapeName) const {
        for (size_t i = 0; i < blendShapeNames.size(); ++i)
            if (blendShapeNames[i] == blendShapeName) return static_cast<int>(i);
        return -1;
    }
};

using MeshHandle = std::shared_ptr<const Mesh>;

} // namespace Platform
