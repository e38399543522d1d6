// The Dear ImGui backend of the immediate-mode GUI, without a window: an ImGui
// context with its own font, the display set by hand, presses through the
// engine's input queue as every front-end sends them.
#include "FrontEnds/Window/ImGuiBackend.h"

#include "Platform/Gui/GUI.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>

using namespace Platform;

namespace {

// Two overlapping buttons and a label, drawn every pass.
class Controls final : public ComponentOf<Controls> {
public:
    Rect first{100, 100, 200, 80}, second{150, 120, 200, 80}, label{100, 300, 300, 40};
    int firstClicks = 0, secondClicks = 0;
    void OnGUI() override {
        if (GUI::Button(first, "First")) ++firstClicks;
        if (GUI::Button(second, "Second")) ++secondClicks;
        GUI::Label(label, "Moves 3");
    }
};

class ImGuiBackendTest : public ::testing::Test {
protected:
    static constexpr float kScale = 2.0f; // a high-DPI screen: 2 pixels per window unit

    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.Fonts->AddFontDefault();
        io.Fonts->Build();
        Engine::Reset();
        Screen::SetSize(1000, 2000);
        GuiBackend::SetCurrent(std::make_shared<ImGuiBackend>([] {
            ImGuiIO& frame = ImGui::GetIO();
            frame.DisplaySize = ImVec2(1000 / kScale, 2000 / kScale);
            frame.DisplayFramebufferScale = ImVec2(kScale, kScale);
            frame.DeltaTime = 1.0f / 60.0f;
        }));
        controls = &GameObject::Create("Controls").AddComponent<Controls>();
        Frame();
    }
    void TearDown() override {
        Engine::Reset();
        GuiBackend::SetCurrent(nullptr);
        ImGui::DestroyContext();
    }

    static void Frame() { Engine::Step(1.0f / 60.0f); }
    // GUI points (top left origin) as the engine's screen points (bottom left origin).
    static void Pointer(PointerAction action, Vector2 gui) { Input::QueuePointer(action, {gui.x, 2000 - gui.y}); }

    Controls* controls = nullptr;
};

TEST_F(ImGuiBackendTest, AClickGoesToTheFirstButtonUnderBothPressAndRelease) {
    struct Case {
        const char* name;
        Vector2 press, release;
        bool sameFrame;
        int first, second;
    };
    const Case cases[] = {
        {"a tap on the first button", {120, 110}, {120, 110}, true, 1, 0},
        {"a tap where they overlap: the first drawn takes it", {200, 150}, {200, 150}, true, 1, 0},
        {"a tap on the second button only", {330, 190}, {330, 190}, true, 0, 1},
        {"held across frames, released on the same button", {120, 110}, {140, 120}, false, 1, 0},
        {"pressed on a button, released off it", {120, 110}, {600, 600}, false, 0, 0},
        {"pressed off, released on a button", {600, 600}, {120, 110}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls->firstClicks = controls->secondClicks = 0;
        Pointer(PointerAction::Down, c.press);
        if (!c.sameFrame) Frame();
        Pointer(PointerAction::Up, c.release);
        Frame();
        Frame();
        EXPECT_EQ(controls->firstClicks, c.first);
        EXPECT_EQ(controls->secondClicks, c.second);
    }
}

TEST_F(ImGuiBackendTest, DrawsWhereTheRectanglesAreInWindowUnits) {
    ImDrawData* data = ImGui::GetDrawData();
    ASSERT_TRUE(data && data->Valid);
    // The label's letters lie inside its rectangle, halved into window units.
    const Rect label = controls->label;
    int inside = 0, outside = 0;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
            Vector2 pixel(v.pos.x * kScale, v.pos.y * kScale);
            if (pixel.y < label.y - 2) { // the buttons, above the label
                left = std::min(left, pixel.x);
                top = std::min(top, pixel.y);
                right = std::max(right, pixel.x);
                bottom = std::max(bottom, pixel.y);
                continue;
            }
            (label.Contains(pixel) ? inside : outside)++;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    // The two buttons together, give or take the anti-aliased edge.
    EXPECT_NEAR(left, controls->first.x, 2.0f);
    EXPECT_NEAR(top, controls->first.y, 2.0f);
    EXPECT_NEAR(right, controls->second.XMax(), 2.0f);
    EXPECT_NEAR(bottom, controls->second.YMax(), 2.0f);
}

TEST_F(ImGuiBackendTest, MeasuresTextInScreenPixels) {
    Vector2 small = GuiBackend::Current().MeasureText("Moves", 13);
    Vector2 large = GuiBackend::Current().MeasureText("Moves", 26);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(large.x, small.x * 2.0f, 1.0f);
    EXPECT_NEAR(large.y, 26.0f, 1.0f);
}

} // namespace
