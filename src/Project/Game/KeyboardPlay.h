#pragma once
// Plays the game from a keyboard, in the window and in the browser alike: the
// containers' keys (as the terminal deals them) tap the containers, a letter
// presses the button it is shown on, and Escape backs out: it closes a result
// panel the way its first button does, puts a lifted run back, and otherwise
// asks before it quits (pressed twice). The first key press shows the letters
// on the buttons and the keys under the tubes. Taps go through the game's own
// tap, so every rule and every feedback is the same as for a finger.
#include "Project/Game/ButtonKeys.h"
#include "Project/Game/ContainerKeys.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"

#include <string>
#include <vector>

class KeyboardPlay final : public Platform::ComponentOf<KeyboardPlay> {
public:
    // The HUD canvas, where the keys are shown.
    Platform::Ref<Platform::Canvas> canvas;

    static constexpr const char* kQuitQuestion = "Press Escape again to quit";
    static constexpr float kQuitSeconds = 3.0f;

    void Update() override;

    bool KeysShown() const { return shown_; }
    // The key that taps a container of the board view (empty when none).
    std::string KeyOf(uint64_t id) const { return keys_.KeyOf(id); }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(canvas);
        v(tubeLabels_);
    }

private:
    // No container of the board is new since the keys were last dealt.
    bool EveryContainerHasItsKey() const;
    void TapContainer(uint64_t id);
    void PressButton(char key);
    void BackOut();
    // Asks "Press Escape again to quit"; asked a moment ago, quits.
    void AskOrQuit();
    void ShowKeys();

    ContainerKeys keys_;
    std::string typed_;
    bool shown_ = false;
    float quitAskedAt_ = -1e9f;
    std::vector<Platform::Ref<Platform::Text>> tubeLabels_;
};
