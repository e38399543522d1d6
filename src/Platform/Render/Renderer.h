#pragma once
#include "Platform/Render/Material.h"
#include "Platform/Render/Mesh.h"
#include "Platform/Scene/GameObject.h"

#include <vector>

namespace Platform {

class Renderer : public Component {
public:
    MeshHandle mesh;

    // The material as authored, shared with every renderer that uses it.
    const MaterialHandle& SharedMaterial() const { return shared_; }
    void SetSharedMaterial(MaterialHandle m) {
        shared_ = std::move(m);
        ownsCopy_ = false;
    }
    // This renderer's own material: copied from the shared one on first access.
    const MaterialHandle& GetMaterial();
    void SetMaterial(MaterialHandle m) { SetSharedMaterial(std::move(m)); }

    // Every material slot, one per sub-mesh; the first is SharedMaterial().
    // Empty for a renderer without any material.
    std::vector<MaterialHandle> SharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialHandle> materials);

protected:
    Renderer() = default;
    // A copied renderer shares the material until it is asked for its own.
    Renderer(const Renderer& o) : Component(o), mesh(o.mesh), shared_(o.shared_), moreMaterials_(o.moreMaterials_) {}

private:
    MaterialHandle shared_;
    bool ownsCopy_ = false;
    std::vector<MaterialHandle> moreMaterials_; // the slots after the first
};

class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {};

class SkinnedMeshRenderer final : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    float GetBlendShapeWeight(int index) const;
    // Weights are per renderer; an index outside the mesh's blend shapes is ignored.
    void SetBlendShapeWeight(int index, float weight);

private:
    std::vector<float> weights_;
};

} // namespace Platform
