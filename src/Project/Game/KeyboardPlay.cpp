#include "Project/Game/KeyboardPlay.h"

#include "Project/Game/HudWidgets.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/UIM.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenToCanvas.h"
#include "Platform/UI/UIFactory.h"

#include <cctype>
#include <cstring>

using namespace Platform;

namespace {

const Color kKeyColour(1.0f, 0.86f, 0.45f, 1.0f);
const Color kKeyChip(0.06f, 0.08f, 0.15f, 0.88f);

// The chip a tube's key stands on.
GameObject& ChipOf(Text& label) {
    Ref<Transform> parent = label.GetTransform().Parent();
    return parent ? parent->GetGameObject() : label.GetGameObject();
}

// The keys typed this frame that play the game, in a fixed order.
std::vector<std::string> KeysDown() {
    std::vector<std::string> down;
    if (!Input::AnyKeyDown()) return down;
    for (const char* c = kContainerKeys; *c; ++c)
        if (Input::GetKeyDown(std::string(1, *c))) down.emplace_back(1, *c);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (Input::GetKeyDown(std::string(1, c))) down.emplace_back(1, c);
    if (Input::GetKeyDown("Escape")) down.emplace_back("Escape");
    return down;
}

// A button's badge showing its letter, made the first time it is needed.
Text& BadgeOf(Button& button) {
    for (const Ref<Text>& text : button.GetGameObject().GetComponentsInChildren<Text>(true))
        if (text->GetGameObject().Name() == "KeyBadge") return *text;
    Text& badge = HudWidgets::Label("KeyBadge", button, "", 36, kKeyColour);
    badge.fontStyle = FontStyle::Bold;
    HudWidgets::Place(badge, {0.0f, 1.0f}, {6, -4}, {48, 48}, {0.0f, 1.0f});
    return badge;
}

} // namespace

void KeyboardPlay::Update() {
    // The window's close box asks as a last Escape does, whatever is on screen.
    if (Application::TakeQuitAsk()) AskOrQuit();
    // The board view is taken only on the frames that need it: when a container
    // is new (keys are dealt as a board first shows) or a key was typed. Most
    // frames need neither, and the view costs a snapshot of the whole board.
    std::vector<BoardContainerView> board;
    if (!EveryContainerHasItsKey()) {
        board = CaptureBoardView();
        if (!board.empty()) keys_.Update(board);
    }
    const std::vector<std::string> down = KeysDown();
    if (!down.empty() && board.empty()) board = CaptureBoardView();
    for (const std::string& key : down) {
        shown_ = true;
        if (key == "Escape") {
            typed_.clear();
            BackOut();
        } else if (std::strchr(kContainerKeys, key[0]) != nullptr) {
            typed_ += key;
            if (typed_.size() < keys_.KeyLength()) continue;
            for (const BoardContainerView& c : board)
                if (keys_.KeyOf(c.id) == typed_) TapContainer(c.id);
            typed_.clear();
        } else {
            PressButton(static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
        }
    }
    if (shown_) ShowKeys();
}

bool KeyboardPlay::EveryContainerHasItsKey() const {
    // The same containers and ids as the board view's, without the rest of it.
    const GM* gm = Engine::FindObjectOfType<GM>().Get();
    if (!gm) return true;
    for (const Ref<Container>& ref : gm->containers)
        if (const Container* c = ref.Get(); c && !keys_.Knows(gm->ContainerId(c->Name()))) return false;
    return true;
}

void KeyboardPlay::TapContainer(uint64_t id) {
    GM& gm = GM::Instance();
    if (gm.IsRoundOver() || UIM::Instance().PanelShown()) return;
    for (const BoardContainerView& c : CaptureBoardView()) {
        if (c.id != id || c.index >= gm.containers.size()) continue;
        Ref<Container> container = gm.containers[c.index];
        if (!container) return;
        if (container->IsTappable()) gm.Tap(container);
        else if (!container->blockers.empty() && !container->processing) gm.TapClosed(*container);
        return;
    }
}

void KeyboardPlay::PressButton(char key) {
    for (const KeyedButton& keyed : KeyedButtons()) {
        if (keyed.key != key) continue;
        if (Button* button = keyed.button.Get(); button && button->IsInteractable()) button->onClick.Invoke();
        return;
    }
}

void KeyboardPlay::BackOut() {
    GM& gm = GM::Instance();
    UIM& ui = UIM::Instance();
    if (ui.PanelShown()) {
        // The panel's first button is its way on: collect, try again, restart.
        static const char* kWaysOn[] = {"collect", "lose-restart", "restart"};
        const std::vector<KeyedButton> keyed = KeyedButtons();
        for (const char* name : kWaysOn)
            for (const KeyedButton& k : keyed)
                if (k.button && k.button->GetGameObject().Name() == name && k.button->IsInteractable()) {
                    k.button->onClick.Invoke();
                    return;
                }
        return;
    }
    if (gm.selected) {
        gm.Tap(nullptr);
        return;
    }
    AskOrQuit();
}

void KeyboardPlay::AskOrQuit() {
    if (!Application::CanQuit()) return;
    if (Time::UnscaledSeconds() - quitAskedAt_ <= kQuitSeconds) {
        Application::RequestQuit();
        return;
    }
    quitAskedAt_ = Time::UnscaledSeconds();
    UIM::Instance().ShowCaption(kQuitQuestion);
}

void KeyboardPlay::ShowKeys() {
    for (const KeyedButton& keyed : KeyedButtons())
        if (Button* button = keyed.button.Get()) BadgeOf(*button).SetText(std::string(1, static_cast<char>(std::toupper(keyed.key))));

    // Under each tube, the key that taps it.
    const Canvas* onCanvas = canvas.Get();
    Ref<RectTransform> canvasRect = onCanvas ? onCanvas->GetComponent<RectTransform>() : Ref<RectTransform>();
    const std::vector<BoardContainerView> board = CaptureBoardView();
    const bool covered = UIM::Instance().PanelShown();
    size_t used = 0;
    for (const BoardContainerView& c : board) {
        if (!canvasRect || !c.screenPoint || covered) break;
        Vector2 local;
        const GM& gm = GM::Instance();
        const Camera* camera = gm.cam.Get();
        if (!camera) break;
        // Just below the base's front edge.
        const Vector3 foot = camera->WorldToScreenPoint(c.position - camera->GetTransform().Up() * 0.9f);
        if (!ScreenPointToLocalPointInRectangle(*canvasRect, {foot.x, foot.y}, onCanvas->EventCamera(), local)) continue;
        if (used == tubeLabels_.size() || !tubeLabels_[used]) {
            // On a dark chip: the key reads on the board, on a tube's base and on the tutorial's hand alike.
            Image& chip = UIFactory::CreateImage("TubeKeyChip", *canvasRect, kKeyChip);
            chip.sprite = "rounded";
            chip.raycastTarget = false;
            HudWidgets::Place(chip, {0.5f, 0.5f}, {0, 0}, {72, 60});
            Text& label = HudWidgets::Label("TubeKey", chip, "", 40, kKeyColour);
            label.fontStyle = FontStyle::Bold;
            label.GetComponent<RectTransform>()->StretchToParent();
            if (used == tubeLabels_.size()) tubeLabels_.emplace_back(label);
            else tubeLabels_[used] = label;
        }
        Text& label = *tubeLabels_[used++];
        label.SetText(keys_.KeyOf(c.id));
        GameObject& chip = ChipOf(label);
        chip.SetActive(true);
        chip.GetTransform().SetPosition(canvasRect->LocalToWorld().MultiplyPoint({local.x, local.y, 0.0f}));
    }
    for (size_t i = used; i < tubeLabels_.size(); ++i)
        if (tubeLabels_[i]) ChipOf(*tubeLabels_[i]).SetActive(false);
}
