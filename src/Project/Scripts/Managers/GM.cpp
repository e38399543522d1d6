#include "Project/Scripts/Managers/GM.h"

#include "Project/Scripts/Analytics.h"
#include "Project/Game/DailyPuzzle.h"
#include "Project/Scripts/Managers/DailyRecord.h"
#include "Project/Scripts/Managers/MovePurchase.h"
#include "Project/Scripts/Managers/SoundNumbers.h"
#include "Project/Scripts/Managers/StoredProgress.h"
#include "Project/Scripts/Managers/UIM.h"
#include "Extensions/ExtraExtensions.h"
#include "Project/Levels/PlayCanGoOn.h"
#include "Project/Scripts/Managers/HintSearch.h"
#include "Project/Scripts/Managers/Stars.h"
#include "Project/Levels/Solver.h"
#include "Tessaro/Scene/InputPanel.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Core/Time.h"
#include "Platform/Tween/Tween.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

using namespace Platform;
using Tessaro::TransformExtensions;

namespace {
// Undo's short settling: the balls put back drop this far into their slots.
constexpr float kUndoDrop = 0.6f;
constexpr float kUndoSettleSeconds = 0.2f;
// Boards the stars' measure of a level without a recorded solution may keep.
constexpr uint64_t kStarsSearchLimit = 200'000;
} // namespace

int GM::StoredLevelNumber() { return StoredProgress::LevelNumber(); }

int GM::PlayingLevelNumber() const { return playingIndex_ < 0 ? StoredLevelNumber() : playingIndex_ + 1; }

void GM::ChoosePlay() {
    playing_ = Project::ChosenPlay::Next();
    const int current = StoredProgress::LevelIndex();
    if (playing_.kind == Project::PlayChoice::Kind::Replay && !(playing_.levelIndex >= 0 && playing_.levelIndex < current))
        playing_ = Project::PlayChoice::Current();
    if (playing_.kind == Project::PlayChoice::Kind::Daily && !dailyLevel) playing_ = Project::PlayChoice::Current();
    switch (playing_.kind) {
    case Project::PlayChoice::Kind::Current: playingIndex_ = current; break;
    case Project::PlayChoice::Kind::Replay: playingIndex_ = playing_.levelIndex; break;
    case Project::PlayChoice::Kind::Daily: playingIndex_ = -1; break;
    }
}

// --- set-up --------------------------------------------------------------

void GM::Awake() {
    Input::SetMultiTouchEnabled(false);
    Time::SetTargetFrameRate(60);
    money = StoredProgress::Money(money);
    PayPendingReward();

    ChoosePlay();
    level = Engine::FindObjectOfType<Level>();
    if (!level && (levelAt || !levels.empty() || dailyLevel)) {
        Level* tmpl = nullptr;
        if (playingIndex_ < 0) tmpl = dailyLevel.Get();
        else if (levelAt) tmpl = levelAt(playingIndex_).Get();
        else if (!levels.empty()) tmpl = levels[static_cast<size_t>(playingIndex_ % static_cast<int>(levels.size()))].Get();
        if (tmpl) {
            const Transform& t = tmpl->GetTransform();
            GameObject& copy = Engine::Instantiate(tmpl->GetGameObject(), t.LocalPosition(), t.LocalRotation());
            level = copy.GetComponent<Level>();
            levelTemplate_ = Ref<Level>(*tmpl);
        }
    }
    if (!level) return;

    if (auto levelCam = level->GetGameObject().GetComponentInChildren<Camera>()) {
        if (Camera* old = cam.Get()) Engine::Destroy(old->GetGameObject());
        cam = levelCam;
    }
    containers = level->GetGameObject().GetComponentsInChildren<Container>();
    // Numbered once per load, from one count for the whole run.
    static uint64_t lastContainerId = 0;
    for (const Ref<Container>& c : level->GetGameObject().GetComponentsInChildren<Container>(true))
        containerIds_.try_emplace(c->Name(), ++lastContainerId);
    // A replay pays no coins; the daily pays by its own rule, for the streak its win would make.
    switch (playing_.kind) {
    case Project::PlayChoice::Kind::Current:
        winAmount = 2 * static_cast<int>(level->GetGameObject().GetComponentsInChildren<Ball>().size());
        break;
    case Project::PlayChoice::Kind::Replay: winAmount = 0; break;
    case Project::PlayChoice::Kind::Daily: {
        const bool paysToday = playing_.day > DailyRecord::LastSolvedDay();
        winAmount = paysToday ? dailyReward.For(DailyRecord::StreakOn(playing_.day) + 1) : 0;
        break;
    }
    }
}

void GM::PayPendingReward() {
    // The game ended on the win panel last time: the level advance was stored,
    // the coins were not collected. They are the player's all the same.
    if (!Preferences::HasKey(StoredProgress::kPendingRewardKey)) return;
    money = StoredProgress::ClampMoney(int64_t{money} + StoredProgress::PendingReward());
    Preferences::Commit(PreferenceChanges()
                            .SetInt(StoredProgress::kMoneyKey, money)
                            .Delete(StoredProgress::kPendingRewardKey));
}

void GM::Start() {
    AttachTaps();
    settled_ = Board();
    settled_.selected = -1;
    startBoard_ = settled_;
    if (playing_.kind == Project::PlayChoice::Kind::Daily)
        Analytics::Instance().SendChallengeStart(DailyPuzzle::ReportNumber(Clock::FromDayNumber(playing_.day)));
    else
        Analytics::Instance().SendLevelStart(PlayingLevelNumber());
}

// --- taps ------------------------------------------------------------------

void GM::AttachTaps() {
    InputPanel::Instance().OnPointerDownFullInfo.AddListener(this, &GM::MouseDown);
    tapsAttached_ = true;
}

void GM::DetachTaps() {
    InputPanel::Instance().OnPointerDownFullInfo.RemoveListener(this, &GM::MouseDown);
    tapsAttached_ = false;
}

void GM::MouseDown(PointerEventData data) {
    Camera* camera = cam.Get();
    if (!camera) return;
    Ray ray = camera->ScreenPointToRay({data.position.x, data.position.y, 0.0f});
    RaycastHit hit;
    Ref<Container> container;
    if (Physics::Raycast(ray, hit)) container = hit.collider->GetComponent<Container>();
    if (!container) {
        if (Ref<Container> closed = ClosedCupOn(ray)) {
            TapClosed(*closed);
            return;
        }
    }
    Tap(container);
}

Ref<Container> GM::ClosedCupOn(const Ray& ray) const {
    Ref<Container> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Container>& c : containers) {
        if (!c || c->blockers.empty() || c->processing) continue;
        Ref<Collider> collider = c->GetCollider();
        if (!collider) continue;
        if (auto d = collider->Intersect(ray); d && *d < best) {
            best = *d;
            nearest = c;
        }
    }
    return nearest;
}

void GM::TapClosed(Container& closed) {
    PlayVibrel(false);
    PlaySound(GameSound::Refused);
    UIM::Instance().ExplainRefusal(closed, UIM::Refusal::Closed);
    // As any refused target, it ends a selection.
    if (Container* s = selected.Get()) s->StartSequence(s->Unselect());
    selected = nullptr;
}

void GM::Tap(Ref<Container> container) {
    // A board that undo has just put back settles first; the tap is refused
    // whole rather than half taken.
    if (undoing_) return;
    // A press beside every tube puts a lifted run back.
    if (!container) {
        if (Container* s = selected.Get()) {
            s->StartSequence(s->Unselect());
            selected = nullptr;
        }
        return;
    }
    PlayVibrel(false);
    BoardChanged();
    if (CanSelect(container)) {
        PlaySound(GameSound::Click);
        UIM::Instance().TriggerTap(0);
        selected = container;
        container->Select();
        return;
    }
    if (!CanUnselect(container)) {
        Match(*selected, *container);
    } else if (Container* s = selected.Get()) {
        // Lowering a full one-colour stack clears it: a change undo can take back.
        if (s->IsFullOneColour()) RememberBoardBeforeChange();
        s->StartSequence(s->Unselect());
    }
    selected = nullptr;
}

bool GM::CanSelect(Ref<Container> start) {
    return !selected && start && !start->balls.empty();
}

bool GM::CanUnselect(Ref<Container> end) {
    Container* s = selected.Get();
    Container* e = end.Get();
    if (!s || !e) return true;
    int capacity = level ? level->matchCount : 3;
    if (static_cast<int>(e->balls.size()) == capacity) {
        PlaySound(GameSound::Refused);
        // Putting a full selection back is no refusal to explain.
        if (e != s) UIM::Instance().ExplainRefusal(*e, UIM::Refusal::Full);
        return true;
    }
    if (e == s) return true;
    if (e->balls.empty()) return false;
    if (s->balls.empty() || s->balls.back()->type == e->balls.back()->type) return false;
    PlaySound(GameSound::Refused);
    UIM::Instance().ExplainRefusal(*e, UIM::Refusal::ColourMismatch);
    return true;
}

bool GM::CheckConditions(Container& start, Container& end) {
    int capacity = level ? level->matchCount : 3;
    if (start.balls.empty()) return false;
    if (static_cast<int>(end.balls.size()) >= capacity) return false;
    if (end.balls.empty()) return true;
    return start.balls.back()->type == end.balls.back()->type;
}

void GM::Match(Container& start, Container& end) {
    RememberBoardBeforeChange();
    UIM::Instance().TriggerTap(1);
    PlaySound(GameSound::Move);
    std::vector<Ref<Ball>> transfer;
    while (CheckConditions(start, end)) {
        size_t k = end.balls.size();
        Ref<Ball> ball = start.balls.back();
        end.balls.push_back(ball);
        Transform& t = ball->GetTransform();
        Tweens::Kill(t);
        if (k < end.positions.size())
            if (Transform* slot = end.positions[k].Get()) t.SetParent(slot, true);
        transfer.push_back(ball);
        start.balls.pop_back();
    }
    // The last stack still has to rise, land and pop before the win shows; the
    // round is over already, so a tap in that moment cannot throw the win away.
    if (MoveEmptiesTheBoard(end)) {
        boardWon_ = true;
        DetachTaps();
    }
    end.StartSequence(end.Jump(std::move(transfer)));
    start.StartSequence(start.Unselect());
}

bool GM::MoveEmptiesTheBoard(const Container& end) const {
    const int capacity = level ? level->matchCount : 3;
    if (static_cast<int>(end.balls.size()) != capacity || end.balls.empty()) return false;
    const Ball* first = end.balls.front().Get();
    for (const auto& b : end.balls)
        if (!b || !first || b->type != first->type) return false;
    for (const auto& c : containers)
        if (c && c.Get() != &end && !c->balls.empty()) return false;
    return true;
}

// --- end of a round ----------------------------------------------------------

bool GM::AnyContainerProcessing() const {
    for (auto& c : containers)
        if (c && c->processing) return true;
    return false;
}

void GM::CheckGameEnd() {
    BoardChanged();
    if (!AnyContainerProcessing()) BoardSettled();
    bool anyBall = false;
    for (auto& c : containers)
        if (c && !c->balls.empty()) anyBall = true;
    if (!anyBall) {
        WinGame();
        return;
    }
    if (level && level->moveCount == 0) {
        // Wait for every motion to end: the last move's clearing can still empty the
        // board. Meanwhile no new move may start on a spent budget.
        if (AnyContainerProcessing()) DetachTaps();
        // Moves are offered for sale only where they could be used.
        else if (!CheckGameMoves()) RetryGame();
        else LoseGame();
        return;
    }
    if (!CheckGameMoves()) RetryGame();
}

namespace {

// Capacity counts: two full containers with matching tops offer no move.
std::vector<Levels::TappableStack> TappableStacks(const BoardSnapshot& board) {
    std::vector<Levels::TappableStack> tappable;
    for (const SnapshotContainer& c : board.containers) {
        if (!c.tappable) continue;
        Levels::TappableStack stack;
        stack.count = static_cast<int>(c.balls.size());
        if (!c.balls.empty()) {
            const Levels::BallColor top = c.balls.back().colour;
            stack.topColour = static_cast<int>(top);
            stack.oneColour = std::all_of(c.balls.begin(), c.balls.end(),
                                          [top](const SnapshotBall& b) { return b.colour == top; });
        }
        tappable.push_back(stack);
    }
    return tappable;
}

} // namespace

bool GM::CheckGameMoves() {
    if (AnyContainerProcessing()) return true;
    const BoardSnapshot& board = Board();
    return Levels::PlayCanGoOn(TappableStacks(board), board.matchCount);
}

// --- the board as one value, and undo ----------------------------------------

uint64_t GM::ContainerId(const std::string& name) const {
    const auto it = containerIds_.find(name);
    return it == containerIds_.end() ? 0 : it->second;
}

const BoardSnapshot& GM::Board() const {
    const int64_t frame = Time::FrameCount();
    if (frame != boardFrame_ || boardVersion_ != boardReadVersion_) {
        board_ = TakeBoardSnapshot(*this);
        boardFrame_ = frame;
        boardReadVersion_ = boardVersion_;
    }
    return board_;
}

void GM::BoardSettled() {
    settled_ = Board();
    settled_.selected = -1;
    changedSinceSettled_ = false;
}

void GM::RememberBoardBeforeChange() {
    // Changes made while an earlier one still moves go back together, to the
    // last board at rest: a board caught halfway through a clearing could never
    // be put back as the player saw it.
    if (changedSinceSettled_) return;
    history_.push_back(settled_);
    changedSinceSettled_ = true;
}

bool GM::CanUndo() const {
    if (boardWon_ || undoing_ || !levelTemplate_) return false;
    if (selected) return true;
    return !history_.empty() && !AnyContainerProcessing();
}

void GM::Undo() {
    if (boardWon_ || undoing_ || !levelTemplate_) return;
    // Lifted balls go back first; that spends nothing and takes nothing back.
    if (Container* lifted = selected.Get()) {
        if (!lifted->processing) lifted->StartSequence(lifted->PutBack());
        selected = nullptr;
        BoardChanged();
        return;
    }
    if (AnyContainerProcessing() || history_.empty()) return;
    const BoardSnapshot before = Board();
    const BoardSnapshot back = history_.back();
    history_.pop_back();
    ApplyBoardSnapshot(*this, back);
    BoardChanged();
    BoardSettled();

    UIM& ui = UIM::Instance();
    TransformExtensions::SafeHide(ui.losePanel);
    TransformExtensions::SafeHide(ui.retryPanel);
    if (ui.moveCountText) ui.moveCountText->SetColor(Color(1, 1, 1, 1));
    if (!tapsAttached_) AttachTaps();
    ui.UpdateMoveCount();
    Analytics::Instance().EventWith("Undo", PlayingLevelNumber(), {{"movesLeft", back.movesLeft}});

    // The balls of the containers that changed drop back into their slots.
    for (const Ref<Container>& ref : containers) {
        Container* c = ref.Get();
        if (!c) continue;
        const auto was = std::find_if(before.containers.begin(), before.containers.end(),
                                      [c](const SnapshotContainer& s) { return s.name == c->Name(); });
        std::vector<Levels::BallColor> now, then;
        for (auto& b : c->balls)
            if (b) now.push_back(b->type);
        if (was != before.containers.end())
            for (const SnapshotBall& b : was->balls) then.push_back(b.colour);
        if (was != before.containers.end() && now == then) continue;
        for (auto& b : c->balls)
            if (Ball* ball = b.Get()) {
                Transform& t = ball->GetTransform();
                t.SetLocalPosition({0, kUndoDrop, 0});
                Tweens::LocalMove(t, Vector3::Zero(), kUndoSettleSeconds).SetEase(Ease::OutQuad);
            }
    }
    undoing_ = true;
    StartSequence(SettleAfterUndo());
}

Sequence GM::SettleAfterUndo() {
    co_await WaitForSeconds(kUndoSettleSeconds);
    undoing_ = false;
    BoardChanged();
}

// --- the extra tube ------------------------------------------------------------

GM::ExtraTubeState GM::ExtraTubeStatus() const {
    if (boardWon_ || !level || !level->extraTube) return ExtraTubeState::Unavailable;
    if (extraTubeUsed_) return ExtraTubeState::Used;
    if (money < extraTubePrice) return ExtraTubeState::TooFewCoins;
    return ExtraTubeState::Available;
}

bool GM::ExtraTubeWouldFreePlay() const {
    const ExtraTubeState state = ExtraTubeStatus();
    if (state == ExtraTubeState::Unavailable || state == ExtraTubeState::Used) return false;
    if (AnyContainerProcessing()) return false;
    const BoardSnapshot& board = Board();
    std::vector<Levels::TappableStack> tappable = TappableStacks(board);
    if (Levels::PlayCanGoOn(tappable, board.matchCount)) return false;
    tappable.push_back({});
    return Levels::PlayCanGoOn(tappable, board.matchCount);
}

void GM::AddExtraTube() {
    if (ExtraTubeStatus() != ExtraTubeState::Available) return;
    Container* tube = level->extraTube.Get();
    Analytics::Instance().Event("ExtraTube", PlayingLevelNumber(), 0);
    AddMoney(-extraTubePrice);
    extraTubeUsed_ = true;
    tube->GetGameObject().SetActive(true);
    containers.push_back(level->extraTube);
    ++layoutVersion_;
    BoardChanged();
    // Bought is bought: every board undo can go back to has the tube too.
    SnapshotContainer empty = Board().containers.back();
    for (BoardSnapshot& b : history_) b.containers.push_back(empty);
    settled_.containers.push_back(empty);

    UIM& ui = UIM::Instance();
    if (ui.retryPanel && ui.retryPanel->ActiveSelf()) {
        TransformExtensions::Hide(ui.retryPanel);
        AttachTaps();
    }
}

void GM::WinGame() {
    // A second empty-board test (a container still shrinking) must not win twice.
    if (won_) return;
    won_ = true;
    boardWon_ = true;
    if (playing_.kind != Project::PlayChoice::Kind::Daily)
        Analytics::Instance().SendLevelComplete(PlayingLevelNumber(), true);
    DetachTaps();
    starsEarned_ = StarsOfThisWin();
    winAmount = RecordWin(starsEarned_);
    // The reload after the reward goes on with the current level.
    Project::ChosenPlay::Reset();
    // The cleared board holds a moment, the win sound and a buzz marking it,
    // before the panel comes up over it.
    PlaySound(GameSound::Win);
    PlayVibrel(true);
    ExtraExtensions::Delay(*this, [] { TransformExtensions::SafeShow(UIM::Instance().winPanel); }, kWinHoldSeconds);
}

int GM::StarsOfThisWin() {
    const int budget = startBoard_.movesLeft;
    const int used = budget - (level ? level->moveCount : 0);
    return StarsForWin(FewestMoves(), budget, used, boughtMoves_ || extraTubeUsed_);
}

int GM::RecordWin(int stars) {
    // Everything a win stores goes in one change with its reward, so a game
    // killed on the win panel (or between any two writes) neither loses the
    // coins nor pays them twice: the next scene load pays a reward still pending.
    PreferenceChanges changes;
    int pays = 0;
    switch (playing_.kind) {
    case Project::PlayChoice::Kind::Current:
        StoredProgress::RecordStars(changes, playingIndex_, stars);
        changes.SetInt(StoredProgress::kLevelKey, StoredProgress::NextLevelIndex());
        pays = winAmount;
        break;
    case Project::PlayChoice::Kind::Replay:
        // A replay keeps the better stars and never moves the current level.
        StoredProgress::RecordStars(changes, playingIndex_, stars);
        break;
    case Project::PlayChoice::Kind::Daily: {
        const DailyRecord::Win win = DailyRecord::RecordWin(changes, playing_.day, stars);
        pays = win.paid ? dailyReward.For(win.streak) : 0;
        const int date = DailyPuzzle::ReportNumber(Clock::FromDayNumber(playing_.day));
        Analytics::Instance().Event(kDailyCompletedEvent, date, stars);
        if (win.paid) Analytics::Instance().Event(kDailyStreakEvent, win.streak, date);
        break;
    }
    }
    if (pays > 0)
        changes.SetInt(StoredProgress::kPendingRewardKey,
                       StoredProgress::ClampMoney(int64_t{StoredProgress::PendingReward()} + pays));
    Preferences::Commit(changes.Durable());
    return pays;
}

int GM::FewestMoves() {
    if (!level) return 0;
    if (level->fewestMoves < 0) {
        // A level without a recorded solution is measured once, from its start.
        Levels::BoardState start = startBoard_.ToBoardState();
        start.atLevelStart = true;
        Levels::SolveOptions options;
        options.maxStates = kStarsSearchLimit;
        const Levels::SolveResult result = Levels::Solve(start, options);
        // Not found within the limit: the win stands as the best known.
        level->fewestMoves = result.status == Levels::SolveStatus::Solved
                                 ? result.fewestMoves
                                 : std::max(0, startBoard_.movesLeft - level->moveCount);
    }
    return level->fewestMoves;
}

void GM::LoseGame() {
    UIM& ui = UIM::Instance();
    if (ui.losePanel && ui.losePanel->ActiveSelf()) return;
    if (won_) return;
    if (auto button = ui.purchaseMoveCountButton) button->interactable = money >= kPurchaseCost;
    DetachTaps();
    TransformExtensions::Show(ui.losePanel);
    if (ui.moveCountText) ui.moveCountText->SetColor(Color(1, 0, 0, 1));
    PlaySound(GameSound::NoMoves);
    ReportFailure();
}

void GM::RetryGame() {
    UIM& ui = UIM::Instance();
    if (ui.retryPanel && ui.retryPanel->ActiveSelf()) return;
    if (won_) return;
    DetachTaps();
    TransformExtensions::Show(ui.retryPanel);
    PlaySound(GameSound::NoMoves);
    ReportFailure();
}

void GM::EarnMoney() {
    // The reward is paid once; further presses during the reload wait do nothing.
    if (rewardCollected_) return;
    rewardCollected_ = true;
    PlaySound(GameSound::Coins);
    PlayVibrel(true);
    TransformExtensions::SafeShow(UIM::Instance().coinParticle);
    // Paying and settling the pending reward is one store change. It need not
    // wait for the disk: should a power cut take it, the reward is still pending
    // in the durable win and is paid at the next start.
    ChangeMoney(winAmount, PreferenceChanges().Delete(StoredProgress::kPendingRewardKey));
    ExtraExtensions::Delay(*this, [] { GM::Instance().ReloadGame(); }, 1.0f);
}

// Coins spent (moves, a hint) or given are kept through a power cut: a spend
// lost would be a refund.
void GM::AddMoney(int amount) { ChangeMoney(amount, PreferenceChanges().Durable()); }

void GM::ChangeMoney(int amount, PreferenceChanges alongside) {
    int balance = StoredProgress::ClampMoney(int64_t{money} + amount);
    Ref<Text> label = UIM::Instance().moneyText;
    Tweens::Counter(money, balance, 0.75f,
                    [label](int value) {
                        if (Text* t = label.Get()) t->SetText(std::to_string(value));
                    },
                    label ? TweenTarget::Object(*label) : TweenTarget{});
    money = balance;
    Preferences::Commit(alongside.SetInt(StoredProgress::kMoneyKey, money));
}

void GM::ReloadGame() {
    // A won board leaves only through its reward (which reloads when paid).
    if (boardWon_ && !rewardCollected_) return;
    // The scene goes at the end of the frame; until then nothing may answer
    // for the board being left (a hint still being worked out).
    BoardChanged();
    Engine::LoadScene(Engine::ActiveSceneName());
}

void GM::ReportFailure() {
    if (playing_.kind == Project::PlayChoice::Kind::Daily)
        Analytics::Instance().Event(kDailyFailedEvent, DailyPuzzle::ReportNumber(Clock::FromDayNumber(playing_.day)), 0);
    else
        Analytics::Instance().SendLevelComplete(PlayingLevelNumber(), false);
}

void GM::PurchaseMoveCount() {
    if (boardWon_) return;
    Analytics::Instance().Event("Purchase", PlayingLevelNumber(), 0);
    AddMoney(-kPurchaseCost);
    if (level) level->moveCount += kPurchasedMoves;
    boughtMoves_ = true;
    // Bought is bought: undo gives back moves, it does not take the purchase back.
    for (BoardSnapshot& b : history_) b.movesLeft += kPurchasedMoves;
    settled_.movesLeft += kPurchasedMoves;
    BoardChanged();
    UIM& ui = UIM::Instance();
    if (ui.moveCountText) ui.moveCountText->SetColor(Color(1, 1, 1, 1));
    ui.UpdateMoveCount();
    AttachTaps();
}

void GM::PlaySound(int value) {
    if (value < 0 || static_cast<size_t>(value) >= sounds.size()) return;
    if (auto source = GetComponent<AudioSource>()) source->PlayOneShot(sounds[static_cast<size_t>(value)]);
}

void GM::PlayVibrel(bool strong) {
    if (strong) Haptics::MediumImpact();
    else Haptics::LightImpact();
}

// --- developer shortcuts -----------------------------------------------------

void GM::Update() {
    if (!Application::IsDevelopment()) return;
    if (Input::GetKeyDown("R")) {
        Preferences::DeleteAll();
        Engine::LoadScene(Engine::ActiveSceneName());
    }
    if (Input::GetKeyDown("N")) {
        Preferences::SetInt(StoredProgress::kLevelKey, StoredProgress::NextLevelIndex());
        Engine::LoadScene(Engine::ActiveSceneName());
    }
    // Through the running balance, as every other change: the label counts up and
    // the store gets the one new figure, which a later change then adds to.
    if (Input::GetKeyDown("M")) AddMoney(50);
    if (Input::GetKeyDown("H")) LogHint();
}

void GM::LogHint() {
    if (AnyContainerProcessing()) {
        Log::Info("Hint: wait until the board settles");
        return;
    }
    const BoardSnapshot& board = Board();
    const HintAnswer hint = AnswerHint(board.ToBoardState());
    if (hint.verdict != HintVerdict::Move) {
        Log::Info(hint.verdict == HintVerdict::NoWin ? "Hint: no winning play from here" : "Hint: none found");
        return;
    }
    Log::Info("Hint: " + board.containers[static_cast<size_t>(hint.move.from)].name + ">" +
              board.containers[static_cast<size_t>(hint.move.to)].name);
}
