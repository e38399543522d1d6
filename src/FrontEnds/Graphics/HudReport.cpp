/*
 * Walks the UI's draw list and turns the HUD canvas's labels and buttons into HudPiece records, in
 * list order. Each text is laid out again with the caller's font metrics, at the size its
 * rectangle has on screen, to count its lines. A label is named through the nearest button at or
 * above it in the scene.
 */
#include "FrontEnds/Graphics/HudReport.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UI.h"

namespace Platform {

namespace {

// The name of the button a piece belongs to, if any, else empty.
std::string OwningButton(const GameObject& object) {
    // Starts at the object itself, so a text on the button's own object also counts as that
    // button's.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->ParentPtr())
        if (t->GetGameObject().GetComponent<Button>()) return t->GetGameObject().Name();
    return {};
}

} // namespace

std::vector<HudPiece> ReportHud(const FontMetrics& fonts) {
    std::vector<HudPiece> pieces;
    for (const UIDrawItem& item : UI::CollectDrawList()) {
        const Canvas* canvas = item.canvas.Get();
        const Graphic* graphic = item.graphic.Get();
        if (!canvas || !graphic || canvas->GetGameObject().Name() != "HUD") continue;
        const GameObject& object = graphic->GetGameObject();
        if (object.Name() == "InputPanel") continue;
        if (const Text* text = item.graphic.As<Text>().Get()) {
            if (text->PlainText().empty()) continue;
            std::vector<LayoutRun> runs;
            float size = 0;
            for (const TextRun& run : text->Runs()) {
                runs.push_back({run.text, {run.style.size * item.pixelsPerUnit, run.style.bold, run.style.italic}, run.style.color});
                // Zero stands for no run yet; after that the smallest run wins, so runs of 30 and
                // 18 pixels report 18.
                size = size == 0 ? runs.back().style.pixelSize : std::min(size, runs.back().style.pixelSize);
            }
            // Side lengths come from the corners, not the bounds, which keeps the true width and
            // height when the rectangle is rotated.
            const Vector2 across = item.corners[3] - item.corners[0], up = item.corners[1] - item.corners[0];
            const TextBlock block = LayoutText(runs, across.Magnitude(), up.Magnitude(), text->alignment, fonts);
            const std::string button = OwningButton(object);
            pieces.push_back({HudPiece::Kind::Label, button.empty() ? object.Name() : button + "/" + object.Name(), text->PlainText(),
                              item.bounds, size, static_cast<int>(block.lineWidths.size())});
        } else if (object.GetComponent<Button>()) {
            pieces.push_back({HudPiece::Kind::Button, object.Name(), {}, item.bounds, 0, 0});
        }
    }
    return pieces;
}

} // namespace Platform
