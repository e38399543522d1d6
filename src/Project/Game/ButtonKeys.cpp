#include "Project/Game/ButtonKeys.h"

#include "Project/DevTools/DevTools.h"
#include "Project/Game/QuitQuestion.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"

#include <algorithm>
#include <cctype>
#include <map>

using namespace Platform;

namespace {

Ref<Button> ButtonAbove(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.GetTransform(); t && &t->GetGameObject() != &root; t = t->ParentPtr())
        if (Ref<Button> b = t->GetGameObject().GetComponent<Button>()) return b;
    return {};
}

bool Reaches(const Button& button, Vector2 point) {
    const GameObject* hit = EventSystem::Raycast(point).gameObject.Get();
    return hit && (hit == &button.GetGameObject() || hit->GetTransform().IsChildOf(button.GetTransform()));
}

std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::string out = s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

} // namespace

char ChooseKey(std::string_view label, std::string_view taken) {
    auto free = [&](char c) { return c >= 'a' && c <= 'z' && taken.find(c) == std::string_view::npos; };
    for (char c : label) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (free(lower)) return lower;
    }
    for (char c = 'a'; c <= 'z'; ++c)
        if (free(c)) return c;
    return 0;
}

std::vector<ButtonKey> DealButtonKeys(std::string_view reservedKeys) {
    struct Seen {
        Ref<Button> button;
        std::string label;
        Rect bounds;
    };
    std::vector<Seen> seen;
    std::map<const Button*, size_t> byButton;
    for (const UIDrawItem& item : UI::CollectDrawList()) {
        const Canvas* canvas = item.canvas.Get();
        if (!canvas || !item.graphic) continue;
        Ref<Button> button = ButtonAbove(item.graphic->GetGameObject(), canvas->GetGameObject());
        if (!button) continue;
        auto [slot, added] = byButton.try_emplace(button.Get(), seen.size());
        if (added) seen.push_back({button, {}, item.bounds});
        Seen& s = seen[slot->second];
        const Rect& b = item.bounds;
        const float left = std::min(s.bounds.XMin(), b.XMin()), bottom = std::min(s.bounds.YMin(), b.YMin());
        s.bounds = Rect(left, bottom, std::max(s.bounds.XMax(), b.XMax()) - left, std::max(s.bounds.YMax(), b.YMax()) - bottom);
        if (const Text* text = item.graphic.As<Text>().Get()) {
            const std::string words = Trimmed(text->PlainText());
            if (!words.empty()) s.label += (s.label.empty() ? "" : " ") + words;
        }
    }
    std::vector<ButtonKey> keys;
    std::string taken(reservedKeys);
    for (const Seen& s : seen) {
        const Button& button = *s.button;
        Ref<RectTransform> rect = button.GetComponent<RectTransform>();
        const Vector2 centre = rect ? UI::ScreenCenter(*rect) : s.bounds.Center();
        if (!button.interactable || !Reaches(button, centre)) continue;
        const char key = ChooseKey(s.label, taken);
        if (!key) continue;
        taken += key;
        keys.push_back({key, button.Name(), s.label, centre, s.bounds});
    }
    return keys;
}

bool IsBackButton(std::string_view name) {
    return name == QuitQuestion::kStayButton || name == DevToolsButtons::Close || name == "back" || name == "close";
}
