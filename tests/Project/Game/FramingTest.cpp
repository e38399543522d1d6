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
#include <iostream>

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
        const Vector3 bottom = container.GetTransform().Position();
        const Vector3 top = bottom + Vector3(0, container.liftedTopHeight + config.ballRadius, 0);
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

// --- what a finger and an eye get on real phones ----------------------------------

namespace {

// Phones by their CSS size; the screen has three device pixels to each.
struct Phone {
    const char* name;
    int cssWidth, cssHeight;
};
const Phone kPhones[] = {{"360 x 800", 360, 800}, {"390 x 844", 390, 844}, {"375 x 667", 375, 667}, {"9:21", 360, 840}};
constexpr float kPixelRatio = 3.0f;

// A finger needs 44 CSS pixels; 48 where the board is narrow enough to give them.
constexpr float kSmallestTarget = 44.0f;
constexpr float kComfortableTarget = 48.0f;
constexpr float kSmallestBall = 24.0f;
// Of the free band between the HUD bars, a board of one or two rows fills at
// least this share of the height, unless its width already fills the room.
constexpr float kBoardHeightShare = 0.45f;

// How many rows of containers a level stands in, one behind the other.
int RowsOf(const Levels::LevelData& level) {
    std::vector<float> rows;
    for (const auto& c : level.containers)
        if (std::none_of(rows.begin(), rows.end(), [&](float z) { return std::abs(z - c.position[2]) < 0.01f; })) rows.push_back(c.position[2]);
    return static_cast<int>(rows.size());
}

// Columns across the widest row.
int ColumnsAcross(const Levels::LevelData& level) {
    int widest = 0;
    for (const auto& a : level.containers) {
        int across = 0;
        for (const auto& b : level.containers) across += std::abs(a.position[2] - b.position[2]) < 0.01f ? 1 : 0;
        widest = std::max(widest, across);
    }
    return widest;
}

} // namespace

TEST_F(Framing, OnEveryPhoneEveryShippedLevelGivesFingersAndEyesEnough) {
    const auto files = Levels::ListLevelFiles(Platform::Application::AssetsPath() / "levels");
    ASSERT_TRUE(files) << files.Error();
    float smallestTarget = 1e9f, smallestBall = 1e9f, lowestShare = 1e9f;
    for (const auto& file : *files) {
        SCOPED_TRACE(file.filename().string());
        const auto level = Levels::LoadLevelFile(file);
        ASSERT_TRUE(level) << level.Error();
        StartOn(file);
        for (const Phone& phone : kPhones) {
            SCOPED_TRACE(phone.name);
            const float width = static_cast<float>(phone.cssWidth) * kPixelRatio, height = static_cast<float>(phone.cssHeight) * kPixelRatio;
            Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
            Frames(1);
            const Camera& camera = *Gm().cam;
            const Vector3 right = camera.GetTransform().Right();
            auto css = [&](Vector3 a, Vector3 b) {
                const Vector3 p = camera.WorldToScreenPoint(a), q = camera.WorldToScreenPoint(b);
                return std::hypot(p.x - q.x, p.y - q.y) / kPixelRatio;
            };
            float narrowest = 1e9f, boardBottom = 1e9f, boardTop = -1e9f, boardLeft = 1e9f, boardRight = -1e9f;
            for (const auto& container : Gm().containers) {
                const auto box = container->GetComponent<BoxCollider>();
                ASSERT_TRUE(box);
                const Vector3 centre = container->GetTransform().TransformPoint(box->center);
                narrowest = std::min(narrowest, css(centre - right * (box->size.x / 2), centre + right * (box->size.x / 2)));
                for (const auto& ball : container->balls) {
                    const Vector3 at = ball->GetTransform().Position();
                    const float across = css(at - right * Config().ballRadius, at + right * Config().ballRadius);
                    smallestBall = std::min(smallestBall, across);
                    EXPECT_GE(across, kSmallestBall) << container->Name();
                }
                for (Vector2 p : Outline(*container)) {
                    boardBottom = std::min(boardBottom, p.y), boardTop = std::max(boardTop, p.y);
                    boardLeft = std::min(boardLeft, p.x), boardRight = std::max(boardRight, p.x);
                }
            }
            smallestTarget = std::min(smallestTarget, narrowest);
            EXPECT_GE(narrowest, kSmallestTarget);
            // Five columns or fewer leave room for a comfortable target on every phone.
            if (ColumnsAcross(*level) <= 5) {
                EXPECT_GE(narrowest, kComfortableTarget);
            }
            const Levels::ScreenMargins margins = Levels::HudMargins({width, height});
            const float band = (1 - margins.top - margins.bottom) * height;
            const float room = (1 - margins.left - margins.right) * width;
            if (RowsOf(*level) <= 2) {
                const float share = (boardTop - boardBottom) / band;
                const bool widthBound = boardRight - boardLeft >= 0.97f * room;
                if (!widthBound) lowestShare = std::min(lowestShare, share);
                EXPECT_TRUE(share >= kBoardHeightShare || widthBound)
                    << "the board takes " << share * 100 << " % of the band and " << (boardRight - boardLeft) / room * 100 << " % of the width";
            }
            // Centred in the free band, across and up and down.
            const float bandMiddle = margins.bottom * height + band / 2;
            EXPECT_NEAR((boardTop + boardBottom) / 2, bandMiddle, 0.02f * height);
            EXPECT_NEAR((boardLeft + boardRight) / 2, width / 2, 0.02f * width);
        }
        session_.Stop();
        Preferences::UseMemory();
    }
    std::cout << "narrowest tap target " << smallestTarget << " CSS px, smallest ball " << smallestBall
              << " CSS px, lowest height share of a board not bound by its width " << lowestShare << "\n";
}
