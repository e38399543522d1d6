/*
 * Starts animation states by name or integer id and looks up the length of the matching clip. The
 * Safe calls test the reference and do nothing without an animator; the others dereference it
 * directly, so their callers must pass one that is present. The length queries first search the
 * controller's clips, then start the state through PlayAnimationByType, and last read the clip's
 * length. A failed search ends the query before anything is played.
 */
#include "Tessaro/Scene/AnimatorExtensions.h"

namespace Tessaro {

using Platform::AnimationClip;
using Platform::Animator;

namespace {

// Returns the first clip in the controller's order that satisfies the predicate, so with duplicate
// names the earlier one wins. Null entries are skipped before the predicate sees them. The pointer
// is borrowed, and null means no match.
template <class Match>
const AnimationClip* FirstClip(const Animator& animator, Match&& match) {
    // An animator without a controller has no clips.
    if (!animator.runtimeAnimatorController) return nullptr;
    for (const auto& clip : animator.runtimeAnimatorController->AnimationClips())
        if (clip && match(*clip)) return clip.get();
    return nullptr;
}

// State is a template parameter so that names and ids share one switch and each still reaches its
// own Animator overload. The fade time is read only for CrossFade.
template <class State>
void PlayByType(Animator& animator, const State& state, AnimationPlayType playType, float crossFadeTime) {
    switch (playType) {
    case AnimationPlayType::CrossFade: animator.CrossFade(state, crossFadeTime); break;
    case AnimationPlayType::Regular: animator.Play(state); break;
    case AnimationPlayType::DurationOnly: break;
    }
}

} // namespace

void AnimatorExtensions::SafePlay(const AnimatorRef& animator, const std::string& animationName) {
    if (Animator* a = animator.Get()) a->Play(animationName);
}

void AnimatorExtensions::SafePlay(const AnimatorRef& animator, int animationId) {
    if (Animator* a = animator.Get()) a->Play(animationId);
}

void AnimatorExtensions::SafeCrossFade(const AnimatorRef& animator, const std::string& animationName, float fadeTime) {
    if (Animator* a = animator.Get()) a->CrossFade(animationName, fadeTime);
}

void AnimatorExtensions::SafeCrossFade(const AnimatorRef& animator, int animationId, float fadeTime) {
    if (Animator* a = animator.Get()) a->CrossFade(animationId, fadeTime);
}

void AnimatorExtensions::PlayAnimationByType(const AnimatorRef& animator, const std::string& animationName,
                                             AnimationPlayType playType, float crossFadeTime) {
    PlayByType(*animator, animationName, playType, crossFadeTime);
}

void AnimatorExtensions::PlayAnimationByType(const AnimatorRef& animator, int animationId, AnimationPlayType playType,
                                             float crossFadeTime) {
    PlayByType(*animator, animationId, playType, crossFadeTime);
}

// The one string serves as clip name in the search and as state name when playing, so both must
// match. The result is the clip's own length, without regard to the fade: a clip of length 2
// started with a fade of 0.25 still gives 2.
float AnimatorExtensions::Duration(const AnimatorRef& animator, const std::string& animationName,
                                   AnimationPlayType playType, float crossFadeTime) {
    const AnimationClip* clip = FirstClip(*animator, [&](const AnimationClip& c) { return c.Name() == animationName; });
    // Zero also stands for a missing clip, so a caller cannot tell that from a clip of zero
    // length; YieldDuration keeps the two apart.
    if (!clip) return 0.0f;
    PlayAnimationByType(animator, animationName, playType, crossFadeTime);
    return clip->Length();
}

float AnimatorExtensions::Duration(const AnimatorRef& animator, int id, AnimationPlayType playType,
                                   float crossFadeTime) {
    const AnimationClip* clip = FirstClip(*animator, [&](const AnimationClip& c) { return c.GetInstanceID() == id; });
    if (!clip) return 0.0f;
    PlayAnimationByType(animator, id, playType, crossFadeTime);
    return clip->Length();
}

std::optional<Platform::WaitForSeconds> AnimatorExtensions::YieldDuration(const AnimatorRef& animator,
                                                                          const std::string& animationName,
                                                                          AnimationPlayType playType,
                                                                          float crossFadeTime) {
    const AnimationClip* clip = FirstClip(*animator, [&](const AnimationClip& c) { return c.Name() == animationName; });
    // An empty optional means that no clip matched and nothing was started, so the caller has
    // nothing to wait for.
    if (!clip) return std::nullopt;
    PlayAnimationByType(animator, animationName, playType, crossFadeTime);
    return Platform::WaitForSeconds(clip->Length());
}

std::optional<Platform::WaitForSeconds> AnimatorExtensions::YieldDuration(const AnimatorRef& animator, int id,
                                                                          AnimationPlayType playType,
                                                                          float crossFadeTime) {
    const AnimationClip* clip = FirstClip(*animator, [&](const AnimationClip& c) { return c.GetInstanceID() == id; });
    if (!clip) return std::nullopt;
    PlayAnimationByType(animator, id, playType, crossFadeTime);
    return Platform::WaitForSeconds(clip->Length());
}

} // namespace Tessaro
