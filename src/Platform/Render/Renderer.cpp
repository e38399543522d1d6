/*
 * Manages material slots and blend shape weights per renderer. The first slot starts out shared
 * and is replaced by a private copy on demand, with a flag recording which it is; the later slots
 * stay shared.
 */
#include "Platform/Render/Renderer.h"

namespace Platform {

const MaterialHandle& Renderer::GetMaterial() {
    if (!ownsCopy_) {
        // Without a material, a new one named "Default" is made, so the result is never null on
        // this path.
        shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>("Default");
        ownsCopy_ = true;
    }
    return shared_;
}

std::vector<MaterialHandle> Renderer::SharedMaterials() const {
    std::vector<MaterialHandle> out;
    if (!shared_ && moreMaterials_.empty()) return out;
    out.reserve(1 + moreMaterials_.size());
    // A null first slot is still listed when later slots exist, keeping every index aligned with
    // its slot.
    out.push_back(shared_);
    out.insert(out.end(), moreMaterials_.begin(), moreMaterials_.end());
    return out;
}

void Renderer::SetSharedMaterials(std::vector<MaterialHandle> materials) {
    if (materials.empty()) {
        SetSharedMaterial(nullptr);
        moreMaterials_.clear();
        return;
    }
    // Keeping the first slot keeps this renderer's own copy of it, if it has one.
    if (materials.front() != shared_) SetSharedMaterial(materials.front());
    moreMaterials_.assign(std::make_move_iterator(materials.begin() + 1), std::make_move_iterator(materials.end()));
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Weights are allocated on the first valid write, so an unset one reads as zero.
    if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || !mesh || index >= mesh->BlendShapeCount()) return;
    // Grows to the mesh's current count and never shrinks, so existing weights survive.
    if (weights_.size() < static_cast<size_t>(mesh->BlendShapeCount()))
        weights_.resize(static_cast<size_t>(mesh->BlendShapeCount()), 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

} // namespace Platform
