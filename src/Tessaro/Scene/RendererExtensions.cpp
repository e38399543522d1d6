/*
 * Sets material colours, swaps shared materials and reads or writes blend-shape weights. Names are
 * turned into ids or indices first, and those are checked against the material or mesh before use,
 * except for the fallback colour property. A blend-shape name that is not found becomes -1, which
 * the common index check rejects, so lookups need no error path of their own.
 */
#include "Tessaro/Scene/RendererExtensions.h"

#include "Platform/Core/Log.h"
#include "Platform/Math/Mathf.h"

#include <string>

namespace Tessaro {

using Platform::Color;
using Platform::Material;
using Platform::Ref;
using Platform::SkinnedMeshRenderer;

// The function-local static delays the lookup to the first call, rather than running it during
// static initialisation.
int RendererExtensions::ColorProperty() {
    static const int id = Platform::Shader::PropertyToID("_Color");
    return id;
}

int RendererExtensions::BaseColorProperty() {
    static const int id = Platform::Shader::PropertyToID("_BaseColor");
    return id;
}

void RendererExtensions::SetColor(Material& material, Color color) {
    // A material that has both properties gets only the base colour written.
    material.SetColor(material.HasProperty(BaseColorProperty()) ? BaseColorProperty() : ColorProperty(), color);
}

// Looks the name up on every call; frequent callers can keep the id and use the overload below.
void RendererExtensions::SetColor(Material& material, const std::string& shaderProp, Color color) {
    SetColor(material, Platform::Shader::PropertyToID(shaderProp), color);
}

void RendererExtensions::SetColor(Material& material, int shaderProp, Color color) {
    if (material.HasProperty(shaderProp)) material.SetColor(shaderProp, color);
}

void RendererExtensions::ChangeMaterial(Platform::Renderer& renderer, Platform::MaterialHandle material,
                                        int materialIndex) {
    // The edit is made on a local copy of the list, so the renderer sees it only when the list is
    // set back at the end.
    std::vector<Platform::MaterialHandle> materials = renderer.SharedMaterials();
    // The sign is tested before the cast, since -1 as size_t would become a huge value.
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < materials.size())
        materials[static_cast<size_t>(materialIndex)] = std::move(material);
    else
        Platform::Log::Error("Renderer doesn't have a material at " + std::to_string(materialIndex));
    renderer.SetSharedMaterials(std::move(materials));
}

void RendererExtensions::GetBlendShapeIndex(const SkinnedMeshRenderer& skinnedMeshRenderer,
                                            const std::string& blendShapeName, int& blendShapeIndex) {
    // The output is always written: a renderer without a mesh gives -1, the same as an unknown
    // name.
    blendShapeIndex = skinnedMeshRenderer.mesh ? skinnedMeshRenderer.mesh->GetBlendShapeIndex(blendShapeName) : -1;
}

// Valid indices run from 0 to the count minus one, so a mesh with 3 shapes accepts 0 to 2; without
// a mesh none is valid.
bool RendererExtensions::IsValidIndex(const SkinnedMeshRenderer& renderer, int index) {
    return renderer.mesh && index >= 0 && index < renderer.mesh->BlendShapeCount();
}

void RendererExtensions::SetBlendShapeWeight(const Ref<SkinnedMeshRenderer>& skinnedMeshRenderer,
                                             int blendShapeIndex, float blendShapeWeight) {
    SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (!renderer || !IsValidIndex(*renderer, blendShapeIndex)) return;
    renderer->SetBlendShapeWeight(blendShapeIndex, Platform::Mathf::Clamp(blendShapeWeight, 0.0f, 100.0f));
}

void RendererExtensions::SetBlendShapeWeight(const Ref<SkinnedMeshRenderer>& skinnedMeshRenderer,
                                             const std::string& blendShapeName, float blendShapeWeight) {
    SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (!renderer) return;
    int index = -1;
    GetBlendShapeIndex(*renderer, blendShapeName, index);
    // Sets the weight directly because the index overload would clamp it: 150 stays 150 here but
    // would become 100 there.
    if (IsValidIndex(*renderer, index)) renderer->SetBlendShapeWeight(index, blendShapeWeight);
}

float RendererExtensions::GetBlendShapeWeight(const Ref<SkinnedMeshRenderer>& skinnedMeshRenderer,
                                              int blendShapeIndex) {
    SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (!renderer || !IsValidIndex(*renderer, blendShapeIndex)) return 0.0f;
    return renderer->GetBlendShapeWeight(blendShapeIndex);
}

float RendererExtensions::GetBlendShapeWeight(const Ref<SkinnedMeshRenderer>& skinnedMeshRenderer,
                                              const std::string& blendShapeName) {
    SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (!renderer) return 0.0f;
    int index = -1;
    GetBlendShapeIndex(*renderer, blendShapeName, index);
    // An unknown name passes -1 on, and the index overload answers it with 0.
    return GetBlendShapeWeight(skinnedMeshRenderer, index);
}

} // namespace Tessaro
