#include "Project/Game/GameHud.h"

#include "Extensions/Hand.h"
#include "Project/DevTools/DevTools.h"
#include "Project/Game/BoardToolButtons.h"
#include "Project/Game/BuyButtonLook.h"
#include "Project/Game/FitTextWidth.h"
#include "Project/Game/HudArrangement.h"
#include "Project/Game/KeyboardPlay.h"
#include "Project/Game/Narrator.h"
#include "Project/Game/HudActions.h"
#include "Project/Game/Hint.h"
#include "Project/Game/HudWidgets.h"
#include "Project/Game/LevelMapScreen.h"
#include "Project/Game/WinStars.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Scripts/Core/Options.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/MovePurchase.h"
#include "Project/Scripts/Managers/UIM.h"
#include "Tessaro/Scene/InputPanel.h"

#include "Platform/Scene/Engine.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"

#include <array>

using namespace Platform;
using Project::Scripts::Managers::Options;
using namespace HudWidgets;

namespace {

const Color kPanelDim(0.02f, 0.03f, 0.08f, 0.62f);
const Color kCard(0.16f, 0.2f, 0.33f, 0.97f);
const Color kAccent(1.0f, 0.78f, 0.2f, 1.0f);
// Button faces deep enough that their white captions keep a 4.5:1 contrast.
const Color kGreen(0.1f, 0.5f, 0.27f, 1.0f);
const Color kRed(0.75f, 0.16f, 0.22f, 1.0f);
const Color kBlue(0.15f, 0.38f, 0.82f, 1.0f);
// Red for text on the panels' cards: light enough to read on them.
const Color kRedText(1.0f, 0.52f, 0.54f, 1.0f);
const Color kChip(0.1f, 0.13f, 0.22f, 0.85f);
const Color kToggleOff(0.62f, 0.65f, 0.75f, 1.0f);
const Color kCaption(0.75f, 0.8f, 0.95f, 1.0f);

// Every size below holds on the narrowest phone (360 CSS pixels across, a
// third of a CSS pixel to each canvas unit): touch targets at least 132 units
// (44 CSS pixels) each way, captions at least 36 units (12 CSS pixels).
constexpr int kSmallestCaption = 36;
constexpr float kToggleY = 130;
const Vector2 kToggleSize(160, 150);
const Vector2 kChipSize(220, 120);
// The level chip is also the button to the level map: three lines, as tall as a target.
const Vector2 kLevelChipSize(370, 160);
const Vector2 kCoinChipSize(330, 120);
const Vector2 kActionSize(240, 140);
// The wide layout's columns: chips down the left, buttons down the right.
constexpr float kColumnEdge = 20;

using Spot = HudArrangement::Placement;
// The row of buttons over the bottom one (Undo, "+1 tube") in the upright
// layout, inside the band the board keeps clear (Levels::kHudBottomBand).
constexpr float kFirstRowY = 92;
constexpr float kSecondRowY = 236;
// Upright, the two rows of buttons are as tall as a target needs, so the board keeps its room.
const Vector2 kRowSize(240, 132);

// A full-screen dimmed layer with a card in the middle; hidden until an outcome shows it.
GameObject& Panel(const char* name, Component& canvas, const char* title, Color titleColor, Image*& cardOut) {
    Image& dim = UIFactory::CreateImage(name, canvas, kPanelDim);
    dim.GetComponent<RectTransform>()->StretchToParent();
    Image& card = UIFactory::CreateImage("Card", dim, kCard);
    card.sprite = "rounded";
    Place(card, {0.5f, 0.5f}, {0, 0}, {860, 900});
    Text& heading = Label("Title", card, title, 84, titleColor);
    heading.fontStyle = FontStyle::Bold;
    Place(heading, {0.5f, 1.0f}, {0, -120}, {800, 130});
    dim.GetGameObject().SetActive(false);
    cardOut = &card;
    return dim.GetGameObject();
}

} // namespace

void BuildHud(GM& gm, const GameContent& content) {
    UI::Install();
    Canvas& canvas = UIFactory::CreateCanvas("HUD");
    Ref<CanvasScaler> existing = canvas.GetComponent<CanvasScaler>();
    CanvasScaler& scaler = existing ? *existing : canvas.GetGameObject().AddComponent<CanvasScaler>();
    // The whole design area stays on screen, as large as fits: what is apart on a
    // 9:16 phone stays apart on a 9:21 phone, a tablet or a landscape window, and
    // the board's framing keeps out of the same bands (Levels::HudMargins).
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {Levels::kHudReferenceWidth, Levels::kHudReferenceHeight};
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // Upright or beside the board, whichever the screen's shape asks for.
    HudArrangement& arrange = canvas.GetGameObject().AddComponent<HudArrangement>();
    arrange.scaler = scaler;
    auto place = [&](Component& element, Spot upright, Spot wide) {
        arrange.Add(*element.GetComponent<RectTransform>(), upright, wide);
    };

    // The input panel comes first, so everything drawn after it takes presses before it does.
    Image& inputImage = UIFactory::CreateImage("InputPanel", canvas, Color(0, 0, 0, 0));
    inputImage.GetComponent<RectTransform>()->StretchToParent();
    inputImage.GetGameObject().AddComponent<InputPanel>();

    UIM& hud = canvas.GetGameObject().AddComponent<UIM>();

    // Top bar: level caption in the middle, moves on the left, coins on the right.
    // The level chip is the way to the level map: its foot says so.
    Image& levelChipFace = UIFactory::CreateImage("LevelChip", canvas, kChip);
    levelChipFace.sprite = "rounded";
    levelChipFace.raycastTarget = false;
    place(levelChipFace, {{0.5f, 1.0f}, {0, -110}, kLevelChipSize},
          {{0.0f, 1.0f}, {kColumnEdge, -100}, kLevelChipSize, {0.0f, 0.5f}});
    Button& levelChip = MakeButton("levels", levelChipFace, "", Color(0, 0, 0, 0), {0.5f, 0.5f}, {0, 0}, kLevelChipSize);
    levelChip.GetComponent<RectTransform>()->StretchToParent();
    Text& levelText = Label("LevelText", levelChip, "Level 1", 56, Color::White());
    levelText.fontStyle = FontStyle::Bold;
    Place(levelText, {0.5f, 1.0f}, {0, -40}, {kLevelChipSize.x - 20, 64});
    // "Level 9999" stays on one line.
    FitTextWidth& levelFit = levelText.GetGameObject().AddComponent<FitTextWidth>();
    levelFit.width = kLevelChipSize.x - 30;
    levelFit.preferredSize = 56;
    levelFit.smallestSize = kSmallestCaption;
    Text& levelLabel = Label("LevelLabel", levelChip, "", kSmallestCaption, kAccent);
    levelLabel.fontStyle = FontStyle::Bold;
    Place(levelLabel, {0.5f, 1.0f}, {0, -92}, {kLevelChipSize.x - 20, 40});
    Text& levelsCaption = Label("LevelsCaption", levelChip, "Levels \xe2\x96\xbe", kSmallestCaption, kCaption);
    Place(levelsCaption, {0.5f, 0.0f}, {0, 26}, {kLevelChipSize.x - 20, 40});

    Image& movesChip = UIFactory::CreateImage("MovesChip", canvas, kChip);
    movesChip.sprite = "rounded";
    movesChip.raycastTarget = false;
    place(movesChip, {{0.0f, 1.0f}, {kColumnEdge, -110}, kChipSize, {0.0f, 0.5f}},
          {{0.0f, 1.0f}, {kColumnEdge, -250}, kChipSize, {0.0f, 0.5f}});
    Text& movesCaption = Label("MovesCaption", movesChip, "Moves", kSmallestCaption, kCaption);
    Place(movesCaption, {0.5f, 1.0f}, {0, -26}, {kChipSize.x - 16, 44});
    Text& moveCount = Label("MoveCountText", movesChip, "0", 52, Color::White());
    moveCount.fontStyle = FontStyle::Bold;
    Place(moveCount, {0.5f, 0.0f}, {0, 38}, {kChipSize.x - 16, 64});

    Image& coinChip = UIFactory::CreateImage("CoinChip", canvas, kChip);
    coinChip.sprite = "rounded";
    coinChip.raycastTarget = false;
    place(coinChip, {{1.0f, 1.0f}, {-kColumnEdge, -110}, kCoinChipSize, {1.0f, 0.5f}},
          {{0.0f, 1.0f}, {kColumnEdge, -390}, kCoinChipSize, {0.0f, 0.5f}});
    Image& coinIcon = UIFactory::CreateImage("CoinIcon", coinChip, kAccent);
    coinIcon.sprite = "circle";
    coinIcon.raycastTarget = false;
    Place(coinIcon, {0.0f, 0.5f}, {44, 0}, {56, 56});
    Text& moneyText = Label("MoneyText", coinChip, "0", 52, Color::White(), TextAnchor::MiddleRight);
    moneyText.fontStyle = FontStyle::Bold;
    const float kMoneyWidth = kCoinChipSize.x - 100;
    Place(moneyText, {1.0f, 0.5f}, {-18, 0}, {kMoneyWidth, 80}, {1.0f, 0.5f});
    // Nine digits of coins stay on one line.
    FitTextWidth& moneyFit = moneyText.GetGameObject().AddComponent<FitTextWidth>();
    moneyFit.width = kMoneyWidth;
    moneyFit.preferredSize = 52;
    moneyFit.smallestSize = kSmallestCaption;

    Image& coinBurst = UIFactory::CreateImage("CoinParticle", coinChip, kAccent);
    coinBurst.effect = Image::Effect::CoinFountain;
    coinBurst.raycastTarget = false;
    Place(coinBurst, {0.0f, 0.5f}, {55, -140}, {220, 220});
    coinBurst.GetGameObject().SetActive(false);

    // Tutorial prompts above the board, under the top bar (inside the band the
    // board's framing keeps clear, Levels::kHudTopBand).
    // Wide screens show them over the board's top, two lines at most, between the columns.
    const Spot promptUpright{{0.5f, 1.0f}, {0, -240}, {1000, 90}};
    const Spot promptWide{{0.5f, 1.0f}, {0, -75}, {860, 120}};
    Text& prompt0 = Label("Tutorial0", canvas, "Tap a tube to pick up its top balls", 50, Color::White());
    place(prompt0, promptUpright, promptWide);
    prompt0.GetGameObject().SetActive(false);
    Text& prompt1 = Label("Tutorial1", canvas, "Now tap a tube with room and the same colour on top", 44, kAccent);
    place(prompt1, promptUpright, promptWide);
    prompt1.GetGameObject().SetActive(false);
    // One-time prompts for a level's new kinds of container, in the same place.
    Text& blockedPrompt = Label("BlockedPrompt", canvas, "A closed cup opens once the tube in front of it is gone", 44,
                                Color::White());
    place(blockedPrompt, promptUpright, promptWide);
    blockedPrompt.GetGameObject().SetActive(false);
    Text& vanishingPrompt = Label("VanishingPrompt", canvas, "Some tubes vanish once emptied: the one behind steps up",
                                  44, Color::White());
    place(vanishingPrompt, promptUpright, promptWide);
    vanishingPrompt.GetGameObject().SetActive(false);

    // The tutorial's pointing hand; its pivot is the fingertip, which UIM puts on a container.
    RectTransform& handRect = UIFactory::CreateElement("TutorialHand", canvas);
    Place(handRect, {0.5f, 0.5f}, {0, 0}, {150, 190}, {0.32f, 1.0f});
    const Color kSkin(1.0f, 0.93f, 0.84f, 1.0f);
    Image& handPressed = UIFactory::CreateImage("HandPressed", handRect, kSkin);
    handPressed.sprite = "hand-pressed";
    Image& handReleased = UIFactory::CreateImage("HandReleased", handRect, kSkin);
    handReleased.sprite = "hand";
    for (Image* image : {&handPressed, &handReleased}) {
        image->raycastTarget = false;
        image->GetComponent<RectTransform>()->StretchToParent();
    }
    handPressed.SetEnabled(false);
    Hand& hand = handRect.GetGameObject().AddComponent<Hand>();
    hand.handSpriteRenderers = {Ref<Image>(handPressed), Ref<Image>(handReleased)};
    handRect.GetGameObject().SetActive(false);

    // Why a tap was refused: a caption just above the two rows of buttons, faded by UIM.
    Image& captionBack = UIFactory::CreateImage("RefusalCaption", canvas, Color(0.05f, 0.06f, 0.12f, 0.88f));
    captionBack.sprite = "rounded";
    captionBack.raycastTarget = false;
    place(captionBack, {{0.5f, 0.0f}, {0, 380}, {900, 110}}, {{0.5f, 0.0f}, {0, 90}, {860, 110}});
    Text& caption = Label("RefusalText", captionBack, "", 40, Color::White());
    caption.fontStyle = FontStyle::Bold;
    caption.GetComponent<RectTransform>()->StretchToParent();
    captionBack.GetGameObject().SetActive(false);

    // Option toggles, bottom left: an icon a thumb can find and a caption that
    // fits on one line, both switching with the option.
    Options& options = canvas.GetGameObject().AddComponent<Options>();
    auto toggle = [&](const char* name, float x, const char* icon, const char* onCaption, const char* offCaption,
                      void (Options::*change)()) {
        Button& button = MakeButton(name, canvas, "", kChip, {0.0f, 0.0f}, {x, kToggleY}, kToggleSize);
        // The same row at the foot of the left column on a wide screen.
        place(button, {{0.0f, 0.0f}, {x, kToggleY}, kToggleSize}, {{0.0f, 0.0f}, {x, kToggleY}, kToggleSize});
        button.onClick.AddStoredListener(options, change);
        std::array<Ref<GameObject>, 2> states;
        for (std::size_t off = 0; off < states.size(); ++off) {
            RectTransform& state = UIFactory::CreateElement(std::string(name) + (off ? "Off" : "On"), button);
            state.StretchToParent();
            Image& picture = UIFactory::CreateImage("Icon", state, off ? kToggleOff : Color::White());
            picture.sprite = std::string(icon) + (off ? "-off" : "");
            picture.raycastTarget = false;
            Place(picture, {0.5f, 1.0f}, {0, -46}, {64, 64});
            Text& stateCaption = Label("Caption", state, off ? offCaption : onCaption, kSmallestCaption, off ? kToggleOff : Color::White());
            Place(stateCaption, {0.5f, 0.0f}, {0, 30}, {kToggleSize.x - 6, 44});
            states[off] = state.GetGameObject();
        }
        return states;
    };
    options.sounds = toggle("sound", 100, "icon-sound", "Sound", "Muted", &Options::ChangeSounds);
    options.vibrations = toggle("vibration", 265, "icon-vibration", "Buzz", "No buzz", &Options::ChangeVibrations);
    options.symbols = toggle("symbols", 430, "icon-symbols", "Symbols", "Hidden", &Options::ChangeSymbols);

    // A way out of any board, bottom right under the thumb: even a dead end the
    // rules did not foresee is one tap from a fresh start. A result panel covers it.
    Button& playRestart = MakeButton("restart", canvas, "Restart", kChip, {1.0f, 0.0f}, {-150, kFirstRowY}, kRowSize);
    if (auto text = playRestart.GetGameObject().GetComponentInChildren<Text>()) text->fontSize = 40;
    place(playRestart, {{1.0f, 0.0f}, {-150, kFirstRowY}, kRowSize}, {{1.0f, 0.0f}, {-150, 120}, kActionSize});
    playRestart.onClick.AddStoredListener(gm, &GM::ReloadGame);

    // The hint, between the toggles and the restart button, its price on it.
    Hint& hint = canvas.GetGameObject().AddComponent<Hint>();
    hint.price = content.config.hintPrice;
    hint.canvas = canvas;
    hint.restartButton = playRestart;
    Button& hintButton = MakeButton("hint", canvas, "", kChip, {0.0f, 0.0f}, {650, kFirstRowY}, {220, kRowSize.y});
    // Above Restart in the right column on a wide screen.
    place(hintButton, {{0.0f, 0.0f}, {650, kFirstRowY}, {220, kRowSize.y}}, {{1.0f, 0.0f}, {-150, 290}, kActionSize});
    Text& hintLabel = Label("HintLabel", hintButton, Hint::kButtonCaption, 42, Color::White());
    hint.buttonLabel = hintLabel;
    hintLabel.fontStyle = FontStyle::Bold;
    Place(hintLabel, {0.5f, 1.0f}, {0, -42}, {200, 56});
    // "Thinking", while the answer is worked out, stays on one line.
    FitTextWidth& hintFit = hintLabel.GetGameObject().AddComponent<FitTextWidth>();
    hintFit.width = 190;
    hintFit.preferredSize = 42;
    hintFit.smallestSize = kSmallestCaption;
    Image& hintCoin = UIFactory::CreateImage("HintCoin", hintButton, kAccent);
    hintCoin.sprite = "circle";
    hintCoin.raycastTarget = false;
    Place(hintCoin, {0.5f, 0.0f}, {-30, 38}, {36, 36});
    Text& hintPrice = Label("HintPrice", hintButton, std::to_string(hint.price), kSmallestCaption, kAccent, TextAnchor::MiddleLeft);
    Place(hintPrice, {0.5f, 0.0f}, {28, 38}, {84, 46});
    hintButton.onClick.AddStoredListener(hint, &Hint::Ask);

    // Undo stands on Restart, the same size and as near the thumb; "+1 tube"
    // on the hint, its price on it like the hint's.
    BoardToolButtons& tools = canvas.GetGameObject().AddComponent<BoardToolButtons>();
    tools.tubeColor = kChip;
    tools.offerColor = kGreen;
    // Upright: a row over Restart and the hint; wide: further up the right column.
    Button& playUndo = MakeButton("undo", canvas, BoardToolButtons::kUndoCaption, kChip, {1.0f, 0.0f},
                                  {-150, kSecondRowY}, kRowSize);
    place(playUndo, {{1.0f, 0.0f}, {-150, kSecondRowY}, kRowSize}, {{1.0f, 0.0f}, {-150, 455}, kActionSize});
    if (auto text = playUndo.GetGameObject().GetComponentInChildren<Text>()) text->fontSize = 40;
    playUndo.onClick.AddStoredListener(gm, &GM::Undo);
    Button& tubeButton = MakeButton("add-tube", canvas, "", kChip, {0.0f, 0.0f}, {650, kSecondRowY}, {220, kRowSize.y});
    place(tubeButton, {{0.0f, 0.0f}, {650, kSecondRowY}, {220, kRowSize.y}}, {{1.0f, 0.0f}, {-150, 620}, kActionSize});
    Text& tubeLabel = Label("TubeLabel", tubeButton, BoardToolButtons::kTubeCaption, 42, Color::White());
    tubeLabel.fontStyle = FontStyle::Bold;
    Place(tubeLabel, {0.5f, 1.0f}, {0, -42}, {210, 56});
    Image& tubeCoin = UIFactory::CreateImage("TubeCoin", tubeButton, kAccent);
    tubeCoin.sprite = "circle";
    tubeCoin.raycastTarget = false;
    Place(tubeCoin, {0.5f, 0.0f}, {-30, 36}, {34, 34});
    Text& tubeNote = Label("TubeNote", tubeButton, std::to_string(content.config.extraTubePrice), 36, kAccent,
                           TextAnchor::MiddleLeft);
    Place(tubeNote, {0.5f, 0.0f}, {28, 38}, {84, 46});
    tubeButton.onClick.AddStoredListener(gm, &GM::AddExtraTube);
    tools.tubeButton = tubeButton;
    tools.tubeNote = tubeNote;
    tools.tubeCoin = tubeCoin;

    // What the hint says when it shows no move, where the tutorial prompts stand:
    // on a chip, so that it reads over a prompt shown at the same time.
    Image& hintCaption = UIFactory::CreateImage("HintCaption", canvas, Color(kCard.r, kCard.g, kCard.b, 1.0f));
    hintCaption.sprite = "rounded";
    hintCaption.raycastTarget = false;
    place(hintCaption, promptUpright, promptWide);
    Text& hintText = Label("HintText", hintCaption, "", 44, Color::White());
    hintText.GetComponent<RectTransform>()->StretchToParent();
    hintCaption.GetGameObject().SetActive(false);
    hint.caption = hintCaption.GetGameObject();
    hint.captionText = hintText;

    // The hand that shows the hinted move; its fingertip is its pivot.
    Image& hintHand = UIFactory::CreateImage("HintHand", canvas, Color(1.0f, 0.86f, 0.72f, 1.0f));
    hintHand.sprite = "hand";
    hintHand.raycastTarget = false;
    Place(hintHand, {0.5f, 0.5f}, {0, 0}, {150, 150}, {0.32f, 1.0f});
    hintHand.GetGameObject().SetActive(false);
    hint.hand = hintHand;

    // Once a day, where the prompts stand when none is shown: the way to today's puzzle.
    Button& announcement = MakeButton("todays-puzzle", canvas, "Today's puzzle \xe2\x96\xb8", Color(0.36f, 0.22f, 0.58f, 1.0f),
                                      {0.5f, 1.0f}, {0, -262}, {560, 132}, 42);
    place(announcement, {{0.5f, 1.0f}, {0, -262}, {560, 132}}, {{0.5f, 1.0f}, {0, -80}, {560, 132}});
    announcement.GetGameObject().SetActive(false);

    // Result panels.
    HudActions& actions = canvas.GetGameObject().AddComponent<HudActions>();
    Image* card = nullptr;
    GameObject& winPanel = Panel("WinPanel", canvas, "Level complete!", kAccent, card);
    Text& winLevel = Label("WinLevelText", *card, "Level 1", 52, Color::White());
    Place(winLevel, {0.5f, 1.0f}, {0, -230}, {700, 70});
    Text& rewardCaption = Label("RewardCaption", *card, "Reward", 40, kCaption);
    Place(rewardCaption, {0.5f, 0.5f}, {0, 150}, {700, 60});
    // The reward reads as coins: a coin, then the amount beside it.
    Image& rewardCoin = UIFactory::CreateImage("RewardCoin", *card, kAccent);
    rewardCoin.sprite = "coin";
    rewardCoin.raycastTarget = false;
    Place(rewardCoin, {0.5f, 0.5f}, {-70, 40}, {110, 110});
    Text& winAmount = Label("WinAmountText", *card, "0", 110, kAccent, TextAnchor::MiddleLeft);
    winAmount.fontStyle = FontStyle::Bold;
    Place(winAmount, {0.5f, 0.5f}, {0, 40}, {360, 140}, {0.0f, 0.5f});
    // The stars of the win, filled one by one once the panel shows.
    WinStars& winStars = card->GetGameObject().AddComponent<WinStars>();
    winStars.filledColor = kAccent;
    // Empty stars read as stars still, just not gold.
    winStars.emptyColor = Color(0.62f, 0.66f, 0.8f, 1.0f);
    for (size_t i = 0; i < winStars.stars.size(); ++i) {
        Text& star = Label("Star", *card, WinStars::kStar, 104, winStars.emptyColor);
        Place(star, {0.5f, 0.0f}, {(static_cast<float>(i) - 1.0f) * 140.0f, 308}, {124, 124});
        winStars.stars[i] = star;
    }
    Button& collect = MakeButton("collect", *card, "Collect", kGreen, {0.5f, 0.0f}, {0, 150}, {520, 150});
    collect.onClick.AddStoredListener(gm, &GM::EarnMoney);
    collect.onClick.AddStoredListener(actions, &HudActions::LockCollect);

    GameObject& losePanel = Panel("LosePanel", canvas, "Out of moves", kRedText, card);
    Text& loseHint = Label("LoseHint", *card, MovePurchaseOffer(), 44, Color::White());
    Place(loseHint, {0.5f, 0.5f}, {0, 120}, {780, 80});
    Button& buy = MakeButton("buy-moves", *card, MovePurchaseCaption().c_str(), kBlue, {0.5f, 0.0f}, {0, 340}, {600, 150});
    Ref<Text> buyCaption = buy.GetGameObject().GetComponentInChildren<Text>();
    if (buyCaption) {
        buyCaption->alignment = TextAnchor::MiddleCenter;
        Place(*buyCaption, {0.5f, 0.5f}, {-40, 0}, {480, 140});
    }
    Image& buyCoin = UIFactory::CreateImage("BuyCoin", buy, kAccent);
    buyCoin.sprite = "coin";
    buyCoin.raycastTarget = false;
    Place(buyCoin, {1.0f, 0.5f}, {-70, 0}, {64, 64});
    BuyButtonLook& buyLook = buy.GetGameObject().AddComponent<BuyButtonLook>();
    buyLook.caption = buyCaption;
    buyLook.coin = buyCoin;
    buyLook.usableColor = kBlue;
    buy.onClick.AddStoredListener(gm, &GM::PurchaseMoveCount);
    buy.onClick.AddStoredListener(actions, &HudActions::HideLosePanel);
    Button& loseRestart = MakeButton("lose-restart", *card, "Try again", kRed, {0.5f, 0.0f}, {-120, 150}, {360, 140});
    loseRestart.onClick.AddStoredListener(gm, &GM::ReloadGame);
    Button& loseUndo = MakeButton("undo", *card, BoardToolButtons::kUndoCaption, kBlue, {0.5f, 0.0f}, {190, 150},
                                  {220, 140});
    loseUndo.onClick.AddStoredListener(gm, &GM::Undo);

    GameObject& retryPanel = Panel("RetryPanel", canvas, "Stuck", kRedText, card);
    Text& retryHint = Label("RetryHint", *card, "No move can change the board", 44, Color::White());
    Place(retryHint, {0.5f, 0.5f}, {0, 80}, {780, 80});
    Button& restart = MakeButton("restart", *card, "Restart", kBlue, {0.5f, 0.0f}, {-120, 150}, {360, 140});
    restart.onClick.AddStoredListener(gm, &GM::ReloadGame);
    Button& retryUndo = MakeButton("undo", *card, BoardToolButtons::kUndoCaption, kBlue, {0.5f, 0.0f}, {190, 150},
                                   {220, 140});
    retryUndo.onClick.AddStoredListener(gm, &GM::Undo);
    const std::string offer = BoardToolButtons::RetryOffer(content.config.extraTubePrice);
    Button& retryTube = MakeButton("retry-add-tube", *card, offer.c_str(), kGreen, {0.5f, 0.0f}, {0, 340}, {700, 140});
    Ref<Text> retryTubeCaption = retryTube.GetGameObject().GetComponentInChildren<Text>();
    if (retryTubeCaption) retryTubeCaption->fontSize = 40;
    retryTube.onClick.AddStoredListener(gm, &GM::AddExtraTube);
    retryTube.GetGameObject().SetActive(false);
    tools.undoButtons = {Ref<Button>(playUndo), Ref<Button>(loseUndo), Ref<Button>(retryUndo)};
    tools.undoColors = {kChip, kBlue, kBlue};
    tools.retryTubeButton = retryTube;
    tools.retryTubeCaption = retryTubeCaption;

    // The level map covers everything else while it is open.
    LevelMapScreen& map = BuildLevelMap(canvas, content.levels ? content.levels->ShippedCount() : 0, content.words);
    levelChip.onClick.AddStoredListener(map, &LevelMapScreen::Open);
    announcement.onClick.AddStoredListener(map, &LevelMapScreen::PlayDaily);

    // Keyboard play and the spoken account of the game, over the whole HUD.
    canvas.GetGameObject().AddComponent<KeyboardPlay>().canvas = canvas;
    canvas.GetGameObject().AddComponent<Narrator>();

    actions.losePanel = losePanel;
    actions.collectButton = collect;

    hud.levelTexts = {Ref<Text>(levelText), Ref<Text>(winLevel)};
    hud.moneyText = moneyText;
    hud.moveCountText = moveCount;
    hud.purchaseMoveCountButton = buy;
    hud.winAmountText = winAmount;
    hud.winPanel = winPanel;
    hud.losePanel = losePanel;
    hud.retryPanel = retryPanel;
    hud.coinParticle = coinBurst.GetGameObject();
    hud.tutorials = {Ref<GameObject>(prompt0.GetGameObject()), Ref<GameObject>(prompt1.GetGameObject())};
    hud.tutorialHand = hand;
    hud.blockedPrompt = blockedPrompt.GetGameObject();
    hud.vanishingPrompt = vanishingPrompt.GetGameObject();
    hud.refusalCaption = caption;
    hud.refusalCaptionBack = captionBack;
    hud.levelLabelText = levelLabel;
    hud.difficultyWords = content.words;
    hud.rewardCaption = rewardCaption;
    hud.dailyAnnouncement = announcement.GetGameObject();
}

std::optional<Vector2> HudButtonCentre(const std::string& name) {
    static const char* kNames[] = {"collect", "buy-moves", "lose-restart", "restart", "sound", "vibration", "symbols", "hint",
                                   "levels", "map-close", "daily", "todays-puzzle",
                                   "undo", "add-tube", "retry-add-tube",
                                   DevToolsButtons::Open, DevToolsButtons::Close, DevToolsButtons::Gizmos,
                                   DevToolsButtons::ResetData, DevToolsButtons::ResetTimeScale};
    bool known = false;
    for (const char* n : kNames) known = known || name == n;
    if (!known) return std::nullopt;
    // Two buttons share a name where they do the same thing (the playing screen's
    // restart and the retry panel's): the one a press at its centre reaches counts.
    UI::UpdateLayouts();
    for (Ref<Button>& button : Engine::FindObjectsOfType<Button>()) {
        if (!button->IsActiveAndEnabled() || button->Name() != name) continue;
        Ref<RectTransform> rect = button->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vector2 centre = UI::ScreenCenter(*rect);
        const GameObject* hit = EventSystem::Raycast(centre).gameObject.Get();
        for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t != nullptr; t = t->ParentPtr())
            if (&t->GetGameObject() == &button->GetGameObject()) return centre;
    }
    return std::nullopt;
}

void AddHudState(nlohmann::json& state) {
    DevToolsState tools = ReadDevToolsState();
    state["debugPanel"] = tools.present ? nlohmann::json(tools.debugPanelOpen) : nlohmann::json(nullptr);
    state["fps"] = tools.present ? nlohmann::json(tools.fpsText) : nlohmann::json(nullptr);
}
