#pragma once
// The Undo and "+1 tube" buttons follow the game manager's word on whether
// they can be used, and say why not in words: a press that does nothing never
// leaves the player guessing. On the retry panel the tube is offered only when
// it would make a move possible.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <string>
#include <vector>

class BoardToolButtons final : public Platform::ComponentOf<BoardToolButtons> {
public:
    static constexpr const char* kUndoCaption = "Undo";
    static constexpr const char* kTubeCaption = "+1 tube";
    static constexpr const char* kTubeUsedNote = "Added";
    static constexpr const char* kTooFewCoinsNote = "Need coins";
    static std::string RetryOffer(int price);       // "Stuck — add a tube for 50?"
    static std::string RetryTooFewCoins(int price); // the same offer, out of reach

    // The HUD's, the lose panel's and the retry panel's.
    std::vector<Platform::Ref<Platform::Button>> undoButtons;
    Platform::Ref<Platform::Button> tubeButton;
    // Under the tube's caption: its price beside a coin, or why it cannot be had.
    Platform::Ref<Platform::Text> tubeNote;
    Platform::Ref<Platform::Image> tubeCoin;
    Platform::Ref<Platform::Button> retryTubeButton;
    Platform::Ref<Platform::Text> retryTubeCaption;
    // Button faces while they can be used (one per undo button); grey otherwise.
    std::vector<Platform::Color> undoColors;
    Platform::Color tubeColor = Platform::Color::White();
    Platform::Color offerColor = Platform::Color::White();
    static constexpr Platform::Color kUnusableColor{0.36f, 0.38f, 0.44f, 1.0f};

    void Update() override;

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(undoButtons);
        v(tubeButton);
        v(tubeNote);
        v(tubeCoin);
        v(retryTubeButton);
        v(retryTubeCaption);
    }

private:
    // The offer's caption as last written, so a frame that changes nothing builds no string.
    int captionPrice_ = -1;
    bool captionAvailable_ = false;
};
