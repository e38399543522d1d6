// The symbols on the balls: one distinct shape per colour, shown unless the
// player switched them off, the choice kept in "Symbols" like the other options.
#include "GameFixture.h"

#include "Project/Scripts/Core/Options.h"

#include "Platform/Render/Emblem.h"
#include "Platform/Render/Renderer.h"

#include <set>

using Project::Scripts::Managers::Options;

// Each test starts a level through the fixture, then compares the stored key, the Options switch
// and the global emblem flag, or reads the emblems off the balls' materials.
class Symbols : public GameFixture {
protected:
    // A and B hold one ball of each of six colours, and C stays empty.
    void StartSimple() { Start({LevelJson({{"A", -1.1f, 0, "YRB"}, {"B", 1.1f, 0, "PGO"}, {"C", 3.3f, 0, ""}})}); }
};

TEST_F(Symbols, StoredValueDecidesWhetherTheyShow) {
    struct Case {
        int stored; // -1: no key
        // 7 stands for a stored value other than 0 or 1 and still counts as on.
        bool shown;
    } cases[] = {{-1, true}, {1, true}, {0, false}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::UseMemory();
        if (c.stored >= 0) Preferences::SetInt("Symbols", c.stored);
        // Set to the opposite first, so the check below passes only if starting the game applies
        // the stored choice.
        Platform::Emblems::SetShown(!c.shown);
        StartSimple();
        Options& options = Options::Instance();
        EXPECT_EQ(options.SymbolsOn(), c.shown);
        EXPECT_EQ(Platform::Emblems::Shown(), c.shown);
        // The two objects swap: the first is active while symbols are on, the second while they
        // are off.
        EXPECT_EQ(options.symbols[0]->ActiveSelf(), c.shown);
        EXPECT_EQ(options.symbols[1]->ActiveSelf(), !c.shown);
        EXPECT_EQ(Preferences::HasKey("Symbols"), c.stored >= 0) << "reading writes nothing";
        session_.Stop();
    }
}

TEST_F(Symbols, ButtonFlipsAndStoresAtOnce) {
    StartSimple();
    Options& options = Options::Instance();
    Button("symbols");
    // The fallback -1 is neither 0 nor 1, so a key that was never written fails here.
    EXPECT_EQ(Preferences::GetInt("Symbols", -1), 0);
    EXPECT_FALSE(Platform::Emblems::Shown());
    EXPECT_FALSE(options.symbols[0]->ActiveSelf());
    EXPECT_TRUE(options.symbols[1]->ActiveSelf());
    EXPECT_TRUE(options.SoundsOn()) << "the other switches stay as they were";
    EXPECT_TRUE(options.VibrationsOn());
    Button("symbols");
    EXPECT_EQ(Preferences::GetInt("Symbols", -1), 1);
    EXPECT_TRUE(Platform::Emblems::Shown());
}

TEST_F(Symbols, EveryBallColourHasItsOwnShape) {
    StartSimple();
    std::map<Ball::Type, Platform::Emblem> seen;
    for (auto& container : Gm().containers)
        for (auto& ball : container->balls) {
            auto renderer = ball->GetGameObject().GetComponentInChildren<Platform::MeshRenderer>(true);
            ASSERT_TRUE(renderer);
            Platform::Emblem emblem = renderer->SharedMaterial()->emblem;
            EXPECT_NE(emblem, Platform::Emblem::None);
            // emplace keeps an existing entry, so the first ball of a colour sets the shape the
            // next line compares with.
            seen.emplace(ball->type, emblem);
            EXPECT_EQ(seen[ball->type], emblem) << "balls of one colour share a shape";
        }
    ASSERT_EQ(seen.size(), 6u);
    std::set<Platform::Emblem> shapes;
    // The set drops repeats: two colours sharing a shape would leave 5, not 6.
    for (auto& [type, emblem] : seen) shapes.insert(emblem);
    EXPECT_EQ(shapes.size(), 6u);
}
