/*
 * Builds a hidden confirmation panel and lets a front-end drive it through static calls that look
 * the component up in the scene each time. Ask shows the panel; its buttons then call Quit, which
 * only sets a flag for QuitChosen to report, or Stay, which hides the panel again. Nothing here
 * closes the window, so the caller has to read QuitChosen and act on it.
 */
#include "Project/Game/QuitQuestion.h"

#include "Project/Game/HudWidgets.h"

#include "Platform/Scene/Engine.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIFactory.h"

using namespace Platform;
using namespace HudWidgets;

namespace {

const Color kDim(0.02f, 0.03f, 0.08f, 0.7f);
const Color kCard(0.16f, 0.2f, 0.33f, 0.97f);
const Color kRed(0.75f, 0.16f, 0.22f, 1.0f);
const Color kBlue(0.15f, 0.38f, 0.82f, 1.0f);

QuitQuestion* Find() { return Engine::FindObjectOfType<QuitQuestion>().Get(); }

} // namespace

void QuitQuestion::BuildOn(Canvas& canvas) {
    // The component sits on the canvas object, not on the panel, so hiding the panel does not
    // deactivate it too.
    QuitQuestion& question = canvas.GetGameObject().AddComponent<QuitQuestion>();
    Image& dim = UIFactory::CreateImage("QuitPanel", canvas, kDim);
    dim.GetComponent<RectTransform>()->StretchToParent();
    Image& card = UIFactory::CreateImage("Card", dim, kCard);
    card.sprite = "rounded";
    Place(card, {0.5f, 0.5f}, {0, 0}, {860, 620});
    Text& title = Label("Title", card, kTitle, 76, Color::White());
    title.fontStyle = FontStyle::Bold;
    Place(title, {0.5f, 1.0f}, {0, -110}, {800, 120});
    Button& quit = MakeButton(kQuitButton, card, "Quit", kRed, {0.5f, 0.0f}, {0, 330}, {600, 140});
    quit.onClick.AddStoredListener(question, &QuitQuestion::Quit);
    Button& stay = MakeButton(kStayButton, card, "Keep playing", kBlue, {0.5f, 0.0f}, {0, 150}, {600, 140});
    stay.onClick.AddStoredListener(question, &QuitQuestion::Stay);
    dim.GetGameObject().SetActive(false);
    question.panel = dim.GetGameObject();
}

bool QuitQuestion::Ask() {
    QuitQuestion* question = Find();
    GameObject* shown = question ? question->panel.Get() : nullptr;
    if (!shown) return false;
    shown->SetActive(true);
    return true;
}

bool QuitQuestion::Shown() {
    QuitQuestion* question = Find();
    const GameObject* shown = question ? question->panel.Get() : nullptr;
    return shown && shown->ActiveSelf();
}

bool QuitQuestion::QuitChosen() {
    QuitQuestion* question = Find();
    return question && question->quitChosen_;
}

// Leaves the panel showing. No method clears the flag, so QuitChosen stays true even after a later
// Stay.
void QuitQuestion::Quit() { quitChosen_ = true; }

void QuitQuestion::Stay() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}
