#include "Project/Game/BoardView.h"

#include "Project/Game/Hint.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Engine.h"

using namespace Platform;

namespace {

Color BallColor(const Ball& ball) {
    if (Ref<MeshRenderer> r = ball.GetGameObject().GetComponentInChildren<MeshRenderer>(); r && r->SharedMaterial())
        return r->SharedMaterial()->GetColor();
    return Color::White();
}

} // namespace

std::vector<BoardContainerView> CaptureBoardView() {
    std::vector<BoardContainerView> board;
    GM* gm = Engine::FindObjectOfType<GM>().Get();
    if (!gm) return board;
    const Camera* camera = gm->cam.Get();
    const Hint* hint = Engine::FindObjectOfType<Hint>().Get();
    const Container* hintFrom = hint ? hint->MoveShownFrom() : nullptr;
    const Container* hintTo = hint ? hint->MoveShownTo() : nullptr;
    for (size_t i = 0; i < gm->containers.size(); ++i) {
        const Container* c = gm->containers[i].Get();
        if (!c) continue;
        BoardContainerView view;
        view.index = i;
        const LiveRef live = gm->containers[i].Live();
        view.id = (uint64_t{live.index} << 32) | live.generation;
        view.name = c->Name();
        view.position = c->GetTransform().Position();
        view.slots = static_cast<int>(c->positions.size());
        // The cup is the blocked look; the tube the free one.
        view.blocked = c->meshes[1] && c->meshes[1]->GetGameObject().ActiveSelf();
        view.selected = gm->selected.Get() == c;
        if (c == hintFrom) view.hint = BoardContainerView::HintRole::From;
        else if (c == hintTo) view.hint = BoardContainerView::HintRole::To;
        for (size_t j = 0; j < c->balls.size(); ++j) {
            const Ball* ball = c->balls[j].Get();
            if (!ball) continue;
            BoardBallView b;
            b.slot = j;
            b.colourName = BallTypeName(ball->type);
            b.color = BallColor(*ball);
            b.position = ball->GetTransform().Position();
            const Transform* slot = j < c->positions.size() ? c->positions[j].Get() : nullptr;
            b.offsetFromSlot = slot ? b.position - slot->Position() : Vector3::Zero();
            view.balls.push_back(b);
        }
        if (Ref<Collider> collider = c->GetCollider(); collider && camera) {
            Vector3 point = camera->WorldToScreenPoint(collider->WorldCenter());
            view.screenPoint = Vector2(point.x, point.y);
        }
        board.push_back(std::move(view));
    }
    return board;
}
