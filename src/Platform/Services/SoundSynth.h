#pragma once
// Renders sound recipes into clips. Rendering is deterministic: the same
// recipe and rate give the same samples every time, on every run.
#include "Platform/Services/AudioClip.h"
#include "Platform/Services/SoundRecipe.h"

#include <string>

namespace Platform {

// Limits that keep a recipe's clip short and its numbers meaningful.
inline constexpr int kMinSynthRate = 8000;
inline constexpr int kMaxSynthRate = 192000;
inline constexpr float kMaxSoundSeconds = 10.0f;

// Empty when the recipe can be rendered at sampleRate, else what is wrong
// with it (for example "layer 2: duration must be above 0").
std::string CheckRecipe(const SoundRecipe& recipe, int sampleRate);

// Throws std::invalid_argument with CheckRecipe's message for a bad recipe.
// The result peaks at no more than 0.95: a recipe that sums louder is scaled down.
AudioClip Synthesize(const SoundRecipe& recipe, int sampleRate);

} // namespace Platform
