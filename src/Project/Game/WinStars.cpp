/*
 * After a win, runs a clock across frames and fills each earned star once its moment has passed.
 */
#include "Project/Game/WinStars.h"

#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/SoundNumbers.h"

#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tween.h"

using namespace Platform;

void WinStars::Update() {
    // Runs only while the win panel is shown.
    const Ref<GM> gm = Engine::FindObjectOfType<GM>();
    if (!gm || !gm->HasWon()) return;
    // A clock still at zero marks the first frame of the win, before any star is filled.
    if (clock_ == 0.0f)
        for (auto& s : stars)
            if (Text* star = s.Get()) star->SetColor(emptyColor);
    clock_ += Time::DeltaTime();
    const int earned = std::min(gm->StarsEarned(), static_cast<int>(stars.size()));
    // Stars fall due at 0.35, 0.70 and 1.05 seconds; one long frame can fill several.
    while (filled_ < earned && clock_ >= kFirstDelay + static_cast<float>(filled_) * kBetweenStars) {
        if (Text* star = stars[static_cast<size_t>(filled_)].Get()) {
            star->SetColor(filledColor);
            Transform& t = star->GetTransform();
            t.SetLocalScale(Vector3::One() * 1.35f);
            Tweens::Scale(t, 1.0f, 0.25f).SetEase(Ease::OutBack);
        }
        // Counts an empty reference too, otherwise the loop would never end.
        ++filled_;
        gm->PlaySound(GameSound::Star);
    }
}
