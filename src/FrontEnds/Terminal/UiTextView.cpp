/*
 * Turns the canvases' draw list into lines of text spans, with keys for the buttons that can be
 * pressed. ReadUiText first finds the last modal image and gathers the draw items into pieces by
 * owner; then it sorts the pieces into top bar, middle, controls and panel, handing out keys on
 * the way. Append and Lines turn those pieces into spans. The sorted lists point into the piece
 * list, so it must be complete before they are filled.
 */
#include "FrontEnds/Terminal/UiTextView.h"

#include "Platform/Input/Screen.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Platform {

namespace {

// Pieces centred in the top tenth of the screen are the top bar; prompts just
// under it read as lines of their own.
constexpr float kTopBand = 0.9f;

// Things drawn together: a button with its labels, or one element of the canvas.
struct Piece {
    const GameObject* owner = nullptr;
    Ref<Button> button;
    std::vector<UiSpan> spans;
    float left = 0, right = 0, bottom = 0, top = 0;
    // False until the first item's bounds are copied in; otherwise the zeros above would drag a
    // piece's box to the origin.
    bool placed = false;
    bool inPanel = false;
    size_t order = 0;

    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (bottom + top) * 0.5f; }
};

// Cuts blanks at both ends, then turns inner line feeds into spaces: " Play\nnow " becomes "Play
// now". Blanks alone give an empty string, which ReadUiText takes as nothing to show.
std::string Trimmed(std::string s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    s = s.substr(b, e - b + 1);
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// Only size and alpha count, not position: on a 1920 by 1080 screen the image must be at least
// 1728 by 972, with an alpha of 0.2 or more.
bool IsModal(const UIDrawItem& item) {
    const Image* image = item.graphic.As<Image>().Get();
    if (!image || image->GetColor().a < 0.2f) return false;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return item.bounds.width >= w * 0.9f && item.bounds.height >= h * 0.9f;
}

// Climbs from the object itself, so the nearest button wins, and stops before the canvas's root: a
// button on the root is not found.
Ref<Button> ButtonAbove(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.GetTransform(); t && &t->GetGameObject() != &root; t = t->ParentPtr())
        if (Ref<Button> b = t->GetGameObject().GetComponent<Button>()) return b;
    return {};
}

// Climbs until the parent is the root, so labels nested at different depths under one child of the
// root share an owner.
const GameObject& ElementOf(const GameObject& object, const GameObject& root) {
    const Transform* t = &object.GetTransform();
    while (t->ParentPtr() && &t->ParentPtr()->GetGameObject() != &root) t = t->ParentPtr();
    return t->GetGameObject();
}

// A hit on a label inside the button counts as the button; no hit, or one on another object, does
// not.
bool Reaches(const Button& button, Vector2 point) {
    RaycastResult hit = EventSystem::Raycast(point);
    const GameObject* o = hit.gameObject.Get();
    return o && (o == &button.GetGameObject() || o->GetTransform().IsChildOf(button.GetTransform()));
}

std::string Label(const Piece& p) {
    std::string label;
    for (const UiSpan& s : p.spans) label += (label.empty() ? "" : " ") + s.text;
    return label;
}

// What a button's key is chosen from: every caption it has, shown or not, so that a
// switch keeps its key whichever of its captions ("Sound" or "Muted") shows.
std::string KeyWords(const Button& button) {
    std::string words;
    for (const Ref<Text>& text : button.GetGameObject().GetComponentsInChildren<Text>(true))
        if (text) words += Trimmed(text->PlainText()) + " ";
    return words;
}

// A piece's spans in a line: words of one piece are a space apart.
void Append(UiLine& line, const Piece& p) {
    for (size_t i = 0; i < p.spans.size(); ++i) {
        // A copy, so the piece keeps its own text. The space goes into the later word's span, and
        // joined forbids a break there.
        UiSpan span = p.spans[i];
        if (i > 0) {
            span.text = " " + span.text;
            span.joined = true;
        }
        line.push_back(std::move(span));
    }
}

// Pieces whose heights overlap read as one line, left to right; lines go top to bottom.
std::vector<UiLine> Lines(std::vector<const Piece*> pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const Piece* a, const Piece* b) { return a->CentreY() > b->CentreY(); });
    std::vector<std::vector<const Piece*>> rows;
    for (const Piece* p : pieces) {
        if (!rows.empty()) {
            // Compared with the row's first piece, not its latest, so a staircase of pieces cannot
            // chain into one row. With a first piece from 100 to 140, a centre at 105 joins and
            // one at 95 starts a new row, even if its top reaches 110.
            const Piece* first = rows.back().front();
            if (p->CentreY() >= first->bottom && p->CentreY() <= first->top) {
                rows.back().push_back(p);
                continue;
            }
        }
        rows.push_back({p});
    }
    std::vector<UiLine> lines;
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(), [](const Piece* a, const Piece* b) { return a->CentreX() < b->CentreX(); });
        UiLine line;
        for (const Piece* p : row) {
            if (!line.empty()) line.push_back({"   ", Color::Gray(), false, 0});
            Append(line, *p);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

UiTextPicture ReadUiText(std::string_view reservedKeys, std::span<const FixedButtonKey> fixedKeys) {
    const std::vector<UIDrawItem> items = UI::CollectDrawList();
    // The list's size stands for no panel, as no index reaches it. Otherwise the scan from the end
    // lets the last modal image win, and anything drawn before it counts as outside.
    size_t panelAt = items.size();
    for (size_t i = items.size(); i > 0; --i)
        if (IsModal(items[i - 1])) {
            panelAt = i - 1;
            break;
        }

    std::vector<Piece> pieces;
    std::map<const GameObject*, size_t> byOwner;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == panelAt) continue;
        const UIDrawItem& item = items[i];
        const Canvas* canvas = item.canvas.Get();
        if (!canvas) continue;
        const GameObject& root = canvas->GetGameObject();
        const GameObject& object = item.graphic->GetGameObject();
        const bool inPanel = i > panelAt;
        Ref<Button> button = ButtonAbove(object, root);
        // Inside a panel every label is its own piece; outside, a canvas element's labels go together.
        const GameObject* owner = button ? &button->GetGameObject() : inPanel ? &object : &ElementOf(object, root);
        // The map holds indexes, not pointers, because pieces moves its elements when it grows. A
        // new owner gets the index that the push below fills; a known one keeps its own.
        auto [slot, added] = byOwner.try_emplace(owner, pieces.size());
        if (added) {
            Piece p;
            p.owner = owner;
            p.button = button;
            p.inPanel = inPanel;
            p.order = i;
            pieces.push_back(p);
        }
        Piece& piece = pieces[slot->second];
        // The box grows before the text is looked at, so a background or an empty label still
        // counts towards the piece's position.
        const Rect& b = item.bounds;
        if (!piece.placed) {
            piece.left = b.XMin();
            piece.right = b.XMax();
            piece.bottom = b.YMin();
            piece.top = b.YMax();
            piece.placed = true;
        } else {
            piece.left = std::min(piece.left, b.XMin());
            piece.right = std::max(piece.right, b.XMax());
            piece.bottom = std::min(piece.bottom, b.YMin());
            piece.top = std::max(piece.top, b.YMax());
        }
        if (const Text* text = item.graphic.As<Text>().Get()) {
            std::string words = Trimmed(text->PlainText());
            if (words.empty()) continue;
            bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
            piece.spans.push_back({words, text->GetColor(), bold, 0});
        } else if (const Image* image = item.graphic.As<Image>().Get(); image && image->sprite == "circle") {
            piece.spans.push_back({"\xe2\x97\x8f", image->GetColor(), false, 0});
        }
    }

    UiTextPicture picture;
    // Set by the modal image alone, so it holds even for a panel without words.
    picture.panelShown = panelAt < items.size();
    // Fixed keys are taken up front, even if their button is not on screen, so no button met
    // earlier can be given one.
    std::string taken(reservedKeys);
    for (const FixedButtonKey& f : fixedKeys) taken += f.key;
    std::vector<const Piece*> top, middle, panel;
    std::vector<const Piece*> controls;
    const float screenHeight = static_cast<float>(Screen::Height());
    for (Piece& p : pieces) {
        if (p.button) {
            Ref<RectTransform> rect = p.button->GetComponent<RectTransform>();
            // The press point is the centre of the button's own rectangle; the drawn box, which
            // labels may widen, serves only without one.
            Vector2 centre = rect ? UI::ScreenCenter(*rect) : Vector2(p.CentreX(), p.CentreY());
            if (!Reaches(*p.button, centre) || !p.button->interactable) {
                if (!p.inPanel) continue;
                // A panel's switched-off button still reads, without a key.
                for (UiSpan& s : p.spans) s.color = Color::Lerp(s.color, Color::Gray(), 0.6f);
                panel.push_back(&p);
                continue;
            }
            char key = 0;
            for (const FixedButtonKey& f : fixedKeys)
                if (p.button->Name() == f.buttonName) key = f.key;
            // Pieces come in draw order, so a button drawn earlier chooses first. One left with
            // key 0 is still listed but gets no entry in buttons.
            if (!key) key = ChooseKey(KeyWords(*p.button), taken);
            if (key) {
                taken += key;
                picture.buttons.push_back({key, centre, Label(p)});
                // A button without words or a circle still needs a span to carry its key.
                if (p.spans.empty()) p.spans.push_back({"", Color::White(), false, key});
                else p.spans.front().key = key;
            }
            (p.inPanel ? panel : controls).push_back(&p);
            continue;
        }
        if (p.spans.empty()) continue;
        if (p.inPanel) panel.push_back(&p);
        else if (p.CentreY() > screenHeight * kTopBand) top.push_back(&p);
        else middle.push_back(&p);
    }
    std::sort(top.begin(), top.end(), [](const Piece* a, const Piece* b) { return a->CentreX() < b->CentreX(); });
    for (const Piece* p : top) {
        if (!picture.topBar.empty()) picture.topBar.push_back({"   ", Color::Gray(), false, 0});
        Append(picture.topBar, *p);
    }
    std::sort(controls.begin(), controls.end(), [](const Piece* a, const Piece* b) { return a->CentreX() < b->CentreX(); });
    for (const Piece* p : controls) {
        if (!picture.controls.empty()) picture.controls.push_back({"  ", Color::Gray(), false, 0});
        Append(picture.controls, *p);
    }
    picture.middle = Lines(middle);
    picture.panel = Lines(panel);
    return picture;
}

} // namespace Platform
