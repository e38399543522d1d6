/*
 * Update runs each frame and pushes the game manager's answers about undo and the extra tube into
 * buttons, notes and colours. Nothing flows back from here to the manager. SetUsable sets a
 * button's state and face together, and PlaceNote moves the tube's note only when its place
 * differs. The one thing remembered between frames is what the retry caption was last written for.
 */
#include "Project/Game/BoardToolButtons.h"

#include "Project/Scripts/Managers/GM.h"

#include "Platform/Scene/Engine.h"
#include "Platform/UI/RectTransform.h"

using namespace Platform;

std::string BoardToolButtons::RetryOffer(int price) {
    // The escaped bytes are a UTF-8 dash. The space after them must stay: a hex escape runs on
    // through hex digits and would swallow the "a" of "add".
    return "Stuck \xE2\x80\x94 add a tube for " + std::to_string(price) + "?";
}

std::string BoardToolButtons::RetryTooFewCoins(int price) {
    return "A tube would help: " + std::to_string(price) + " coins";
}

namespace {

void SetUsable(Button& button, bool usable, Color color) {
    button.interactable = usable;
    if (Ref<Image> face = button.GetComponent<Image>()) face->SetColor(usable ? color : BoardToolButtons::kUnusableColor);
}

// Each setter lays the element out again, so a place that has not changed is not set again.
void PlaceNote(RectTransform& rect, Vector2 position, Vector2 size) {
    const Vector2 at = rect.AnchoredPosition();
    const Vector2 was = rect.SizeDelta();
    if (at.x != position.x || at.y != position.y) rect.SetAnchoredPosition(position);
    if (was.x != size.x || was.y != size.y) rect.SetSizeDelta(size);
}

} // namespace

void BoardToolButtons::Update() {
    const Ref<GM> found = Engine::FindObjectOfType<GM>();
    const GM* gm = found.Get();
    // Without a manager in the scene every element keeps its last look.
    if (!gm) return;
    const bool canUndo = gm->CanUndo();
    // undoColors may be shorter than undoButtons; a button without an entry gets white.
    for (size_t i = 0; i < undoButtons.size(); ++i)
        if (Button* button = undoButtons[i].Get())
            SetUsable(*button, canUndo, i < undoColors.size() ? undoColors[i] : Color::White());

    const GM::ExtraTubeState tube = gm->ExtraTubeStatus();
    const bool available = tube == GM::ExtraTubeState::Available;
    if (Button* button = tubeButton.Get()) SetUsable(*button, available, tubeColor);
    if (Text* note = tubeNote.Get()) {
        // The price is the text for Available; each other state replaces it below.
        std::string text = std::to_string(gm->extraTubePrice);
        if (tube == GM::ExtraTubeState::TooFewCoins) text = kTooFewCoinsNote;
        if (tube == GM::ExtraTubeState::Used) text = kTubeUsedNote;
        if (tube == GM::ExtraTubeState::Unavailable) text = "";
        note->SetText(text);
        // The price stands beside its coin; a reason takes the whole width.
        if (Ref<RectTransform> rect = note->GetComponent<RectTransform>()) {
            PlaceNote(*rect, {available ? 26.0f : 0.0f, 36.0f}, {available ? 80.0f : 210.0f, 44.0f});
            note->alignment = available ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
            note->fontSize = 36;
        }
    }
    if (Image* coin = tubeCoin.Get()) coin->GetGameObject().SetActive(available);

    if (Button* offer = retryTubeButton.Get()) {
        // Only a round that is over can be stuck; the board is not read otherwise.
        const bool offered = gm->IsRoundOver() && gm->ExtraTubeWouldFreePlay();
        if (offer->GetGameObject().ActiveSelf() != offered) offer->GetGameObject().SetActive(offered);
        // Shown and usable are separate questions: an offer can be visible yet grey, with the
        // caption naming the coins.
        SetUsable(*offer, available, offerColor);
        Text* caption = retryTubeCaption.Get();
        // captionPrice_ starts at -1, so any price from 0 up gets written the first time. Later a
        // price of 50 that stays 50 still rewrites the caption when availability flips, since the
        // wording differs.
        if (caption && (gm->extraTubePrice != captionPrice_ || available != captionAvailable_)) {
            caption->SetText(available ? RetryOffer(gm->extraTubePrice) : RetryTooFewCoins(gm->extraTubePrice));
            captionPrice_ = gm->extraTubePrice;
            captionAvailable_ = available;
        }
    }
}
