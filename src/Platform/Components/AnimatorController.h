#pragma once
// The states an animator can be in, each playing one clip, and the list of clips
// they use. Authored once and shared by every animator that uses it.
#include "Platform/Components/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> motion; // may be empty: a state that plays nothing
    float speed = 1.0f;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Adds a state playing `clip` (also added to the clip list once); the first
    // state added is the one an animator enters on its own.
    AnimatorState& AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void AddClip(std::shared_ptr<const AnimationClip> clip);

    // Every clip the controller's states use, in the order they were added.
    const std::vector<std::shared_ptr<const AnimationClip>>& AnimationClips() const { return clips_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const AnimatorState* FindState(int nameHash) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<AnimatorState> states_;
};

using AnimatorControllerHandle = std::shared_ptr<const AnimatorController>;

} // namespace Platform
