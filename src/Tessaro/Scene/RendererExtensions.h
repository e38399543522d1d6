#pragma once
// Material colours that work with both the classic main-colour property and the
// newer base-colour one, material swaps by slot, and blend shapes by name. The
// blend-shape operations that take a handle do nothing (or give 0) once the
// renderer is gone.
#include "Platform/Render/Renderer.h"

#include <string>

namespace Tessaro {

class RendererExtensions {
public:
    // Property ids of "_Color" and "_BaseColor", looked up once.
    static int ColorProperty();
    static int BaseColorProperty();

    // "_BaseColor" when the material has it, else "_Color" (whether it has it or not).
    static void SetColor(Platform::Material& material, Platform::Color color);
    // Only when the material has the property.
    static void SetColor(Platform::Material& material, const std::string& shaderProp, Platform::Color color);
    static void SetColor(Platform::Material& material, int shaderProp, Platform::Color color);

    // Replaces one material slot; an index outside the slots logs
    // "Renderer doesn't have a material at <index>" and changes nothing.
    static void ChangeMaterial(Platform::Renderer& renderer, Platform::MaterialHandle material, int materialIndex = 0);

    // The first blend shape of the renderer's mesh with this name, or -1.
    static void GetBlendShapeIndex(const Platform::SkinnedMeshRenderer& skinnedMeshRenderer,
                                   const std::string& blendShapeName, int& blendShapeIndex);
    // By index the weight is clamped to 0..100; by name it is set as given.
    static void SetBlendShapeWeight(const Platform::Ref<Platform::SkinnedMeshRenderer>& skinnedMeshRenderer,
                                    int blendShapeIndex, float blendShapeWeight);
    static void SetBlendShapeWeight(const Platform::Ref<Platform::SkinnedMeshRenderer>& skinnedMeshRenderer,
                                    const std::string& blendShapeName, float blendShapeWeight);
    static float GetBlendShapeWeight(const Platform::Ref<Platform::SkinnedMeshRenderer>& skinnedMeshRenderer,
                                     int blendShapeIndex);
    static float GetBlendShapeWeight(const Platform::Ref<Platform::SkinnedMeshRenderer>& skinnedMeshRenderer,
                                     const std::string& blendShapeName);

private:
    static bool IsValidIndex(const Platform::SkinnedMeshRenderer& renderer, int index);
};

} // namespace Tessaro
