/*
 * Checks helpers that set material colours, swap one of a renderer's materials and read or write
 * blend shape weights. Materials are tested on their own, while the renderer tests build scene
 * objects under an engine fixture. A recurring check is that a call with an unusable target, such
 * as a missing property, a bad index or a destroyed renderer, changes nothing else.
 */
#include "Tessaro/Scene/RendererExtensions.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::RendererExtensions;

namespace {
class RendererHelpers : public EngineTest {};
} // namespace

TEST_F(RendererHelpers, SetColorPrefersBaseColorAndOtherwiseUsesColor) {
    const Color red = Color::Red();
    // Both properties start white, so the test can see that only _BaseColor turns red and _Color
    // is left alone.
    Material both("both");
    both.SetColor("_BaseColor", Color::White());
    both.SetColor("_Color", Color::White());
    RendererExtensions::SetColor(both, red);
    EXPECT_EQ(both.GetColor("_BaseColor"), red);
    EXPECT_EQ(both.GetColor("_Color"), Color::White());

    Material none("none");
    // With neither property present, the call adds _Color to the material, unlike the forms that
    // take a property, which skip a missing one.
    RendererExtensions::SetColor(none, red);
    EXPECT_TRUE(none.HasProperty("_Color"));
    EXPECT_FALSE(none.HasProperty("_BaseColor"));
    EXPECT_EQ(none.GetColor("_Color"), red);
}

TEST_F(RendererHelpers, SetColorByPropertyOnlyTouchesPropertiesTheMaterialHas) {
    Material m("m");
    m.SetColor("_Tint", Color::Black());
    RendererExtensions::SetColor(m, "_Tint", Color::Blue());
    RendererExtensions::SetColor(m, "_Missing", Color::Blue());
    RendererExtensions::SetColor(m, Shader::PropertyToID("_Other"), Color::Blue());
    EXPECT_EQ(m.GetColor("_Tint"), Color::Blue());
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_EQ(RendererExtensions::ColorProperty(), Shader::PropertyToID("_Color"));
    EXPECT_EQ(RendererExtensions::BaseColorProperty(), Shader::PropertyToID("_BaseColor"));
}

TEST_F(RendererHelpers, ChangeMaterialReplacesOneSlotOrLogsTheIndex) {
    MeshRenderer& r = GameObject::Create("r").AddComponent<MeshRenderer>();
    auto a = std::make_shared<Material>("a"), b = std::make_shared<Material>("b"), c = std::make_shared<Material>("c");
    auto n = std::make_shared<Material>("new");
    r.SetSharedMaterials({a, b, c});

    RendererExtensions::ChangeMaterial(r, n, 1);
    EXPECT_EQ(r.SharedMaterials(), (std::vector<MaterialHandle>{a, n, c}));
    // Without an index the first slot is replaced: a, n, c becomes n, n, c, which the loop below
    // expects to stay unchanged.
    RendererExtensions::ChangeMaterial(r, n);
    EXPECT_EQ(r.SharedMaterial(), n);

    // With three slots, 3 is the first index past the end and -1 the last before the start. Each
    // must log one error.
    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        LogCapture log;
        RendererExtensions::ChangeMaterial(r, a, index);
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  std::vector<std::string>{"Renderer doesn't have a material at " + std::to_string(index)});
        EXPECT_EQ(r.SharedMaterials(), (std::vector<MaterialHandle>{n, n, c}));
    }
}

namespace {
class BlendShapes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto mesh = std::make_shared<Mesh>();
        mesh->blendShapeNames = {"Smile", "Blink"};
        renderer = &GameObject::Create("face").AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = mesh;
        // The reference can be tested after the object is destroyed, which the raw pointer cannot,
        // so calls made after destruction go through it.
        ref = *renderer;
    }
    SkinnedMeshRenderer* renderer = nullptr; // owned by the scene
    Ref<SkinnedMeshRenderer> ref;
};
} // namespace

TEST_F(BlendShapes, ByIndexClampsAndByNameSetsAsGiven) {
    struct Case {
        float weight;
        float byIndex;
        float byName;
    };
    // Writing by index limits the weight to 0 through 100, while writing by name stores it
    // unchanged: 150 reads back as 100, then as 150. Index 1 is "Blink", so both forms write the
    // same shape.
    for (const Case& c : {Case{150.0f, 100.0f, 150.0f}, Case{-5.0f, 0.0f, -5.0f}, Case{42.5f, 42.5f, 42.5f}}) {
        SCOPED_TRACE(c.weight);
        RendererExtensions::SetBlendShapeWeight(ref, 1, c.weight);
        EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 1), c.byIndex);
        RendererExtensions::SetBlendShapeWeight(ref, "Blink", c.weight);
        EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, "Blink"), c.byName);
    }
}

TEST_F(BlendShapes, IndexLookupAndInvalidTargetsGiveMinusOneOrZero) {
    // 7 is neither a valid index nor the -1 for a missing name, so each result must come from the
    // call.
    int index = 7;
    RendererExtensions::GetBlendShapeIndex(*renderer, "Blink", index);
    EXPECT_EQ(index, 1);
    RendererExtensions::GetBlendShapeIndex(*renderer, "Frown", index);
    EXPECT_EQ(index, -1);

    // Shape 0 holds 30 while the bad indices and the unknown name are written, and reading it
    // afterwards proves that none of those writes landed there.
    RendererExtensions::SetBlendShapeWeight(ref, 0, 30.0f);
    for (int bad : {-1, 2}) {
        SCOPED_TRACE(bad);
        RendererExtensions::SetBlendShapeWeight(ref, bad, 50.0f);
        EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, bad), 0.0f);
    }
    RendererExtensions::SetBlendShapeWeight(ref, "Frown", 50.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, "Frown"), 0.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 0), 30.0f);

    Engine::Destroy(renderer->GetGameObject());
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, 0), 0.0f);
    EXPECT_EQ(RendererExtensions::GetBlendShapeWeight(ref, "Smile"), 0.0f);
    EXPECT_NO_THROW(RendererExtensions::SetBlendShapeWeight(ref, 0, 10.0f));
    EXPECT_NO_THROW(RendererExtensions::SetBlendShapeWeight(ref, "Smile", 10.0f));
}
