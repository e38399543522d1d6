#pragma once

namespace Tessaro {

// How the animator helpers start a state: not at all (only ask for its length),
// at once, or with a cross-fade.
enum class AnimationPlayType { DurationOnly = 0, Regular = 1, CrossFade = 2 };

} // namespace Tessaro
