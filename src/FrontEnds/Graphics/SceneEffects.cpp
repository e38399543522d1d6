/*
 * Draws sparkle bursts and coin fountains straight onto the 2D canvas. Both drawing functions keep
 * no state: each particle's place, size and fade follow from its index and the effect's age, so
 * one age gives one picture. BurstEffects holds what must last between frames, the ages and the
 * colours, and projects each shown burst from the world to screen pixels before calling DrawBurst.
 */
#include "FrontEnds/Graphics/SceneEffects.h"

#include "Platform/Components/Camera.h"
#include "Platform/Components/SparkleEffect.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Engine.h"

#include <cmath>

namespace Platform {

namespace {

constexpr int kBurstParticles = 12;
constexpr int kFountainCoins = 9;
constexpr float kFountainCycle = 0.9f;

// A fixed scatter per particle, so every burst looks a little different by angle.
float Scatter(int i) { return std::fmod(std::sin(static_cast<float>(i) * 12.9898f) * 43758.547f, 1.0f) * 0.5f + 0.5f; }

Color Brighter(Color c, float towardsWhite) { return Color::Lerp(c, Color::White(), towardsWhite); }

} // namespace

void DrawBurst(Canvas2D& canvas, Vector2 centre, float size, Color color, float age) {
    const float t = age / kBurstSeconds;
    if (t < 0.0f || t >= 1.0f) return;
    const float spread = 1.0f - (1.0f - t) * (1.0f - t); // eases out
    // The white flash is gone after 1/2.8 of the burst, about a quarter of a second.
    const float flash = std::fmax(0.0f, 1.0f - t * 2.8f);
    canvas.Sparkle(centre, size * (0.9f + 1.6f * t), Color(1.0f, 1.0f, 1.0f, flash));
    const Color tint = Brighter(color, 0.35f);
    for (int i = 0; i < kBurstParticles; ++i) {
        // Twelve particles get 30 degrees each, and Scatter, which stays between 0 and 1, moves
        // each up to 18 degrees into its own slot, so neighbours never swap places.
        float angle = (static_cast<float>(i) + Scatter(i) * 0.6f) * 2.0f * Mathf::PI / kBurstParticles;
        float reach = size * (0.4f + (1.1f + Scatter(i + 40)) * spread);
        Vector2 p = centre + Vector2(std::cos(angle), std::sin(angle)) * reach;
        p.y -= size * 0.5f * t * t; // a little gravity
        float radius = size * (0.22f + 0.18f * Scatter(i + 80)) * (1.0f - t * 0.7f);
        canvas.Sparkle(p, radius, Color(tint.r, tint.g, tint.b, 1.0f - t * t));
    }
}

void DrawCoinFountain(Canvas2D& canvas, const Corners& c, Color color, float age) {
    Vector2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = across.Magnitude(), h = up.Magnitude();
    if (w < 1.0f || h < 1.0f) return;
    const Vector2 ex = across / w, ey = up / h;
    const Vector2 origin = c[0] + across * 0.5f + up * 0.35f;
    const float radius = std::fmin(w, h) * 0.13f;
    if (age < 0.18f) canvas.Sparkle(origin, radius * 5.0f, Color(1.0f, 0.9f, 0.5f, 1.0f - age / 0.18f));
    for (int k = 0; k < kFountainCoins; ++k) {
        float phase = std::fmod(age / kFountainCycle + static_cast<float>(k) / kFountainCoins, 1.0f);
        // Coin 3 at age 0.1 has phase 0.44, as if launched 0.4 seconds ago, before the fountain
        // began; it is skipped until its phase wraps to 0 at age 0.6.
        if (age < phase * kFountainCycle) continue; // the fountain starts empty
        float side = (Scatter(k) - 0.5f) * w * 0.9f;
        // The rise peaks at phase 0.83 with about 0.31 of the height, so coins stay inside the
        // image and fade out near the top.
        Vector2 p = origin + ex * (side * phase) + ey * (h * (0.75f * phase - 0.45f * phase * phase));
        float spin = std::fabs(std::cos(age * 7.0f + static_cast<float>(k)));
        float rx = radius * (0.25f + 0.75f * spin), ry = radius;
        Color coin(color.r, color.g, color.b, color.a * std::sin(Mathf::PI * phase));
        canvas.Coin({p - ex * rx - ey * ry, p - ex * rx + ey * ry, p + ex * rx + ey * ry, p + ex * rx - ey * ry}, coin);
    }
}

void BurstEffects::Draw(Canvas2D& canvas, float now) {
    Ref<Camera> camera = Camera::Main();
    Engine::FindObjectsOfType(effects_, true);
    for (const Ref<SparkleEffect>& effect : effects_) {
        GameObject& burst = effect->GetGameObject();
        Ref<GameObject> key(burst);
        if (!burst.ActiveInHierarchy()) {
            // The colour is noted on each frame while the burst is still hidden, so the last one
            // seen is at hand once it shows.
            if (const Renderer* tint = effect->tintFrom.Get(); tint && tint->SharedMaterial())
                colors_[key] = tint->SharedMaterial()->GetColor();
            continue;
        }
        Ref<Renderer> ref = burst.GetComponent<Renderer>();
        // Asked before the camera test, so the clock hears of every shown burst even in a frame
        // that cannot draw it.
        float age = clock_.Age(std::hash<Ref<GameObject>>()(key), now);
        if (!camera || age >= kBurstSeconds) continue;
        Vector3 position = burst.GetTransform().Position();
        Vector3 screen = camera->WorldToScreenPoint(position);
        if (screen.z <= camera->nearClipPlane) continue;
        // The effect's mesh is a fraction of what set it off; the sparkle spreads to about that size.
        float worldSize = ref && ref->mesh ? ref->mesh->size.x * burst.GetTransform().LossyScale().x * 3.0f : 1.0f;
        // A second point, worldSize to the camera's right, is projected too; its pixel distance
        // from the centre is the size on screen.
        Vector3 edge = camera->WorldToScreenPoint(position + camera->GetTransform().Right() * worldSize);
        float size = Vector2(edge.x - screen.x, edge.y - screen.y).Magnitude();
        auto known = colors_.find(key);
        Color color = known != colors_.end() ? known->second
                                              : (ref && ref->SharedMaterial() ? ref->SharedMaterial()->GetColor() : Color::White());
        DrawBurst(canvas, {screen.x, screen.y}, size, color, age);
    }
    clock_.EndFrame();
    if (++framesSincePrune_ >= 120) {
        framesSincePrune_ = 0;
        // Drops the colours of objects that no longer exist, or the map would grow with every
        // burst.
        std::erase_if(colors_, [](const auto& entry) { return !entry.first; });
    }
}

} // namespace Platform
