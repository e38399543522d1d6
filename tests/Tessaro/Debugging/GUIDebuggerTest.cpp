/*
 * These tests drive the on-screen debug list without a window: value functions are registered, the
 * engine is stepped frame by frame, and the controls recorded by a headless backend are read back.
 * A click is handed to the backend first and takes effect in the next frame, so an interaction
 * needs a click followed by a step. The debugger is a singleton tied to the engine, and the
 * fixture resets the engine around each test, which is why ids can be expected to start at 0 and
 * the list to start closed.
 */
#include "Tessaro/Debugging/GUIDebugger.h"

#include "Platform/Core/Log.h"
#include "Platform/Gui/HeadlessGuiBackend.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"
#include "Tessaro/Debugging/CommaCulture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::GUIDebugger;

namespace {

struct Score {
    int points;
};
// AddCustom gets its text through this operator, so Score{7} shows as "7 pts". It stands in the
// namespace of Score so that argument-dependent lookup finds it from inside the template.
std::ostream& operator<<(std::ostream& os, const Score& s) { return os << s.points << " pts"; }

class GUIDebuggerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    GUIDebugger& Debugger() { return GUIDebugger::Instance(); }
    void Frame() { Engine::Step(1.0f / 60.0f); }
    // Clicks one pixel inside the top right corner. At a width of 1080 that is (1079, 1), within
    // the button that spans x from 1017 to 1080. The step afterwards runs the pass that sees the
    // click.
    void TapCorner() {
        backend_->Click({static_cast<float>(Screen::Width()) - 1.0f, 1.0f});
        Frame();
    }
    // Label and value texts of the rows drawn in the last pass.
    std::vector<std::string> Cells() const { return backend_->LabelTexts(); }

    // Must be declared before scope_, which is initialised from it; members are constructed in the
    // order of their declaration.
    std::shared_ptr<HeadlessGuiBackend> backend_ = std::make_shared<HeadlessGuiBackend>();
    ScopedGuiBackend scope_{backend_};
};

TEST_F(GUIDebuggerTest, IdsCountUpAndAreNeverReused) {
    // -9 is no id the debugger gives out, so a variable that was not written would stand out from
    // 0, 1 and 2.
    int a = -9, b = -9, c = -9, d = -9;
    Debugger().AddInt("a", [] { return 1; }, a);
    Debugger().AddBool("b", [] { return true; }, b);
    Debugger().AddString("c", [] { return std::string("x"); }, c);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{0, 1, 2}));

    // No row has id 7; removing an unknown id leaves the three rows alone.
    Debugger().Remove(7);
    EXPECT_EQ(Debugger().Count(), 3u);
    Debugger().Remove(b);
    EXPECT_FALSE(Debugger().Contains(b));
    EXPECT_EQ(Debugger().Count(), 2u);

    // Clear drops the rows but not the counter: ids 0 to 2 are used up, so the next row gets 3. An
    // old id kept by a caller can therefore not hit a newer row.
    Debugger().Clear();
    Debugger().AddFloat("d", [] { return 1.0f; }, d);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(Debugger().Count(), 1u);
}

TEST_F(GUIDebuggerTest, TheCornerButtonOpensAndClosesTheList) {
    int id = 0;
    Debugger().AddInt("Moves", [] { return 5; }, id);
    Frame();
    ASSERT_EQ(backend_->LastPass().size(), 1u) << "closed: only the button";
    const GuiRecord& button = backend_->LastPass()[0];
    EXPECT_EQ(button.control, GuiControl::Button);
    EXPECT_EQ(button.rect, Rect(1080 - 63, 0, 63, 63));
    EXPECT_EQ(button.content.image, Texture2D::BlackTexture());

    TapCorner();
    EXPECT_TRUE(Debugger().IsOpened());
    EXPECT_EQ(Cells(), (std::vector<std::string>{"Moves", "5"})) << "the list shows in the pass that saw the click";
    Frame();
    EXPECT_TRUE(Debugger().IsOpened()) << "stays open without further clicks";

    TapCorner();
    EXPECT_FALSE(Debugger().IsOpened());
    EXPECT_TRUE(Cells().empty());

    backend_->Click({100, 100}); // elsewhere
    Frame();
    EXPECT_FALSE(Debugger().IsOpened());
}

TEST_F(GUIDebuggerTest, TheButtonFollowsTheScreenWidth) {
    Screen::SetSize(720, 1280);
    // Fetching the instance is enough to get the button drawn; no row has to be added.
    Debugger();
    Frame();
    ASSERT_FALSE(backend_->Buttons().empty());
    EXPECT_EQ(backend_->Buttons()[0].rect, Rect(720 - 63, 0, 63, 63));
}

TEST_F(GUIDebuggerTest, APlacedListKeepsToItsButtonAndColumnOnABackdrop) {
    int id = 0;
    Debugger().AddInt("a", [] { return 1; }, id);
    Debugger().AddVector2("b", [] { return Vector2(1, 2); }, id);
    // The area is 200 wide and 40 high, so the button shrinks from 63 to 40 on both sides and its
    // left edge lands at 300 + 200 - 40 = 460.
    Debugger().Place(Rect(300, 400, 200, 40), {20, 500}); // a button area lower than the button is tall
    Frame();
    ASSERT_EQ(backend_->Buttons().size(), 1u);
    EXPECT_EQ(backend_->Buttons()[0].rect, Rect(460, 400, 40, 40)) << "squeezed into its area, at the area's right";

    // The middle of the squeezed button, which covers 460 to 500 across and 400 to 440 down.
    backend_->Click({480, 420});
    Frame();
    ASSERT_TRUE(Debugger().IsOpened());
    std::vector<Rect> cells;
    std::optional<Rect> backdrop;
    for (const GuiRecord& r : backend_->LastPass()) {
        if (r.control != GuiControl::Label) continue;
        // The backdrop is drawn as a label too; its image tells it apart from the text cells.
        if (r.content.image) backdrop = r.rect;
        else cells.push_back(r.rect);
    }
    // Two rows with a label cell and a value cell each.
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->Position(), Vector2(20, 500));
    for (const Rect& cell : cells) {
        EXPECT_GE(cell.x, 20);
        EXPECT_GE(cell.y, 500);
        EXPECT_LE(cell.XMax(), backdrop->XMax());
        EXPECT_LE(cell.YMax(), backdrop->YMax());
    }
}

TEST_F(GUIDebuggerTest, ClearingAnOpenListClosesIt) {
    int id = 0;
    Debugger().AddInt("a", [] { return 1; }, id);
    Frame();
    TapCorner();
    ASSERT_TRUE(Debugger().IsOpened());
    Debugger().Clear();
    EXPECT_FALSE(Debugger().IsOpened());
    Frame();
    // The one control left in the pass is the button, so the list has gone from the screen and not
    // just from the flag.
    EXPECT_EQ(backend_->LastPass().size(), 1u);
}

TEST_F(GUIDebuggerTest, EachKindOfValueShowsItsText) {
    ScopedCommaCulture comma; // numbers follow the culture, vector components do not
    int id = 0;
    Debugger().AddBool("yes", [] { return true; }, id);
    Debugger().AddBool("no", [] { return false; }, id);
    Debugger().AddInt("int", [] { return -12; }, id);
    Debugger().AddFloat("float", [] { return 0.5f; }, id);
    Debugger().AddString("text", [] { return std::string("hello"); }, id);
    Debugger().AddString("empty", [] { return std::string(); }, id);
    Debugger().AddVector2("v2", [] { return Vector2(0.5f, 2.0f); }, id);
    Debugger().AddVector2("v2b", [] { return Vector2(1.5f, -2.0f); }, id);
    Debugger().AddVector3("v3", [] { return Vector3(0.25f, 0.0f, -3.5f); }, id);
    Debugger().AddCustom<Score>("score", [] { return Score{7}; }, id);
    Frame();
    TapCorner();

    // The empty string still takes up a value cell, which keeps labels and values paired. "0,5"
    // and "X:0.5" show the two number formats side by side under the same locale.
    EXPECT_EQ(Cells(), (std::vector<std::string>{
                           "yes", "True", "no", "False", "int", "-12", "float", "0,5", "text", "hello", "empty", "",
                           "v2", "X:0.5 Y:2", "v2b", "X:1.5 Y:-2", "v3", "X:0.25 Y:0 Z:-3.5", "score", "7 pts"}));
}

TEST_F(GUIDebuggerTest, ValuesAreReadOncePerPassWhileOpenAndNeverWhileClosed) {
    int reads = 0;
    int id = 0;
    // Counting inside the value function makes the shown text a proof as well: the "3" below can
    // come only from the read made in the last pass.
    Debugger().AddInt("reads", [&] { return ++reads; }, id);
    Frame();
    Frame();
    EXPECT_EQ(reads, 0);
    TapCorner();
    Frame();
    Frame();
    // One read for the frame inside TapCorner and one for each of the two frames after it.
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"reads", "3"}));
}

TEST_F(GUIDebuggerTest, RowsAreCellPairsStackedDownwardsInTheSettingsStyle) {
    int id = 0;
    Debugger().AddInt("a", [] { return 1; }, id);
    Debugger().AddInt("b", [] { return 2; }, id);
    Debugger().AddInt("c", [] { return 3; }, id);
    // The three rows share one variable, which now holds 2. In a fresh debugger the ids are 0, 1
    // and 2, so 1 is row "b".
    Debugger().Remove(1);
    Frame();
    TapCorner();

    const auto& s = Debugger().Settings();
    EXPECT_EQ(Debugger().LayoutOptions(), (GUILayoutOptions{GUILayout::Height(s.guiItemHeight), GUILayout::Width(s.guiItemWidth)}));
    std::vector<GuiRecord> cells;
    for (const GuiRecord& r : backend_->LastPass())
        if (r.control == GuiControl::Label && !r.content.image) cells.push_back(r);
    // Rows "a" and "c" are left, drawn as label, value, label, value; hence the labels are at
    // index 0 and 2.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].content.text, "a");
    EXPECT_EQ(cells[2].content.text, "c");
    for (const GuiRecord& cell : cells) {
        EXPECT_EQ(cell.rect.Size(), Vector2(s.guiItemWidth, s.guiItemHeight));
        EXPECT_EQ(cell.style.fontSize, s.guiStyle.fontSize);
        EXPECT_EQ(cell.style.margin, s.guiStyle.margin);
        EXPECT_EQ(cell.style.padding, s.guiStyle.padding);
        EXPECT_EQ(cell.style.border, s.guiStyle.border);
        EXPECT_EQ(cell.style.overflow, s.guiStyle.overflow);
        EXPECT_EQ(cell.style.textColor, GUI::Skin().label.textColor) << "the rest comes from the skin's label";
    }
    EXPECT_EQ(cells[1].rect.y, cells[0].rect.y) << "label and value share a row";
    EXPECT_GT(cells[1].rect.x, cells[0].rect.x);
    // A lower bound and not an exact distance, since margins may add space between the rows.
    EXPECT_GE(cells[2].rect.y, cells[0].rect.y + s.guiItemHeight) << "the next row is below";
    EXPECT_EQ(cells[2].rect.x, cells[0].rect.x);
}

TEST_F(GUIDebuggerTest, AValueFunctionMayChangeTheListWhileItIsDrawn) {
    GUIDebugger& debugger = Debugger();
    int first = 0, second = 0, third = 0, late = 0;
    // The captures have to be references: the ids are written by the AddInt calls, after this
    // lambda has been built, and are read when the row is drawn.
    debugger.AddInt("first", [&] {
        debugger.Remove(first);  // removes its own row
        debugger.Remove(second); // and a row not drawn yet
        debugger.AddInt("late", [] { return 9; }, late);
        return 1;
    }, first);
    debugger.AddInt("second", [] { return 2; }, second);
    debugger.AddInt("third", [&] {
        debugger.Clear();
        return 3;
    }, third);
    Frame();
    TapCorner();
    // A row whose function removes it, or clears the list, is still finished with the value it
    // returned. "second" is gone before its turn and is skipped, and "late" does not show in this
    // pass. A loop holding plain iterators into the list would break here.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"first", "1", "third", "3"}));
    EXPECT_FALSE(debugger.IsOpened());
    EXPECT_EQ(debugger.Count(), 0u);
}

TEST_F(GUIDebuggerTest, AnEmptyValueFunctionIsRefused) {
    LogCapture log;
    // Starts at 5 so that the -1 is seen to be written by the refused call.
    int id = 5;
    Debugger().AddFloat("broken", Tessaro::GetUpdatedValue<float>{}, id);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(Debugger().Count(), 0u);
    // A refused row uses up no id; the next valid one would still get 0.
    EXPECT_EQ(Debugger().LastIndex(), 0);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"GUIDebugger: \"broken\" has no value function; not added"});
    // Opening a list without rows has to work as well; running through without a failure is the
    // whole check.
    Frame();
    TapCorner();
}

TEST_F(GUIDebuggerTest, RowsAddedWhileTheSceneIsBuiltUseTheLoadedSettings) {
    int id = -1;
    Engine::RegisterScene("dev", [&] {
        GameObject::Create("debugger").AddComponent<GUIDebugger>();
        GUIDebugger::Instance().AddInt("early", [] { return 4; }, id); // before its Awake
    });
    Engine::LoadScene("dev");
    // The row was added during scene building and has to survive the component's start-up with its
    // id unchanged.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Debugger().LayoutOptions().size(), 2u);
    Frame();
    TapCorner();
    ASSERT_EQ(Cells(), (std::vector<std::string>{"early", "4"}));
    // The last record of the pass belongs to the list, so its height shows that the row was drawn
    // with the settings' item height.
    EXPECT_EQ(backend_->LastPass().back().rect.height, Debugger().Settings().guiItemHeight);
}

} // namespace
