/*
 * Checks a component that adapts a canvas scaler's reference width to the screen's aspect ratio
 * when its object wakes. The width becomes the design width times the screen's aspect divided by
 * 0.4618, while the height stays as designed. Tests therefore set the screen size and the fields
 * first and activate the object last, since later screen changes have no effect.
 */
#include "Tessaro/Scene/CanvasReferenceScaler.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::CanvasReferenceScaler;

namespace {

class ReferenceScaler : public EngineTest {
protected:
    // A scaler object as a scene builder makes it: fields set before it wakes.
    static CanvasScaler& MakeScaledObject(const char* name) {
        GameObject& go = GameObject::Create(name);
        // Adding components to an active object would wake them at once, before the caller has set
        // the screen or any field; the caller activates the object when it is ready.
        go.SetActive(false);
        CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
        go.AddComponent<CanvasReferenceScaler>();
        return scaler;
    }
};

} // namespace

TEST_F(ReferenceScaler, ReferenceWidthFollowsTheScreenAspectOnCreation) {
    struct Case {
        int width, height;
        Vector2 reference;
    };
    // For 1536x2048 the aspect is 0.75, so the width is 1536 * 0.75 / 0.4618, about 2494.59.
    const Case cases[] = {
        {1080, 2340, {1535.13f, 2048}},
        {1170, 2532, {1536.95f, 2048}},
        {1080, 1920, {1870.94f, 2048}},
        {1536, 2048, {2494.59f, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        CanvasScaler& scaler = MakeScaledObject("Canvas");
        // This mode and the match value below differ from the component's defaults on purpose, so
        // the checks show that waking overwrites them.
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler.matchWidthOrHeight = 0.7f;
        scaler.GetGameObject().SetActive(true);
        EXPECT_NEAR(scaler.referenceResolution.x, c.reference.x, 0.01f);
        EXPECT_EQ(scaler.referenceResolution.y, c.reference.y);
        EXPECT_EQ(scaler.uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler.matchWidthOrHeight, 0.0f);
        // Matching the width, the interface keeps its size relative to the screen height.
        EXPECT_NEAR(scaler.ResultingScaleFactor(), 0.4618f * static_cast<float>(c.height) / 1536.0f, 1e-4f);
    }
}

TEST_F(ReferenceScaler, AtTheDesignAspectTheDesignWidthStays) {
    Screen::SetSize(2309, 5000); // 0.4618 exactly
    CanvasScaler& scaler = MakeScaledObject("Canvas");
    scaler.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(scaler.referenceResolution.x, 1536.0f);
}

TEST_F(ReferenceScaler, SceneValuesArePassedOnAndLaterScreenChangesAreNotFollowed) {
    Screen::SetSize(1080, 1920);
    CanvasScaler& scaler = MakeScaledObject("Canvas");
    CanvasReferenceScaler& adapter = *scaler.GetComponent<CanvasReferenceScaler>();
    // These go on the adapter, not the scaler, and before activation, because waking is when they
    // are copied over.
    adapter.SetMainReferenceResolution({1000, 1000});
    adapter.SetMatchWidthOrHeight(1.0f);
    adapter.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.GetGameObject().SetActive(true);
    EXPECT_NEAR(scaler.referenceResolution.x, 1000.0f * (1080.0f / 1920.0f) / 0.4618f, 1e-3f);
    EXPECT_EQ(scaler.referenceResolution.y, 1000.0f);
    EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f);
    EXPECT_EQ(scaler.uiScaleMode, CanvasScaler::ScaleMode::ConstantPixelSize);

    const Vector2 before = scaler.referenceResolution;
    // An aspect of 2 would give a width near 4331 if it were followed; the width stays near 1218.
    Screen::SetSize(2000, 1000);
    Frames(2);
    EXPECT_EQ(scaler.referenceResolution.x, before.x);
}

TEST_F(ReferenceScaler, WithoutACanvasScalerNothingHappens) {
    GameObject& go = GameObject::Create("Plain");
    LogCapture log;
    // This object was left active, unlike those from MakeScaledObject, so the adapter wakes
    // without a scaler beside it.
    CanvasReferenceScaler& adapter = go.AddComponent<CanvasReferenceScaler>();
    EXPECT_FALSE(adapter.Scaler());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(go.ComponentCount(), 2u); // the transform and the adapter, nothing added
}
