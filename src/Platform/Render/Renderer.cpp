#include "Platform/Render/Renderer.h"

namespace Platform {

const MaterialHandle& Renderer::GetMaterial() {
    if (!ownsCopy_) {
        shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>("Default");
        ownsCopy_ = true;
    }
    return shared_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || !mesh || index >= mesh->BlendShapeCount()) return;
    if (weights_.size() < static_cast<size_t>(mesh->BlendShapeCount()))
        weights_.resize(static_cast<size_t>(mesh->BlendShapeCount()), 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

} // namespace Platform
