#pragma once
// Plays the states of an animator controller: jumps to a state by name or by the
// hash of its name, or cross-fades into it over a fraction of the target state's
// length. The animator advances in its Update on scaled time; it enters the
// controller's first state when it first updates without a state.
#include "Platform/Components/AnimatorController.h"
#include "Platform/Scene/GameObject.h"

#include <string>
#include <string_view>

namespace Platform {

struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0.0f; // 1 per completed pass through the clip
    float length = 0.0f;         // seconds of one pass at the state's speed
    float speed = 1.0f;

    bool IsName(std::string_view name) const;
};

class Animator final : public ComponentOf<Animator> {
public:
    AnimatorControllerHandle runtimeAnimatorController;
    float speed = 1.0f;

    // The id the animator uses for a state name.
    static int StringToHash(std::string_view name);

    // Jumps to the state, starting at `normalizedTime`. False when the controller
    // has no such state; then nothing changes.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f) { return Play(StringToHash(stateName), normalizedTime); }
    bool Play(int stateNameHash, float normalizedTime = 0.0f);
    // Blends into the state over `normalizedTransitionDuration` × the target
    // state's length; the target starts from its beginning.
    bool CrossFade(const std::string& stateName, float normalizedTransitionDuration) {
        return CrossFade(StringToHash(stateName), normalizedTransitionDuration);
    }
    bool CrossFade(int stateNameHash, float normalizedTransitionDuration);

    bool HasState(int stateNameHash) const;
    bool HasCurrentState() const { return current_.state != nullptr; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const { return Info(current_); }
    bool IsInTransition() const { return next_.state != nullptr; }
    AnimatorStateInfo GetNextAnimatorStateInfo() const { return Info(next_); }
    // 0 at the start of a cross-fade, 1 when it ends.
    float TransitionProgress() const;

    void Update() override;
    // Advances by `seconds` of animation time (Update does this with the frame's time).
    void Advance(float seconds);

private:
    struct Playing {
        const AnimatorState* state = nullptr; // points into the controller, kept alive by the handle
        float seconds = 0.0f;
    };
    static AnimatorStateInfo Info(const Playing& p);
    static float StateLength(const AnimatorState& s);

    AnimatorControllerHandle playingController_; // the controller the two states below belong to
    Playing current_;
    Playing next_;
    float transitionSeconds_ = 0.0f;
    float transitionElapsed_ = 0.0f;
};

} // namespace Platform
