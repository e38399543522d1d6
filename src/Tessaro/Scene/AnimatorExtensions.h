#pragma once
// Shorter and safer animator calls. A state is named by its name or by its id
// (the hash of its name). Cross-fade times are fractions of the target state's
// length, not seconds. The Safe forms do nothing once the animator is gone; the
// others expect a live animator (a destroyed one raises MissingReferenceError).
#include "Platform/Components/Animator.h"
#include "Platform/Sequence/Sequence.h"
#include "Tessaro/Scene/AnimationPlayType.h"

#include <optional>
#include <string>

namespace Tessaro {

class AnimatorExtensions {
public:
    static constexpr float DefaultFadeTime = 0.1f;
    using AnimatorRef = Platform::Ref<Platform::Animator>;

    static void SafePlay(const AnimatorRef& animator, const std::string& animationName);
    static void SafePlay(const AnimatorRef& animator, int animationId);
    static void SafeCrossFade(const AnimatorRef& animator, const std::string& animationName,
                              float fadeTime = DefaultFadeTime);
    static void SafeCrossFade(const AnimatorRef& animator, int animationId, float fadeTime = DefaultFadeTime);

    static void PlayAnimationByType(const AnimatorRef& animator, const std::string& animationName,
                                    AnimationPlayType playType, float crossFadeTime = DefaultFadeTime);
    static void PlayAnimationByType(const AnimatorRef& animator, int animationId, AnimationPlayType playType,
                                    float crossFadeTime = DefaultFadeTime);

    // The length in seconds of the controller's first clip with this name (0 when
    // there is none, and then nothing plays), after starting it as `playType` says.
    static float Duration(const AnimatorRef& animator, const std::string& animationName,
                          AnimationPlayType playType = AnimationPlayType::DurationOnly,
                          float crossFadeTime = DefaultFadeTime);
    // The same for the first clip whose instance id is `id`; the id is also the
    // state id that is played.
    static float Duration(const AnimatorRef& animator, int id, AnimationPlayType playType = AnimationPlayType::DurationOnly,
                          float crossFadeTime = DefaultFadeTime);

    // As Duration, but a wait of the clip's length for a timed sequence, or
    // nothing when no clip matched:
    //     if (auto wait = AnimatorExtensions::YieldDuration(animator, "Jump")) co_await *wait;
    static std::optional<Platform::WaitForSeconds> YieldDuration(
        const AnimatorRef& animator, const std::string& animationName,
        AnimationPlayType playType = AnimationPlayType::DurationOnly, float crossFadeTime = DefaultFadeTime);
    static std::optional<Platform::WaitForSeconds> YieldDuration(
        const AnimatorRef& animator, int id, AnimationPlayType playType = AnimationPlayType::DurationOnly,
        float crossFadeTime = DefaultFadeTime);
};

} // namespace Tessaro
