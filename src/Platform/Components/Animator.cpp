/*
 * Keeps a playback position in seconds for the current state and, during a cross-fade, for the
 * target too. Play and CrossFade set these up, Advance moves them and ends the fade, and Info
 * converts them to normalized figures on request. The state pointers belong to playingController_,
 * so CrossFade and Advance compare it with runtimeAnimatorController before building on them.
 */
#include "Platform/Components/Animator.h"

#include "Platform/Core/Time.h"

#include <cstdint>
#include <cstring>

namespace Platform {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so hashes can be stored with scene data.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, bytes above 127 would sign-extend where char is signed and hash
        // differently there.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    int32_t out;
    // Copies the bits unchanged, so hashes from 2^31 up become negative ids.
    std::memcpy(&out, &h, sizeof out);
    return out;
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == Animator::StringToHash(name); }

float Animator::StateLength(const AnimatorState& s) { return s.motion ? s.motion->Length() : 0.0f; }

AnimatorStateInfo Animator::Info(const Playing& p) {
    AnimatorStateInfo info;
    if (!p.state) return info;
    const float clipLength = StateLength(*p.state);
    info.nameHash = p.state->nameHash;
    info.speed = p.state->speed;
    // Not wrapped: 3 s into a 2 s clip gives 1.5.
    info.normalizedTime = clipLength > 0.0f ? p.seconds / clipLength : 0.0f;
    const float pace = p.state->speed < 0.0f ? -p.state->speed : p.state->speed;
    // A 4 s clip at speed -2 lasts 2 s; at speed 0 the plain clip length avoids a division by
    // zero.
    info.length = pace > 0.0f ? clipLength / pace : clipLength;
    return info;
}

bool Animator::HasState(int stateNameHash) const {
    return runtimeAnimatorController && runtimeAnimatorController->FindState(stateNameHash) != nullptr;
}

bool Animator::Play(int stateNameHash, float normalizedTime) {
    const AnimatorState* state = runtimeAnimatorController ? runtimeAnimatorController->FindState(stateNameHash) : nullptr;
    if (!state) return false;
    playingController_ = runtimeAnimatorController;
    current_ = {state, normalizedTime * StateLength(*state)};
    next_ = {};
    transitionSeconds_ = transitionElapsed_ = 0.0f;
    return true;
}

bool Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration) {
    const AnimatorState* state = runtimeAnimatorController ? runtimeAnimatorController->FindState(stateNameHash) : nullptr;
    if (!state) return false;
    const float seconds = normalizedTransitionDuration * StateLength(*state);
    // With nothing valid to fade from, or a fade time that is zero, negative or NaN, this becomes
    // a jump.
    if (!current_.state || playingController_ != runtimeAnimatorController || !(seconds > 0.0f)) return Play(stateNameHash);
    // A fade already running is replaced: the current state plays on and the new target starts at
    // 0.
    next_ = {state, 0.0f};
    transitionSeconds_ = seconds;
    transitionElapsed_ = 0.0f;
    return true;
}

float Animator::TransitionProgress() const {
    if (!next_.state || transitionSeconds_ <= 0.0f) return 0.0f;
    const float t = transitionElapsed_ / transitionSeconds_;
    return t < 1.0f ? t : 1.0f;
}

void Animator::Advance(float seconds) {
    if (playingController_ != runtimeAnimatorController) {
        // A new controller: what played belongs to the old one.
        playingController_ = runtimeAnimatorController;
        current_ = next_ = {};
    }
    if (!current_.state) {
        if (!runtimeAnimatorController || runtimeAnimatorController->States().empty()) return;
        current_ = {&runtimeAnimatorController->States().front(), 0.0f};
    }
    const float dt = seconds * speed;
    current_.seconds += dt * current_.state->speed;
    if (next_.state) {
        next_.seconds += dt * next_.state->speed;
        transitionElapsed_ += dt < 0.0f ? -dt : dt; // a fade ends also when playing backwards
        if (transitionElapsed_ >= transitionSeconds_) {
            // The target keeps the seconds it gathered while fading, so its motion continues
            // without a restart.
            current_ = next_;
            next_ = {};
            transitionSeconds_ = transitionElapsed_ = 0.0f;
        }
    }
}

void Animator::Update() { Advance(Time::DeltaTime()); }

} // namespace Platform
