#include "Project/Game/GameHud.h"

#include "Project/DevTools/DevTools.h"
#include "Project/Game/HudActions.h"
#include "Project/Game/Hint.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Scripts/Core/Options.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/UIM.h"
#include "Tessaro/Scene/InputPanel.h"

#include "Platform/Scene/Engine.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"

using namespace Platform;
using Project::Scripts::Managers::Options;

namespace {

const Color kPanelDim(0.02f, 0.03f, 0.08f, 0.62f);
const Color kCard(0.16f, 0.2f, 0.33f, 0.97f);
const Color kAccent(1.0f, 0.78f, 0.2f, 1.0f);
const Color kGreen(0.18f, 0.77f, 0.45f, 1.0f);
const Color kRed(0.93f, 0.3f, 0.36f, 1.0f);
const Color kBlue(0.23f, 0.53f, 1.0f, 1.0f);
const Color kChip(0.1f, 0.13f, 0.22f, 0.85f);

RectTransform& Place(Component& c, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    return UIFactory::Place(c, anchor, position, size, pivot);
}

Text& Label(const char* name, Component& parent, std::string text, int size, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = UIFactory::CreateText(name, parent, std::move(text));
    t.fontSize = size;
    t.alignment = align;
    t.SetColor(color);
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(const char* name, Component& parent, const char* label, Color color, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    Button& b = UIFactory::CreateButton(name, parent, label);
    b.GetComponent<Image>()->SetColor(color);
    b.GetComponent<Image>()->sprite = "rounded";
    Place(b, anchor, position, size);
    if (auto text = b.GetGameObject().GetComponentInChildren<Text>()) {
        text->fontSize = 48;
        text->fontStyle = FontStyle::Bold;
        text->SetColor(Color::White());
    }
    return b;
}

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

    // The input panel comes first, so everything drawn after it takes presses before it does.
    Image& inputImage = UIFactory::CreateImage("InputPanel", canvas, Color(0, 0, 0, 0));
    inputImage.GetComponent<RectTransform>()->StretchToParent();
    inputImage.GetGameObject().AddComponent<InputPanel>();

    UIM& hud = canvas.GetGameObject().AddComponent<UIM>();

    // Top bar: level caption in the middle, moves on the left, coins on the right.
    Image& levelChip = UIFactory::CreateImage("LevelChip", canvas, kChip);
    levelChip.sprite = "rounded";
    levelChip.raycastTarget = false;
    Place(levelChip, {0.5f, 1.0f}, {0, -110}, {360, 110});
    Text& levelText = Label("LevelText", levelChip, "Level 1", 60, Color::White());
    levelText.fontStyle = FontStyle::Bold;
    levelText.GetComponent<RectTransform>()->StretchToParent();

    Image& movesChip = UIFactory::CreateImage("MovesChip", canvas, kChip);
    movesChip.sprite = "rounded";
    movesChip.raycastTarget = false;
    Place(movesChip, {0.0f, 1.0f}, {170, -110}, {260, 110});
    Text& movesCaption = Label("MovesCaption", movesChip, "Moves", 34, Color(0.75f, 0.8f, 0.95f, 1));
    Place(movesCaption, {0.5f, 1.0f}, {0, -24}, {240, 40});
    Text& moveCount = Label("MoveCountText", movesChip, "0", 56, Color::White());
    moveCount.fontStyle = FontStyle::Bold;
    Place(moveCount, {0.5f, 0.0f}, {0, 38}, {240, 64});

    Image& coinChip = UIFactory::CreateImage("CoinChip", canvas, kChip);
    coinChip.sprite = "rounded";
    coinChip.raycastTarget = false;
    Place(coinChip, {1.0f, 1.0f}, {-170, -110}, {260, 110});
    Image& coinIcon = UIFactory::CreateImage("CoinIcon", coinChip, kAccent);
    coinIcon.sprite = "circle";
    coinIcon.raycastTarget = false;
    Place(coinIcon, {0.0f, 0.5f}, {55, 0}, {64, 64});
    Text& moneyText = Label("MoneyText", coinChip, "0", 54, Color::White(), TextAnchor::MiddleRight);
    moneyText.fontStyle = FontStyle::Bold;
    Place(moneyText, {1.0f, 0.5f}, {-24, 0}, {160, 80}, {1.0f, 0.5f});

    Image& coinBurst = UIFactory::CreateImage("CoinParticle", coinChip, kAccent);
    coinBurst.effect = Image::Effect::CoinFountain;
    coinBurst.raycastTarget = false;
    Place(coinBurst, {0.0f, 0.5f}, {55, -140}, {220, 220});
    coinBurst.GetGameObject().SetActive(false);

    // Tutorial prompts above the board, under the top bar (inside the band the
    // board's framing keeps clear, Levels::kHudTopBand).
    Text& prompt0 = Label("Tutorial0", canvas, "Tap a tube to pick up its top balls", 50, Color::White());
    Place(prompt0, {0.5f, 1.0f}, {0, -240}, {1000, 90});
    prompt0.GetGameObject().SetActive(false);
    Text& prompt1 = Label("Tutorial1", canvas, "Now tap a tube with room and the same colour on top", 44, kAccent);
    Place(prompt1, {0.5f, 1.0f}, {0, -240}, {1000, 90});
    prompt1.GetGameObject().SetActive(false);

    // Option toggles, bottom left.
    Options& options = canvas.GetGameObject().AddComponent<Options>();
    Button& sound = MakeButton("sound", canvas, "", kChip, {0.0f, 0.0f}, {110, 120}, {130, 130});
    Text& soundOn = Label("SoundOn", sound, "Sound on", 26, Color::White());
    Text& soundOff = Label("SoundOff", sound, "Sound off", 26, Color(0.6f, 0.6f, 0.7f, 1));
    soundOn.GetComponent<RectTransform>()->StretchToParent();
    soundOff.GetComponent<RectTransform>()->StretchToParent();
    sound.onClick.AddStoredListener(options, &Options::ChangeSounds);
    Button& vibration = MakeButton("vibration", canvas, "", kChip, {0.0f, 0.0f}, {260, 120}, {130, 130});
    Text& vibOn = Label("VibrationOn", vibration, "Buzz on", 26, Color::White());
    Text& vibOff = Label("VibrationOff", vibration, "Buzz off", 26, Color(0.6f, 0.6f, 0.7f, 1));
    vibOn.GetComponent<RectTransform>()->StretchToParent();
    vibOff.GetComponent<RectTransform>()->StretchToParent();
    vibration.onClick.AddStoredListener(options, &Options::ChangeVibrations);
    Button& symbols = MakeButton("symbols", canvas, "", kChip, {0.0f, 0.0f}, {410, 120}, {130, 130});
    Text& symbolsOn = Label("SymbolsOn", symbols, "Symbols on", 26, Color::White());
    Text& symbolsOff = Label("SymbolsOff", symbols, "Symbols off", 26, Color(0.6f, 0.6f, 0.7f, 1));
    symbolsOn.GetComponent<RectTransform>()->StretchToParent();
    symbolsOff.GetComponent<RectTransform>()->StretchToParent();
    symbols.onClick.AddStoredListener(options, &Options::ChangeSymbols);
    options.sounds = {Ref<GameObject>(soundOn.GetGameObject()), Ref<GameObject>(soundOff.GetGameObject())};
    options.symbols = {Ref<GameObject>(symbolsOn.GetGameObject()), Ref<GameObject>(symbolsOff.GetGameObject())};
    options.vibrations = {Ref<GameObject>(vibOn.GetGameObject()), Ref<GameObject>(vibOff.GetGameObject())};

    // A way out of any board, bottom right under the thumb: even a dead end the
    // rules did not foresee is one tap from a fresh start. A result panel covers it.
    Button& playRestart = MakeButton("restart", canvas, "Restart", kChip, {1.0f, 0.0f}, {-150, 120}, {240, 130});
    if (auto text = playRestart.GetGameObject().GetComponentInChildren<Text>()) text->fontSize = 40;
    playRestart.onClick.AddStoredListener(gm, &GM::ReloadGame);

    // The hint, between the toggles and the restart button, its price on it.
    Hint& hint = canvas.GetGameObject().AddComponent<Hint>();
    hint.price = content.config.hintPrice;
    hint.canvas = canvas;
    hint.restartButton = playRestart;
    Button& hintButton = MakeButton("hint", canvas, "", kChip, {0.0f, 0.0f}, {642, 120}, {220, 130});
    Text& hintLabel = Label("HintLabel", hintButton, "Hint", 42, Color::White());
    hintLabel.fontStyle = FontStyle::Bold;
    Place(hintLabel, {0.5f, 1.0f}, {0, -40}, {200, 56});
    Image& hintCoin = UIFactory::CreateImage("HintCoin", hintButton, kAccent);
    hintCoin.sprite = "circle";
    hintCoin.raycastTarget = false;
    Place(hintCoin, {0.5f, 0.0f}, {-30, 36}, {34, 34});
    Text& hintPrice = Label("HintPrice", hintButton, std::to_string(hint.price), 34, kAccent, TextAnchor::MiddleLeft);
    Place(hintPrice, {0.5f, 0.0f}, {26, 36}, {80, 44});
    hintButton.onClick.AddStoredListener(hint, &Hint::Ask);

    // What the hint says when it shows no move, where the tutorial prompts stand:
    // on a chip, so that it reads over a prompt shown at the same time.
    Image& hintCaption = UIFactory::CreateImage("HintCaption", canvas, Color(kCard.r, kCard.g, kCard.b, 1.0f));
    hintCaption.sprite = "rounded";
    hintCaption.raycastTarget = false;
    Place(hintCaption, {0.5f, 1.0f}, {0, -240}, {1000, 90});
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

    // Result panels.
    HudActions& actions = canvas.GetGameObject().AddComponent<HudActions>();
    Image* card = nullptr;
    GameObject& winPanel = Panel("WinPanel", canvas, "Level complete!", kAccent, card);
    Text& winLevel = Label("WinLevelText", *card, "Level 1", 52, Color::White());
    Place(winLevel, {0.5f, 1.0f}, {0, -230}, {700, 70});
    Text& rewardCaption = Label("RewardCaption", *card, "Reward", 40, Color(0.75f, 0.8f, 0.95f, 1));
    Place(rewardCaption, {0.5f, 0.5f}, {0, 110}, {700, 60});
    Text& winAmount = Label("WinAmountText", *card, "0", 110, kAccent);
    winAmount.fontStyle = FontStyle::Bold;
    Place(winAmount, {0.5f, 0.5f}, {0, 0}, {700, 140});
    Button& collect = MakeButton("collect", *card, "Collect", kGreen, {0.5f, 0.0f}, {0, 150}, {520, 150});
    collect.onClick.AddStoredListener(gm, &GM::EarnMoney);
    collect.onClick.AddStoredListener(actions, &HudActions::LockCollect);

    GameObject& losePanel = Panel("LosePanel", canvas, "Out of moves", kRed, card);
    Text& loseHint = Label("LoseHint", *card, "5 more moves for 100 coins?", 44, Color::White());
    Place(loseHint, {0.5f, 0.5f}, {0, 120}, {780, 80});
    Button& buy = MakeButton("buy-moves", *card, "+5 moves   100", kBlue, {0.5f, 0.0f}, {0, 340}, {600, 150});
    buy.onClick.AddStoredListener(gm, &GM::PurchaseMoveCount);
    buy.onClick.AddStoredListener(actions, &HudActions::HideLosePanel);
    Button& loseRestart = MakeButton("lose-restart", *card, "Try again", kRed, {0.5f, 0.0f}, {0, 150}, {600, 140});
    loseRestart.onClick.AddStoredListener(gm, &GM::ReloadGame);

    GameObject& retryPanel = Panel("RetryPanel", canvas, "No moves left", kRed, card);
    Text& retryHint = Label("RetryHint", *card, "No two tubes can take a move", 44, Color::White());
    Place(retryHint, {0.5f, 0.5f}, {0, 80}, {780, 80});
    Button& restart = MakeButton("restart", *card, "Restart", kBlue, {0.5f, 0.0f}, {0, 180}, {600, 150});
    restart.onClick.AddStoredListener(gm, &GM::ReloadGame);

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
}

std::optional<Vector2> HudButtonCentre(const std::string& name) {
    static const char* kNames[] = {"collect", "buy-moves", "lose-restart", "restart", "sound", "vibration", "symbols", "hint",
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
