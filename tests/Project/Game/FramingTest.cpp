// The board as players see it on their screens: every shipped level, played in
// the real game and resized to each screen shape we support, keeps every
// container (full, with its top run lifted) on screen and clear of the HUD;
// and the HUD keeps its chips and buttons apart.
#include "GameFixture.h"

#include "Project/Levels/LevelFile.h"

#include "Platform/Core/Application.h"
#include "Platform/Input/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UI.h"

#include <algorithm>
#include <cmath>

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
};

const ScreenCase kScreens[] = {
    {"9:21 phone", 1080, 2520},  {"9:20 window", 432, 960},     {"9:16 phone", 1080, 1920},
    {"3:4 tablet", 1536, 2048},  {"landscape window", 1600, 900}, {"small 9:16 window", 540, 960},
};

// Screen rectangles of what the HUD shows on its own canvas (not the input
// panel under everything, nor the result panels, which cover the board on purpose).
std::vector<std::pair<std::string, Rect>> HudPieces() {
    std::vector<std::pair<std::string, Rect>> pieces;
    for (const UIDrawItem& item : UI::CollectDrawList()) {
        const GameObject& object = item.graphic->GetGameObject();
        const Canvas* canvas = item.canvas.Get();
        if (!canvas || canvas->GetGameObject().Name() != "HUD") continue;
        Ref<Transform> parent = object.GetTransform().Parent();
        if (!parent || &parent->GetGameObject() != &canvas->GetGameObject()) continue;
        if (object.Name() == "InputPanel") continue;
        pieces.emplace_back(object.Name(), item.bounds);
    }
    return pieces;
}

class Framing : public GameFixture {
protected:
    // Screen pixels of every point a container may take: the rim of its base and
    // the rim of its lifted top ball, full or not.
    std::vector<Vector2> Outline(const Container& container) {
        const GameConfig& config = session_.Content().config;
        const Camera& camera = *Gm().cam;
        const float base = config.containerWidth * 1.15f * 0.5f;
        const Vector3 top = container.positions.back()->Position() + Vector3(0, 1 + config.ballRadius, 0);
        const Vector3 bottom = container.GetTransform().Position();
        std::vector<Vector2> points;
        for (int k = 0; k < 8; ++k) {
            const float angle = static_cast<float>(k) * 3.14159265f / 4;
            const Vector3 around(base * std::cos(angle), 0, base * std::sin(angle));
            for (Vector3 p : {bottom + around, top + around}) {
                const Vector3 s = camera.WorldToScreenPoint(p);
                EXPECT_GT(s.z, 0) << container.Name() << " is behind the camera";
                points.emplace_back(s.x, s.y);
            }
        }
        return points;
    }

    // Every container on screen and clear of the HUD; returns the narrowest
    // container's width on screen.
    float CheckBoardFramed(const ScreenCase& screen) {
        const auto hud = HudPieces();
        EXPECT_FALSE(hud.empty());
        float narrowest = 1e9f;
        for (const auto& container : Gm().containers) {
            float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
            for (Vector2 p : Outline(*container)) {
                EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(screen.width) && p.y >= 0 &&
                            p.y <= static_cast<float>(screen.height))
                    << container->Name() << " reaches (" << p.x << ", " << p.y << ")";
                left = std::min(left, p.x), right = std::max(right, p.x);
                bottom = std::min(bottom, p.y), top = std::max(top, p.y);
            }
            const Rect box(left, bottom, right - left, top - bottom);
            for (const auto& [name, rect] : hud) EXPECT_FALSE(box.Overlaps(rect)) << container->Name() << " under " << name;
            narrowest = std::min(narrowest, right - left);
        }
        return narrowest;
    }
};

TEST_F(Framing, EveryShippedBoardIsOnScreenAndClearOfTheHudOnEveryScreenShape) {
    const auto files = Levels::ListLevelFiles(Platform::Application::AssetsPath() / "levels");
    ASSERT_TRUE(files) << files.Error();
    ASSERT_GE(files->size(), 20u);
    for (const auto& file : *files) {
        SCOPED_TRACE(file.filename().string());
        StartOn(file);
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            // A resize between frames, as a window or a turned phone makes it.
            Screen::SetSize(screen.width, screen.height);
            Frames(1);
            CheckBoardFramed(screen);
            if (HasFailure()) return;
        }
        session_.Stop();
        Preferences::UseMemory();
    }
}

TEST_F(Framing, TheBoughtTubeJoinsTheFramingAndEveryContainerStaysAtLeastATwelfthWideAt9To21) {
    const auto files = Levels::ListLevelFiles(Platform::Application::AssetsPath() / "levels");
    ASSERT_TRUE(files) << files.Error();
    for (const auto& file : *files) {
        SCOPED_TRACE(file.filename().string());
        StartOn(file);
        Frames(1);
        Gm().AddExtraTube();
        ASSERT_EQ(State()["extraTube"], "used");
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            Screen::SetSize(screen.width, screen.height);
            Frames(1);
            const float narrowest = CheckBoardFramed(screen);
            if (screen.width * 21 == screen.height * 9) {
                EXPECT_GE(narrowest, static_cast<float>(screen.width) / 12.0f);
            }
            if (HasFailure()) return;
        }
        session_.Stop();
        Preferences::UseMemory();
    }
}

TEST_F(Framing, TheHudKeepsItsChipsAndButtonsApartOnEveryScreenShape) {
    Start({R"({"name": "one", "containers": [{"name": "A", "position": [0, 0, 0], "startTypes": ["Red"]}]})"});
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Screen::SetSize(screen.width, screen.height);
        Frames(1);
        const auto hud = HudPieces();
        for (const char* expected : {"LevelChip", "MovesChip", "CoinChip", "sound", "vibration", "hint", "undo", "add-tube"})
            EXPECT_TRUE(std::any_of(hud.begin(), hud.end(), [&](const auto& piece) { return piece.first == expected; })) << expected;
        for (size_t i = 0; i < hud.size(); ++i) {
            const Rect& r = hud[i].second;
            EXPECT_TRUE(r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= static_cast<float>(screen.width) &&
                        r.YMax() <= static_cast<float>(screen.height))
                << hud[i].first << " leaves the screen";
            for (size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(r.Overlaps(hud[j].second)) << hud[i].first << " overlaps " << hud[j].first;
        }
    }
}

} // namespace
