#include "Project/Game/Hint.h"

#include "Project/Levels/BoardRules.h"

#include "Extensions/ExtraExtensions.h"
#include "Project/Scripts/Managers/HintSearch.h"
#include "Project/Scripts/Analytics.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/StoredProgress.h"
#include "Project/Scripts/Managers/UIM.h"

#include "Platform/Core/Time.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenToCanvas.h"
#include "Platform/UI/UI.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {
// Long enough to read a short line; the hand goes on pointing at a move until the
// player makes it.
constexpr float kCaptionSeconds = 3.0f;
// One beat at the source, one at the target; the hand presses in the middle of each.
constexpr float kBeat = 0.8f;
constexpr float kPulseEvery = 1.0f;

bool AnyContainerMoving(const GM& gm) {
    for (const auto& c : gm.containers)
        if (c && c->processing) return true;
    return false;
}
} // namespace

std::string Hint::NotEnoughCoins(int cost) { return "Not enough coins: a hint costs " + std::to_string(cost); }

void Hint::Ask() {
    GM& gm = GM::Instance();
    if (gm.IsRoundOver() || !gm.level) return;
    // The answer is on its way; asking again changes nothing.
    if (Thinking()) return;
    // Asking again while a move is shown shows the same move, for nothing.
    if (showing_ == Showing::Move && !MoveHintOver()) return;
    StopPointing();
    if (AnyContainerMoving(gm)) {
        Say(kWaitForMotion);
        return;
    }
    if (gm.selected) {
        Say(kPutBack);
        return;
    }
    // The tutorial already shows a move: a hint while it runs costs nothing.
    askedFree_ = UIM::Instance().TutorialActive();
    if (!askedFree_ && gm.money < price) {
        Say(NotEnoughCoins(price));
        return;
    }
    asked_.clear();
    for (const auto& c : gm.containers)
        if (c) asked_.push_back(c);
    askedBoard_ = gm.Board().ToBoardState();
    if (const std::optional<HintAnswer> known = FromLastPlay(askedBoard_)) {
        Show(*known);
        return;
    }
    askedBoardVersion_ = gm.BoardVersion();
    pending_.search = std::make_unique<HintSearch>(askedBoard_);
    largestSlice_ = 0;
    lastSliceFrame_ = -1;
    // Most boards are answered within this frame's slice, the press's own.
    Think();
    if (Thinking()) {
        HideCaption();
        if (Text* label = buttonLabel.Get()) label->SetText(kThinkingCaption);
    }
}

bool Hint::StillTheAskedBoard() const {
    const GM& gm = GM::Instance();
    return !gm.IsRoundOver() && gm.level && gm.BoardVersion() == askedBoardVersion_ && !gm.selected &&
           !UIM::Instance().PanelShown();
}

void Hint::Think() {
    HintSearch* search = pending_.search.get();
    if (!search) return;
    if (!StillTheAskedBoard()) {
        StopThinking();
        return;
    }
    // One slice a frame, however often it is called within one.
    const int64_t frame = Time::FrameCount();
    if (frame == lastSliceFrame_) return;
    lastSliceFrame_ = frame;
    const uint64_t before = search->BoardsReached();
    const bool answered = search->Advance(boardsPerFrame);
    lastSlice_ = search->BoardsReached() - before;
    largestSlice_ = std::max(largestSlice_, lastSlice_);
    if (!answered) return;
    const HintAnswer answer = search->Answer();
    play_.clear();
    if (answer.verdict == HintVerdict::Move) {
        play_ = search->Play();
        playBoard_ = askedBoard_;
        playContainers_ = asked_;
        playFewest_ = answer.fewestMoves;
    }
    StopThinking();
    Show(answer);
}

std::optional<HintAnswer> Hint::FromLastPlay(const Levels::BoardState& now) const {
    if (play_.empty()) return std::nullopt;
    std::string reason;
    const std::optional<Levels::BoardRules> rules = Levels::BoardRules::Compile(playBoard_, reason);
    if (!rules) return std::nullopt;
    // asked_ lists the containers standing now, as `now` does.
    auto standingIndex = [&](const Ref<Container>& c) {
        for (size_t j = 0; j < asked_.size(); ++j)
            if (asked_[j] == c) return static_cast<int>(j);
        return -1;
    };
    Levels::Position position = rules->Start();
    int spent = 0;
    for (const Levels::LevelMove& next : play_) {
        // The board along the play must be the board now: the same containers
        // standing, in the same order, holding the same balls.
        const Levels::BoardState along = rules->ToState(position, 0);
        size_t j = 0;
        bool same = true;
        for (size_t i = 0; i < along.containers.size() && same; ++i) {
            if (!along.containers[i].present) continue;
            same = j < now.containers.size() && j < asked_.size() && asked_[j] == playContainers_[i] &&
                   now.containers[j].balls == along.containers[i].balls;
            ++j;
        }
        same = same && j == now.containers.size();
        const int fewest = playFewest_ - spent;
        if (same && fewest <= now.movesLeft) {
            const int from = standingIndex(playContainers_[static_cast<size_t>(next.from)]);
            const int to = standingIndex(playContainers_[static_cast<size_t>(next.to)]);
            if (from < 0 || to < 0) return std::nullopt;
            HintAnswer answer;
            answer.verdict = HintVerdict::Move;
            answer.move = Levels::LevelMove{from, to};
            answer.fewestMoves = fewest;
            return answer;
        }
        const Levels::TapResult tap = rules->Tap(position, next.from, next.to);
        if (!tap.valid) return std::nullopt;
        spent += tap.cost;
    }
    return std::nullopt;
}

void Hint::StopThinking() {
    pending_.search.reset();
    if (Text* label = buttonLabel.Get()) label->SetText(kButtonCaption);
}

void Hint::Show(const HintAnswer& answer) {
    GM& gm = GM::Instance();
    lastAnswer_ = answer;
    switch (answer.verdict) {
    case HintVerdict::NotFound: Say(kNotFound); return;
    case HintVerdict::NoWin:
        Say(kNoWin);
        showing_ = Showing::Restart;
        clock_ = 0.0f;
        nextPulse_ = 0.0f;
        return;
    case HintVerdict::Move: break;
    }
    const size_t from = static_cast<size_t>(answer.move.from), to = static_cast<size_t>(answer.move.to);
    if (from >= asked_.size() || to >= asked_.size() || !asked_[from] || !asked_[to]) {
        Say(kNotFound);
        return;
    }
    // Coins can only have been spent on the board itself, which would have
    // dropped the search; still, a hint is never shown unpaid.
    if (!askedFree_ && gm.money < price) {
        Say(NotEnoughCoins(price));
        return;
    }
    from_ = asked_[from];
    to_ = asked_[to];
    movesAtHint_ = gm.level->moveCount;
    sourceLifted_ = false;
    clock_ = 0.0f;
    showing_ = Showing::Move;
    HideCaption();
    if (askedFree_) return;
    gm.AddMoney(-price);
    Analytics::Instance().Event("Hint", StoredProgress::LevelNumber(), 0);
}

void Hint::Update() {
    Think();
    const float dt = Time::UnscaledDeltaTime();
    if (captionLeft_ > 0.0f) {
        captionLeft_ -= dt;
        if (captionLeft_ <= 0.0f) HideCaption();
    }
    GM& gm = GM::Instance();
    // No caption or hand over a result panel.
    if (UIM::Instance().PanelShown()) {
        HideCaption();
        StopPointing();
    }
    UIM::Instance().tutorialHandHeld = showing_ != Showing::Nothing;
    if (showing_ == Showing::Nothing) return;
    clock_ += dt;
    if (showing_ == Showing::Restart) {
        const Button* restart = restartButton.Get();
        if (captionLeft_ <= 0.0f || gm.IsRoundOver() || !restart || !restart->IsActiveAndEnabled()) {
            StopPointing();
            return;
        }
        if (clock_ >= nextPulse_) {
            ExtraExtensions::SizeUpAnimation(restartButton->GetTransform());
            nextPulse_ = clock_ + kPulseEvery;
        }
        if (Ref<RectTransform> rect = restartButton->GetComponent<RectTransform>()) {
            UI::UpdateLayouts();
            const float beat = std::fmod(clock_, kBeat);
            // On its top edge, from above: the label stays readable.
            const Vector2 top(UI::ScreenCenter(*rect).x, rect->ScreenRect().YMax());
            PointAtScreen(top, beat > kBeat * 0.45f && beat < kBeat * 0.75f, true);
            pointsAt_ = "restart";
        }
        return;
    }
    if (MoveHintOver()) {
        StopPointing();
        return;
    }
    if (gm.selected.Get() == from_.Get()) sourceLifted_ = true;
    // Once the source is lifted only the target is left to show.
    const float phase = std::fmod(clock_, 2.0f * kBeat);
    const bool atTarget = sourceLifted_ || phase >= kBeat;
    const float beat = std::fmod(phase, kBeat);
    const Container& target = atTarget ? *to_ : *from_;
    PointAtContainer(target, beat > kBeat * 0.45f && beat < kBeat * 0.75f);
}

bool Hint::MoveHintOver() const {
    const GM& gm = GM::Instance();
    if (!from_ || !to_ || gm.IsRoundOver() || !gm.level || gm.level->moveCount != movesAtHint_) return true;
    const Container* selected = gm.selected.Get();
    // Lifted and put back, or something else lifted: the player went another way.
    if (selected && selected != from_.Get()) return true;
    if (!selected && (sourceLifted_ || AnyContainerMoving(gm))) return true;
    return false;
}

void Hint::Say(const std::string& text) {
    if (UIM::Instance().PanelShown()) return;
    if (Text* t = captionText.Get()) t->SetText(text);
    if (GameObject* chip = caption.Get()) chip->SetActive(true);
    captionLeft_ = kCaptionSeconds;
}

void Hint::HideCaption() {
    if (GameObject* chip = caption.Get()) chip->SetActive(false);
    captionLeft_ = 0.0f;
}

void Hint::StopPointing() {
    showing_ = Showing::Nothing;
    from_ = nullptr;
    to_ = nullptr;
    sourceLifted_ = false;
    pointsAt_.clear();
    if (Image* image = hand.Get()) image->GetGameObject().SetActive(false);
}

void Hint::PointAtContainer(const Container& container, bool pressed) {
    const Camera* camera = GM::Instance().cam.Get();
    if (!camera) return;
    // The base of the tube: the hand then stays below it, clear of its balls; on
    // screen below a tappable container there is no other container in the way.
    const Vector3 point = camera->WorldToScreenPoint(container.GetTransform().Position());
    PointAtScreen({point.x, point.y}, pressed, false);
    pointsAt_ = container.Name();
}

void Hint::PointAtScreen(Vector2 screenPoint, bool pressed, bool fromAbove) {
    Image* image = hand.Get();
    const Canvas* onCanvas = canvas.Get();
    if (!image || !onCanvas) return;
    Ref<RectTransform> canvasRect = onCanvas->GetComponent<RectTransform>();
    if (!canvasRect) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*canvasRect, screenPoint, onCanvas->EventCamera(), local)) return;
    image->GetGameObject().SetActive(true);
    image->sprite = pressed ? "hand-pressed" : "hand";
    Transform& t = image->GetTransform();
    // The fingertip is the pivot; turned over, the hand points down from above,
    // for a button at the bottom edge of the screen.
    t.SetLocalEulerAngles({0, 0, fromAbove ? 180.0f : 0.0f});
    t.SetPosition(canvasRect->LocalToWorld().MultiplyPoint({local.x, local.y, 0.0f}));
}

std::string Hint::CaptionShown() const {
    const GameObject* chip = caption.Get();
    const Text* text = captionText.Get();
    return chip && text && chip->ActiveInHierarchy() ? text->GetText() : std::string();
}

std::string Hint::PointsAt() const {
    const Image* image = hand.Get();
    return image && image->GetGameObject().ActiveInHierarchy() ? pointsAt_ : std::string();
}

const Container* Hint::MoveShownFrom() const { return showing_ == Showing::Move && !MoveHintOver() ? from_.Get() : nullptr; }

const Container* Hint::MoveShownTo() const { return showing_ == Showing::Move && !MoveHintOver() ? to_.Get() : nullptr; }
