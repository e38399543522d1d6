#pragma once
// An animation clip as the animator sees it: a name, a length and whether it
// loops. Clips are engine objects (they have an instance id) shared by the
// controllers that use them.
#include "Platform/Scene/Object.h"

#include <string>

namespace Platform {

class AnimationClip final : public Object {
public:
    AnimationClip(std::string name, float length, bool loop = false)
        : name_(std::move(name)), length_(length < 0.0f ? 0.0f : length), loop_(loop) {}

    const std::string& Name() const { return name_; }
    float Length() const { return length_; } // seconds
    bool IsLooping() const { return loop_; }

private:
    std::string name_;
    float length_;
    bool loop_;
};

} // namespace Platform
