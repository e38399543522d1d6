// A popped ball's burst takes its colour from the ball it belonged to: the
// reference is made in the ball template and must follow every copy.
#include "GameFixture.h"

#include "Platform/Components/SparkleEffect.h"
#include "Platform/Render/Renderer.h"

TEST_F(GameFixture, EveryBallsBurstTintsFromThatBallsOwnMesh) {
    Start({LevelJson({{"A", -1.1f, 0, "YRB"}, {"B", 1.1f, 0, "GR"}})});
    int seen = 0;
    for (const char* name : {"A", "B"}) {
        for (const Ref<Ball>& ball : C(name).balls) {
            ASSERT_TRUE(ball && ball->ballParticle);
            Ref<SparkleEffect> effect = ball->ballParticle->GetComponent<SparkleEffect>();
            ASSERT_TRUE(effect);
            Ref<MeshRenderer> own = ball->GetGameObject().GetComponentInChildren<MeshRenderer>();
            ASSERT_TRUE(own && effect->tintFrom);
            EXPECT_EQ(effect->tintFrom.Get(), own.Get()) << std::string(Levels::BallColorName(ball->type));
            ++seen;
        }
    }
    EXPECT_EQ(seen, 5);
}
