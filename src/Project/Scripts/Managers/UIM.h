#pragma once
// The heads-up display: level caption, coins, moves, reward, result panels and
// the two-step first-time tutorial with its pointing hand, the one-time prompts
// for a level's new kinds of container and the caption of a refused tap. It holds
// references only; the numbers belong to the game manager and the level.
#include "Extensions/Hand.h"
#include "Project/Game/LevelWords.h"
#include "Project/Scripts/Managers/PendingSearch.h"
#include "Project/Scripts/Managers/TutorialMoves.h"
#include "Tessaro/Scene/MonoSingleton.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <cstdint>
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
    // Points at the container to tap, then at the target, until the first move.
    Platform::Ref<Hand> tutorialHand;
    // Shown on the first level that has a blocked or a vanishing container.
    Platform::Ref<Platform::GameObject> blockedPrompt;
    Platform::Ref<Platform::GameObject> vanishingPrompt;
    // Says why a tap was refused; refusalCaptionBack is drawn behind it and fades with it.
    Platform::Ref<Platform::Text> refusalCaption;
    Platform::Ref<Platform::Image> refusalCaptionBack;
    // Under the level caption: the level's difficulty word, or the daily puzzle's streak.
    Platform::Ref<Platform::Text> levelLabelText;
    LevelWords difficultyWords;
    // Says what the win pays: a replay and a daily puzzle solved before pay nothing.
    Platform::Ref<Platform::Text> rewardCaption;
    // "Today's puzzle", shown once a day for a while when no prompt is on screen.
    Platform::Ref<Platform::GameObject> dailyAnnouncement;
    static constexpr float kAnnouncementSeconds = 6.0f;

    // Present once the player has seen the prompt; missing reads as not seen.
    static constexpr const char* kSeenBlockedKey = "SeenBlocked";
    static constexpr const char* kSeenVanishingKey = "SeenVanishing";
    static constexpr const char* kFullCaption = "That one is full";
    static constexpr const char* kColourCaption = "Colours must match";
    static constexpr const char* kClosedCaption = "Closed until the tube in front of it is gone";
    // How long a refusal caption stays before it fades, and how long the fade takes.
    static constexpr float kCaptionHoldSeconds = 1.2f;
    static constexpr float kCaptionFadeSeconds = 0.4f;

    enum class Refusal { Full, ColourMismatch, Closed };

    void Start() override;
    void Update() override;
    // Whether a result panel (won, out of moves, stuck) is up: nothing else speaks over it.
    bool PanelShown() const;
    // Whether the first-time tutorial is on screen (until the player's first move).
    bool TutorialActive() const { return tutorialActive_; }
    // Set while another pointing hand (the hint's) is on screen: the tutorial's
    // hand steps aside, so the player never sees two.
    bool tutorialHandHeld = false;
    // Pulses the move label and shows the current move count.
    void UpdateMoveCount();
    // 0: a container was selected; 1: a move started.
    void TriggerTap(int value);
    // A tap on target was refused: it shakes and the caption says why.
    void ExplainRefusal(Container& target, Refusal why);
    // Shows a short line where refusals are explained, fading as they do.
    void ShowCaption(const std::string& line);
    // Counts the refusals explained so far this level, for whoever reports them.
    int refusalCount = 0;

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
        v(tutorialHand);
        v(blockedPrompt);
        v(vanishingPrompt);
        v(refusalCaption);
        v(refusalCaptionBack);
        v(levelLabelText);
        v(rewardCaption);
        v(dailyAnnouncement);
        v(shownPrompt_);
        v(pendingPrompts_);
    }

private:
    void QueueFirstTimePrompts();
    void ShowPlayCaptions();
    void AnnounceDaily();
    // Hides the prompt on screen and shows the next one waiting, if any.
    void ShowNextPrompt();
    void PointTutorialHand();
    // Works the tutorial move's search a slice a frame; the hand shows once it is found.
    void FindTutorialMoveSlice();
    Platform::Ref<Container> HandTarget();

    float captionBackAlpha_ = 1.0f;
    bool tutorialActive_ = false;
    std::optional<TutorialMove> tutorialMove_;
    PendingSearch<TutorialMoveSearch> tutorialSearch_;
    int tutorialSearchLayout_ = 0;
    int64_t tutorialSliceFrame_ = -1;
    Platform::Ref<Platform::GameObject> shownPrompt_;
    std::vector<Platform::Ref<Platform::GameObject>> pendingPrompts_;
};
