#pragma once
// The win panel's stars: empty at first, they fill one by one, each with a
// sound and a small swell, up to the stars the win earned.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"

#include <array>

class WinStars final : public Platform::ComponentOf<WinStars> {
public:
    static constexpr const char* kStar = "\xE2\x98\x85"; // a filled star
    static constexpr float kFirstDelay = 0.35f;
    static constexpr float kBetweenStars = 0.35f;

    std::array<Platform::Ref<Platform::Text>, 3> stars;
    Platform::Color filledColor = Platform::Color::White();
    Platform::Color emptyColor = Platform::Color::Gray();

    void Update() override;
    // How many stars show filled now.
    int Filled() const { return filled_; }

    void VisitReferences(Platform::ReferenceVisitor& v) override { v(stars); }

private:
    float clock_ = 0.0f;
    int filled_ = 0;
};
