/*
 * Builds up a controller's states and its list of distinct clips, and finds a state again by the
 * hash of its name.
 */
#include "Platform/Components/AnimatorController.h"

#include "Platform/Components/Animator.h"

#include <algorithm>

namespace Platform {

AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    if (clip) AddClip(clip);
    states_.push_back({stateName, Animator::StringToHash(stateName), std::move(clip), speed});
    // The reference points into states_, so adding another state may invalidate it.
    return states_.back();
}

void AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip && std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.push_back(std::move(clip));
}

const AnimatorState* AnimatorController::FindState(int nameHash) const {
    // If two states share a hash, the one added first wins.
    for (const AnimatorState& s : states_)
        if (s.nameHash == nameHash) return &s;
    return nullptr;
}

} // namespace Platform
