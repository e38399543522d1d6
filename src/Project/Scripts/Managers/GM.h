#pragma once
// The game manager: sets up the level when the scene loads, turns presses into
// taps and taps into moves, and decides the end of a round.
#include "Project/Scripts/Core/Ball.h"
#include "Project/Scripts/Core/Container.h"
#include "Project/Scripts/Core/Level.h"
#include "Tessaro/Scene/MonoSingleton.h"

#include "Platform/Components/AudioSource.h"
#include "Platform/Components/Camera.h"
#include "Platform/Render/Material.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Services/PreferenceChanges.h"
#include "Platform/UI/PointerEventData.h"

#include <functional>
#include <vector>

class GM final : public Tessaro::MonoSingleton<GM> {
public:
    // One row of the colour table, indexed by the numeric value of a ball's type.
    struct TypeClass {
        Ball::Type type = Ball::Type::Yellow;
        Platform::MaterialHandle material;
    };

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
    void AttachTaps();
    void DetachTaps();
    bool AnyContainerProcessing() const;
    static int StoredLevelNumber();

    bool tapsAttached_ = false;
    bool won_ = false;
    bool boardWon_ = false;
    bool rewardCollected_ = false;
};
