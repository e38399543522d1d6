#pragma once
// The game manager: sets up the level when the scene loads, turns presses into
// taps and taps into moves, and decides the end of a round.
#include "Project/Scripts/Core/Ball.h"
#include "Project/Scripts/Core/Container.h"
#include "Project/Scripts/Core/Level.h"
#include "Project/Game/GameConfig.h"
#include "Project/Scripts/Managers/PlayChoice.h"
#include "Project/Scripts/Managers/BoardSnapshot.h"
#include "Tessaro/Scene/MonoSingleton.h"

#include "Platform/Components/AudioSource.h"
#include "Platform/Components/Camera.h"
#include "Platform/Render/Material.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Services/PreferenceChanges.h"
#include "Platform/UI/PointerEventData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GM final : public Tessaro::MonoSingleton<GM> {
public:
    // One row of the colour table, indexed by the numeric value of a ball's type.
    struct TypeClass {
        Ball::Type type = Ball::Type::Yellow;
        Platform::MaterialHandle material;
    };

    // Custom analytics events of the daily puzzle: its win (level: the date as
    // 20261226, data: stars), the streak a paying win makes (level: the streak's
    // length, data: the date) and a loss or dead end (level: the date).
    static constexpr const char* kDailyCompletedEvent = "DailyCompleted";
    static constexpr const char* kDailyStreakEvent = "DailyStreak";
    static constexpr const char* kDailyFailedEvent = "DailyFailed";

    std::vector<TypeClass> types;
    Platform::Ref<Ball> ballPrefab;
    Platform::Ref<Container> selected;
    // [0]: rise of a selected run; [1]: sink on unselect and a ball's jump.
    std::vector<float> moveInOutDuration{0.25f, 0.3f};
    std::vector<Platform::Ease> moveInOutEase{Platform::Ease::OutBack, Platform::Ease::InOutSine};
    float containerMoveDuration = 0.33f;
    std::vector<Platform::Ref<Level>> levels;
    // When set, the template for a stored level index, whatever its size: the
    // game's levels never wrap, the ones past the shipped set are made. When
    // empty, `levels` is played in turn and wraps after its last.
    std::function<Platform::Ref<Level>(int)> levelAt;
    int money = 0;
    std::vector<Platform::Ref<Container>> containers;
    Platform::Ref<Platform::Camera> cam;
    std::vector<Platform::AudioClipHandle> sounds;
    Platform::Ref<Level> level;
    int winAmount = 0;
    // The daily puzzle's template, set by the scene when this load plays it.
    Platform::Ref<Level> dailyLevel;
    DailyRewardRule dailyReward;
    // Coins the extra tube costs (scene data, from the game's tunables).
    int extraTubePrice = 50;

    void Awake() override;
    void Start() override;
    void Update() override;

    void MouseDown(Platform::PointerEventData data);
    void Tap(Platform::Ref<Container> container);
    // A press that reached no tappable container but a closed cup: it shakes and
    // says why it does not open.
    void TapClosed(Container& closed);
    // The closed cup (a container standing behind another) a ray meets first, if any.
    Platform::Ref<Container> ClosedCupOn(const Platform::Ray& ray) const;
    bool CanSelect(Platform::Ref<Container> start);
    bool CanUnselect(Platform::Ref<Container> end);
    bool CheckConditions(Container& start, Container& end);

    void CheckGameEnd();
    bool CheckGameMoves();
    void WinGame();
    void LoseGame();
    void RetryGame();
    void EarnMoney();
    void AddMoney(int amount);
    void ReloadGame();
    void PurchaseMoveCount();
    void PlaySound(int value);
    void PlayVibrel(bool strong);

    // True once this round ended (won, lost or stuck) and taps are detached.
    bool IsRoundOver() const { return !tapsAttached_; }
    // Whether the level is won (its panel may still be on its way).
    bool HasWon() const { return won_; }
    // Seconds the cleared board shows before the win panel.
    static constexpr float kWinHoldSeconds = 0.8f;

    // The board as it stands, read from the scene at most once per change (and
    // once per frame for what is in motion).
    const BoardSnapshot& Board() const;
    // Every change to the board tells the game manager, so Board() reads it anew.
    void BoardChanged() { ++boardVersion_; }
    // Rises with every such change: a hint worked out over several frames
    // is for the board it was asked on and no other.
    int BoardVersion() const { return boardVersion_; }
    // Rises whenever containers join or leave the board other than by play (the
    // extra tube, undo), so the framing knows to measure it again.
    int BoardLayoutVersion() const { return layoutVersion_; }
    // A number for the container of that name on this level's board, the same
    // when undo builds it anew and never given to another container in this run
    // (a reload numbers its containers afresh); 0 for an unknown name.
    uint64_t ContainerId(const std::string& name) const;
    // The level template the board was copied from; none for a level placed by hand.
    Platform::Ref<Level> LevelTemplate() const { return levelTemplate_; }

    // Undo: puts lifted balls back, or takes back the last move (or free clear)
    // of this attempt, also from the lose and retry panels. Refused while
    // anything moves and once the level is won.
    void Undo();
    // Whether Undo would do something now.
    bool CanUndo() const;
    // Boards that Undo can go back to.
    size_t UndoSteps() const { return history_.size(); }
    // True during the short settling of a board put back by Undo; taps wait.
    bool IsUndoing() const { return undoing_; }

    // One empty open tube of the level's capacity, once per attempt, for
    // extraTubePrice coins; also from the retry panel.
    void AddExtraTube();
    enum class ExtraTubeState { Available, TooFewCoins, Used, Unavailable };
    ExtraTubeState ExtraTubeStatus() const;
    // Whether the board is at a dead end that an empty tube would end (a move
    // would be possible with it); false while anything moves.
    bool ExtraTubeWouldFreePlay() const;

    // What this load plays: the current level, a won level again or the daily puzzle.
    const Project::PlayChoice& Playing() const { return playing_; }
    // The 0-based index of the level played (a replay's, or the stored level
    // this board was set up for, which advances at a win); -1 for the daily puzzle.
    int PlayingLevelIndex() const { return playingIndex_; }
    // Stars of this attempt's win (0 before a win).
    int StarsEarned() const { return starsEarned_; }

    // True from the move that empties the board (its last stack may still be
    // clearing) until the next level starts: nothing may change the board or the
    // coins then but collecting the reward.
    bool IsBoardWon() const { return boardWon_; }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(ballPrefab);
        v(selected);
        v(levels);
        v(containers);
        v(cam);
        v(level);
        v(dailyLevel);
        v(levelTemplate_);
    }

private:
    void Match(Container& start, Container& end);
    // After a move into end: every other container is empty and end holds a
    // full stack of one colour, which clears.
    bool MoveEmptiesTheBoard(const Container& end) const;
    // Set-up: adds a reward left pending by a game that ended on the win panel.
    void PayPendingReward();
    // AddMoney, with more store changes that must land together with the balance.
    void ChangeMoney(int amount, Platform::PreferenceChanges alongside);
    // Development key H: logs what the hint button would show, without its price.
    void LogHint();
    // The board came to rest: every motion has ended.
    void BoardSettled();
    // The board before a change Undo can take back.
    void RememberBoardBeforeChange();
    Platform::Sequence SettleAfterUndo();
    int FewestMoves();
    void AttachTaps();
    void DetachTaps();
    bool AnyContainerProcessing() const;
    static int StoredLevelNumber();
    // Which play this load is, from the choice made before it (a replay of a
    // level not yet won, or a daily without its template, is the current level).
    void ChoosePlay();
    int StarsOfThisWin();
    // Commits the win's record and reward; returns the coins the win pays.
    int RecordWin(int stars);
    // The number the level reports use: the level played, shown as index + 1.
    int PlayingLevelNumber() const;
    // A loss or a dead end: a failed level, or a daily puzzle not solved this time.
    void ReportFailure();

    bool tapsAttached_ = false;
    bool won_ = false;
    bool boardWon_ = false;
    bool rewardCollected_ = false;
    Project::PlayChoice playing_;

    Platform::Ref<Level> levelTemplate_;
    std::map<std::string, uint64_t, std::less<>> containerIds_;
    mutable BoardSnapshot board_;
    mutable int64_t boardFrame_ = -1;
    mutable int boardReadVersion_ = -1;
    int boardVersion_ = 0;
    int layoutVersion_ = 0;
    // The last board at rest, and whether a change was made since.
    BoardSnapshot settled_;
    bool changedSinceSettled_ = false;
    BoardSnapshot startBoard_;
    std::vector<BoardSnapshot> history_;
    bool undoing_ = false;
    bool extraTubeUsed_ = false;
    bool boughtMoves_ = false;
    int starsEarned_ = 0;
    int playingIndex_ = 0;
};
