/*
 * Fills the heads-up display when a level starts, then decides frame by frame what may share the
 * screen. A result panel silences prompts, captions and the tutorial hand; otherwise Update works
 * a slice of the tutorial's move search and places the hand. Taps arrive through TriggerTap and
 * ExplainRefusal, which move the tutorial on or show a fading caption. The stored "Tutorial" key
 * settles at the start whether the tutorial runs, and first-time prompts wait in a queue that each
 * started move advances.
 */
#include "Project/Scripts/Managers/UIM.h"

#include "Extensions/ExtraExtensions.h"
#include "Project/Scripts/Managers/DailyRecord.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/StoredProgress.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include "Platform/Components/Camera.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Platform;
using Tessaro::TransformExtensions;

namespace {
// From this many moves left the label warns that the budget is nearly spent.
constexpr int kFewMovesLeft = 3;
// UpdateMoveCount also compares the label with this colour to tell that the warning is on.
const Color kFewMovesColor(1.0f, 0.72f, 0.18f, 1.0f);

const Color kHardColor(1.0f, 0.66f, 0.3f, 1.0f);
const Color kVeryHardColor(1.0f, 0.5f, 0.52f, 1.0f);
const Color kRelaxColor(0.5f, 0.92f, 0.66f, 1.0f);
const Color kStreakColor(1.0f, 0.78f, 0.2f, 1.0f);

// The index counts from 0, so index 11 reads "Level 12".
std::string LevelCaption(const GM& gm) {
    if (gm.Playing().kind == Project::PlayChoice::Kind::Daily) return "Daily";
    return "Level " + std::to_string(gm.PlayingLevelIndex() + 1);
}
} // namespace

// The game manager's level, coins, win amount and containers must be ready, as all are read here.
// The order counts: the tutorial flag is settled before a prompt may show, and the prompt before
// the daily banner looks for a free screen.
void UIM::Start() {
    GM& gm = GM::Instance();
    if (levelTexts.size() > 0 && levelTexts[0]) levelTexts[0]->SetText(LevelCaption(gm));
    if (levelTexts.size() > 1 && levelTexts[1]) levelTexts[1]->SetText(LevelCaption(gm));
    ShowPlayCaptions();
    if (moneyText) moneyText->SetText(std::to_string(gm.money));
    if (winAmountText) winAmountText->SetText(std::to_string(gm.winAmount));
    UpdateMoveCount();
    // Taken before the first fade, because each fade overwrites the image's own alpha.
    if (refusalCaptionBack) captionBackAlpha_ = refusalCaptionBack->GetColor().a;
    tutorialActive_ = !Preferences::HasKey("Tutorial");
    if (tutorialActive_ && !tutorials.empty()) TransformExtensions::Show(tutorials[0]);
    if (tutorialActive_) {
        tutorialSearch_.search = std::make_unique<TutorialMoveSearch>(gm);
        // The layout version the search was built on; a different one later means its answer no
        // longer fits the board.
        tutorialSearchLayout_ = gm.BoardLayoutVersion();
        // The first slice runs now, so a short search has its move before the hand is placed
        // below.
        FindTutorialMoveSlice();
    }
    TransformExtensions::SafeHide(tutorialHand);
    PointTutorialHand();
    QueueFirstTimePrompts();
    // The tutorial speaks first; a new kind of container waits for its first move.
    if (!tutorialActive_) ShowNextPrompt();
    AnnounceDaily();
}

void UIM::ShowPlayCaptions() {
    const GM& gm = GM::Instance();
    const Project::PlayChoice& play = gm.Playing();
    if (Text* label = levelLabelText.Get()) {
        if (play.kind == Project::PlayChoice::Kind::Daily) {
            const int streak = DailyRecord::StreakOn(play.day);
            label->SetText("Streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days"));
            label->SetColor(kStreakColor);
        } else {
            Levels::LevelWord word = Levels::LevelWord::None;
            // Looked up by the level being played, so a replayed level shows its own word and not
            // the current level's.
            word = difficultyWords.At(gm.PlayingLevelIndex());
            label->SetText(std::string(Levels::LabelText(word)));
            // Any word other than Relax and VeryHard takes the hard colour.
            label->SetColor(word == Levels::LevelWord::Relax ? kRelaxColor
                            : word == Levels::LevelWord::VeryHard ? kVeryHardColor
                                                                          : kHardColor);
        }
    }
    if (Text* caption = rewardCaption.Get()) {
        // The replay case comes first, whatever the win amount is. A daily puzzle counts as paid
        // when its win amount is 0.
        if (play.kind == Project::PlayChoice::Kind::Replay) caption->SetText("A replay pays no coins");
        else if (play.kind == Project::PlayChoice::Kind::Daily && gm.winAmount == 0) caption->SetText("Today's reward is paid");
        else caption->SetText("Reward");
    }
}

void UIM::AnnounceDaily() {
    GameObject* banner = dailyAnnouncement.Get();
    if (!banner) return;
    banner->SetActive(false);
    const int today = Clock::TodayNumber();
    // Never over a prompt, and not while the daily itself is on the board. The
    // first levels teach the game: the daily puzzle waits until they are won.
    if (tutorialActive_ || shownPrompt_ || GM::Instance().Playing().kind == Project::PlayChoice::Kind::Daily) return;
    // This and the tests above come before the day is marked, so a day on which the banner had to
    // stay hidden is not used up.
    if (StoredProgress::LevelIndex() < Levels::kFirstLabelled) return;
    if (!DailyRecord::AnnouncementDue(today)) return;
    DailyRecord::MarkAnnounced(today);
    banner->SetActive(true);
    // The delayed call runs six seconds later, when the banner may be gone, so it holds a
    // reference it can test and not the raw pointer.
    Ref<GameObject> shown = *banner;
    ExtraExtensions::Delay(*this, [shown] {
        if (GameObject* b = shown.Get()) b->SetActive(false);
    }, kAnnouncementSeconds);
}

bool UIM::PanelShown() const {
    for (const Ref<GameObject>& panel : {winPanel, losePanel, retryPanel})
        if (panel && panel->ActiveSelf()) return true;
    return false;
}

void UIM::Update() {
    // Returning early also pauses the tutorial search; it goes on once no panel is up.
    if (PanelShown()) {
        // A panel has the player's attention: prompts, captions and hands make way.
        for (const Ref<GameObject>& prompt : tutorials) TransformExtensions::SafeHide(prompt);
        TransformExtensions::SafeHide(shownPrompt_);
        if (refusalCaptionBack) TransformExtensions::Hide(*refusalCaptionBack);
        TransformExtensions::SafeHide(tutorialHand);
        return;
    }
    FindTutorialMoveSlice();
    PointTutorialHand();
}

// Runs from Start and from Update, and does nothing once the search has been dropped. A search
// that uses its whole limit of 5,000 boards at 2,000 a frame needs three frames.
void UIM::FindTutorialMoveSlice() {
    TutorialMoveSearch* search = tutorialSearch_.search.get();
    if (!search) return;
    GM& gm = GM::Instance();
    // The tutorial ends with the first move; a tube bought before it changes
    // the board the search was asked about.
    if (!tutorialActive_ || gm.BoardLayoutVersion() != tutorialSearchLayout_) {
        // The search object dies here, so the local pointer must not be used after it. If the
        // tutorial still runs, the rules' first offer for the new board replaces the answer,
        // without a second search.
        tutorialSearch_.search.reset();
        if (tutorialActive_) tutorialMove_ = FirstAllowedMove(gm);
        return;
    }
    const int64_t frame = Time::FrameCount();
    // Start and the first Update can fall in the same frame; this keeps them from working two
    // slices in it.
    if (frame == tutorialSliceFrame_) return;
    tutorialSliceFrame_ = frame;
    if (!search->Advance(kTutorialBoardsPerFrame)) return;
    // The move is read before the reset below destroys the search that holds it.
    tutorialMove_ = search->Move(gm);
    tutorialSearch_.search.reset();
}

void UIM::UpdateMoveCount() {
    Text* label = moveCountText.Get();
    if (!label) return;
    Ref<Transform> target = label->GetTransform();
    // The label grows to 1.4 in 0.2 seconds and shrinks back in another 0.2. The second step
    // starts later, so it looks the transform up again through the reference.
    Tweens::Scale(label->GetTransform(), 1.4f, 0.2f).OnComplete([target] {
        if (Transform* t = target.Get()) Tweens::Scale(*t, 1.0f, 0.2f).SetEase(Ease::InSine);
    });
    GM& gm = GM::Instance();
    // Without a level the count reads 0, which also falls under the warning threshold.
    const int moves = gm.level ? gm.level->moveCount : 0;
    label->SetText(std::to_string(moves));
    // The warning never replaces the red of a lost level; it gives way to white
    // once moves are bought back above the threshold.
    const bool lost = losePanel && losePanel->ActiveSelf();
    if (moves <= kFewMovesLeft && !lost) label->SetColor(kFewMovesColor);
    else if (moves > kFewMovesLeft && label->GetColor() == kFewMovesColor) label->SetColor(Color::White());
}

void UIM::TriggerTap(int value) {
    // A first-time prompt stays until the move that follows it, in any level.
    if (value == 1) ShowNextPrompt();
    if (Preferences::HasKey("Tutorial")) return;
    if (value == 1) {
        if (tutorials.size() > 1) TransformExtensions::Hide(tutorials[1]);
        // Stored with the first move, so later levels start without the tutorial. Clearing the
        // flag below makes the next slice drop a search still under way.
        Preferences::SetInt("Tutorial", 1);
        tutorialActive_ = false;
        TransformExtensions::SafeHide(tutorialHand);
    } else if (value == 0) {
        // Selecting again before the first move repeats this step, which leaves the second
        // tutorial text showing.
        if (tutorials.size() > 0) TransformExtensions::Hide(tutorials[0]);
        if (tutorials.size() > 1) TransformExtensions::Show(tutorials[1]);
    }
}

// --- first-time prompts ------------------------------------------------------

void UIM::QueueFirstTimePrompts() {
    // One pass over the containers notes both kinds, so each prompt is queued at most once however
    // many containers call for it. When both are due, the blocked one comes first.
    bool anyBlocked = false, anyVanishing = false;
    for (auto& ref : GM::Instance().containers) {
        const Container* c = ref.Get();
        if (!c) continue;
        anyBlocked = anyBlocked || !c->blockers.empty();
        anyVanishing = anyVanishing || c->canEmpty;
    }
    if (anyBlocked && blockedPrompt && !Preferences::HasKey(kSeenBlockedKey)) pendingPrompts_.push_back(blockedPrompt);
    if (anyVanishing && vanishingPrompt && !Preferences::HasKey(kSeenVanishingKey))
        pendingPrompts_.push_back(vanishingPrompt);
}

void UIM::ShowNextPrompt() {
    // The old prompt is hidden even when none is waiting, which is how the last one leaves the
    // screen after a move.
    TransformExtensions::SafeHide(shownPrompt_);
    shownPrompt_ = nullptr;
    if (pendingPrompts_.empty()) return;
    shownPrompt_ = pendingPrompts_.front();
    pendingPrompts_.erase(pendingPrompts_.begin());
    TransformExtensions::SafeShow(shownPrompt_);
    // Seen once shown: a player who quits now has read it all the same.
    Preferences::SetInt(shownPrompt_ == blockedPrompt ? kSeenBlockedKey : kSeenVanishingKey, 1);
}

// --- tutorial hand -------------------------------------------------------------

namespace {
// Just under the container's base on screen, below its foot: the hand points at
// the container without hiding its base (whose colour tells it is playable) or its balls.
Vector2 FingertipPoint(const Container& container, const Camera& camera) {
    // Screen y grows upwards, so the lowest point is the smallest y. A ring of twelve points, 30
    // degrees apart, is laid around the base and projected, since the side of the rim nearest the
    // viewer can lie below the centre. The x stays that of the centre.
    const Transform& t = container.GetTransform();
    const Vector3 foot = camera.WorldToScreenPoint(t.Position());
    float radius = 0.5f;
    // A box 1 deep gives a radius of 0.6, a little outside its half depth; without a box the
    // radius stays 0.5.
    if (Ref<BoxCollider> box = container.GetComponent<BoxCollider>()) radius = 0.6f * box->size.z; // the tube; a wide collider takes the gap beside it
    float lowest = foot.y;
    constexpr int kRim = 12;
    for (int i = 0; i < kRim; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kRim;
        const Vector3 rim = t.TransformPoint({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
        lowest = std::min(lowest, camera.WorldToScreenPoint(rim).y);
    }
    return {foot.x, lowest};
}
} // namespace

Ref<Container> UIM::HandTarget() {
    GM& gm = GM::Instance();
    // With a container selected the hand moves on to the target. Otherwise it points at the start
    // of the move, or at nothing while the search still runs.
    if (Container* selected = gm.selected.Get()) return TutorialTargetFor(gm, *selected, tutorialMove_);
    return tutorialMove_ ? tutorialMove_->from : Ref<Container>();
}

void UIM::PointTutorialHand() {
    Hand* hand = tutorialHand.Get();
    if (!hand || !tutorialActive_) return;
    // Checked on every call, so the hand returns by itself once the other one lets go.
    if (tutorialHandHeld) {
        TransformExtensions::Hide(*hand);
        return;
    }
    const Camera* camera = GM::Instance().cam.Get();
    const Container* target = HandTarget().Get();
    if (!camera || !target) {
        TransformExtensions::Hide(*hand);
        return;
    }
    hand->PointAt(FingertipPoint(*target, *camera));
    TransformExtensions::Show(*hand);
}

// --- refused taps ----------------------------------------------------------------

namespace {
// The caption and its backing fade together; the backing keeps its own translucency.
void SetCaptionAlpha(const Ref<Text>& caption, const Ref<Image>& back, float backAlpha, float alpha) {
    if (Text* t = caption.Get()) {
        Color c = t->GetColor();
        c.a = alpha;
        t->SetColor(c);
    }
    if (Image* b = back.Get()) {
        Color c = b->GetColor();
        // A backing with its own alpha of 0.6 is at 0.3 when the caption is half faded.
        c.a = alpha * backAlpha;
        b->SetColor(c);
    }
}
} // namespace

void UIM::ExplainRefusal(Container& target, Refusal why) {
    target.Shake();
    // Counted even when no caption can be shown, as ShowCaption may return early.
    ++refusalCount;
    ShowCaption(why == Refusal::Full ? kFullCaption : why == Refusal::Closed ? kClosedCaption : kColourCaption);
}

void UIM::ShowCaption(const std::string& line) {
    Text* caption = refusalCaption.Get();
    // Tested here as well as in Update, so a line asked for under a panel does not flash up for a
    // frame.
    if (!caption || PanelShown()) return;
    caption->SetText(line);
    const Ref<Text> text = refusalCaption;
    const Ref<Image> back = refusalCaptionBack;
    const float backAlpha = captionBackAlpha_;
    // A refusal during a fade starts the caption afresh.
    Tweens::Kill(*caption);
    SetCaptionAlpha(text, back, backAlpha, 1.0f);
    // With a backing, its object is the one shown now and hidden after the fade; without one, the
    // text's own object is.
    GameObject& shown = back ? back->GetGameObject() : caption->GetGameObject();
    TransformExtensions::Show(shown);
    // The tween runs over a colour, but only its alpha is used, so the white here does not tint
    // the text. The line holds for 1.2 seconds and then fades over 0.4.
    Tweens::ColorTo(
        TweenTarget::Object(*caption), [text] { return Color(1, 1, 1, text ? text->GetColor().a : 0.0f); },
        [text, back, backAlpha](Color c) { SetCaptionAlpha(text, back, backAlpha, c.a); }, Color(1, 1, 1, 0),
        kCaptionFadeSeconds)
        .SetDelay(kCaptionHoldSeconds)
        .OnComplete([text, back] {
            if (back) TransformExtensions::Hide(*back);
            else if (text) TransformExtensions::Hide(*text);
        });
}
