#pragma once
// The two effects a scene only switches on:
//   - an object with a SparkleEffect plays, once shown, as a short burst of
//     sparkles in its tint (see SparkleEffect);
//   - a HUD image with the coin fountain effect plays a little fountain of
//     coins for as long as it is shown.
#include "Platform/Math/Color.h"
#include "Platform/Components/SparkleEffect.h"
#include "Platform/Scene/GameObject.h"
#include "FrontEnds/Graphics/Canvas2D.h"
#include "FrontEnds/Graphics/EffectClock.h"

#include <unordered_map>
#include <vector>

namespace Platform {

inline constexpr float kBurstSeconds = 0.7f;

class BurstEffects {
public:
    // Draws every burst that is playing, as the main camera sees it.
    void Draw(Canvas2D& canvas, float now);

private:
    EffectClock clock_;
    std::unordered_map<Ref<GameObject>, Color> colors_;
    std::vector<Ref<SparkleEffect>> effects_; // kept from frame to frame for its room
    int framesSincePrune_ = 0;
};

// One frame of a burst: `size` is the popped ball's diameter on screen.
void DrawBurst(Canvas2D& canvas, Vector2 centre, float size, Color color, float age);
// One frame of the coin fountain inside the image's corners.
void DrawCoinFountain(Canvas2D& canvas, const Corners& corners, Color color, float age);

} // namespace Platform
