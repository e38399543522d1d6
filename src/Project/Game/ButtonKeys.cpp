/*
 * Finds the buttons a press can reach and gives each a letter. KeyedButtons walks the UI draw
 * list, tests each button's centre with a raycast, gathers its captions and asks ChooseKey for a
 * letter. Letters accumulate in one string that begins with the reserved ones, so earlier drawn
 * buttons choose first and no letter is dealt twice.
 */
#include "Project/Game/ButtonKeys.h"

#include "Project/Game/ContainerKeys.h"

#include "Platform/Core/Application.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"

#include <cctype>

using namespace Platform;

// With "u" taken, "Undo" gets n; with "undo" all taken, it gets a.
char ChooseKey(std::string_view label, std::string_view taken) {
    auto free = [&](char c) { return c >= 'a' && c <= 'z' && taken.find(c) == std::string_view::npos; };
    for (char c : label) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which UTF-8 bytes can be where char is signed.
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (free(lower)) return lower;
    }
    for (char c = 'a'; c <= 'z'; ++c)
        if (free(c)) return c;
    return 0;
}

std::string ReservedButtonKeys() {
    // The developer shortcuts keep their letters where they act.
    return std::string(kContainerKeys) + "q" + (Application::IsDevelopment() ? "rnmh" : "");
}

namespace {

// Whether a press at `point` reaches `button` (and not something drawn over it).
bool Reaches(Vector2 point, const Button& button) {
    const GameObject* hit = EventSystem::Raycast(point).gameObject.Get();
    // The ray may hit a child such as the caption, so the search climbs from the hit object
    // through its parents until it meets the button.
    for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t != nullptr; t = t->ParentPtr())
        if (&t->GetGameObject() == &button.GetGameObject()) return true;
    return false;
}

} // namespace

std::vector<KeyedButton> KeyedButtons(std::string_view reserved) {
    std::vector<KeyedButton> keyed;
    std::string taken(reserved);
    // Layouts are brought up to date first, as the centres and raycasts below depend on the
    // bounds.
    UI::UpdateLayouts();
    for (const UIDrawItem& item : UI::CollectDrawList()) {
        const Graphic* graphic = item.graphic.Get();
        if (!graphic) continue;
        Ref<Button> button = graphic->GetComponent<Button>();
        if (!button || !button->IsActiveAndEnabled()) continue;
        const Vector2 centre = item.bounds.Center();
        if (!Reaches(centre, *button)) continue;
        std::string label;
        // Every caption the button can show (a switch's both states), so its
        // letter stays the same when the switch flips.
        for (const Ref<Text>& text : button->GetGameObject().GetComponentsInChildren<Text>(true)) {
            // The badge shows a key rather than a caption, so its text must not take part in
            // choosing one.
            if (text->GetGameObject().Name() == "KeyBadge" || text->PlainText().empty()) continue;
            if (!label.empty()) label += ' ';
            label += text->PlainText();
        }
        if (label.empty()) label = button->GetGameObject().Name();
        const char key = ChooseKey(label, taken);
        // Once letters run out a button is left out of the list.
        if (!key) continue;
        taken += key;
        keyed.push_back({key, button, label, centre});
    }
    return keyed;
}
