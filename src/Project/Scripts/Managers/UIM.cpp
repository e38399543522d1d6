#include "Project/Scripts/Managers/UIM.h"

#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/StoredProgress.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include "Platform/Services/Preferences.h"
#include "Platform/Tween/Tween.h"

#include <string>

using namespace Platform;
using Tessaro::TransformExtensions;

namespace {
// From this many moves left the label warns that the budget is nearly spent.
constexpr int kFewMovesLeft = 3;
const Color kFewMovesColor(1.0f, 0.72f, 0.18f, 1.0f);

std::string LevelCaption() { return "Level " + std::to_string(StoredProgress::LevelNumber()); }
} // namespace

void UIM::Start() {
    if (levelTexts.size() > 0 && levelTexts[0]) levelTexts[0]->SetText(LevelCaption());
    if (levelTexts.size() > 1 && levelTexts[1]) levelTexts[1]->SetText(LevelCaption());
    GM& gm = GM::Instance();
    if (moneyText) moneyText->SetText(std::to_string(gm.money));
    if (winAmountText) winAmountText->SetText(std::to_string(gm.winAmount));
    UpdateMoveCount();
    if (!Preferences::HasKey("Tutorial") && !tutorials.empty()) TransformExtensions::Show(tutorials[0]);
}

void UIM::UpdateMoveCount() {
    Text* label = moveCountText.Get();
    if (!label) return;
    Ref<Transform> target = label->GetTransform();
    Tweens::Scale(label->GetTransform(), 1.4f, 0.2f).OnComplete([target] {
        if (Transform* t = target.Get()) Tweens::Scale(*t, 1.0f, 0.2f).SetEase(Ease::InSine);
    });
    GM& gm = GM::Instance();
    const int moves = gm.level ? gm.level->moveCount : 0;
    label->SetText(std::to_string(moves));
    // The warning never replaces the red of a lost level; it gives way to white
    // once moves are bought back above the threshold.
    const bool lost = losePanel && losePanel->ActiveSelf();
    if (moves <= kFewMovesLeft && !lost) label->SetColor(kFewMovesColor);
    else if (moves > kFewMovesLeft && label->GetColor() == kFewMovesColor) label->SetColor(Color::White());
}

void UIM::TriggerTap(int value) {
    if (Preferences::HasKey("Tutorial")) return;
    if (value == 1) {
        if (tutorials.size() > 1) TransformExtensions::Hide(tutorials[1]);
        Preferences::SetInt("Tutorial", 1);
    } else if (value == 0) {
        if (tutorials.size() > 0) TransformExtensions::Hide(tutorials[0]);
        if (tutorials.size() > 1) TransformExtensions::Show(tutorials[1]);
    }
}
