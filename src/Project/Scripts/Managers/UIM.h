#pragma once
// The heads-up display: level caption, coins, moves, reward, result panels and
// the two-step first-time tutorial. It holds references only; the numbers belong
// to the game manager and the level.
#include "Tessaro/Scene/MonoSingleton.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <vector>

class UIM final : public Tessaro::MonoSingleton<UIM> {
public:
    std::vector<Platform::Ref<Platform::Text>> levelTexts;
    Platform::Ref<Platform::Text> moneyText;
    Platform::Ref<Platform::Text> moveCountText;
    Platform::Ref<Platform::Button> purchaseMoveCountButton;
    Platform::Ref<Platform::Text> winAmountText;
    Platform::Ref<Platform::GameObject> winPanel;
    Platform::Ref<Platform::GameObject> losePanel;
    Platform::Ref<Platform::GameObject> retryPanel;
    Platform::Ref<Platform::GameObject> coinParticle;
    std::vector<Platform::Ref<Platform::GameObject>> tutorials;

    void Start() override;
    // Pulses the move label and shows the current move count.
    void UpdateMoveCount();
    // 0: a container was selected; 1: a move started.
    void TriggerTap(int value);

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(levelTexts);
        v(moneyText);
        v(moveCountText);
        v(purchaseMoveCountButton);
        v(winAmountText);
        v(winPanel);
        v(losePanel);
        v(retryPanel);
        v(coinParticle);
        v(tutorials);
    }
};
