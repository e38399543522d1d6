/*
 * Copies the game manager's board snapshot into plain values, one view per container and one per
 * ball, and marks the move the hint is showing. Everything is read anew on each call and nothing
 * is kept.
 */
#include "Project/Game/BoardView.h"

#include "Project/Game/Hint.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Scene/Engine.h"

using namespace Platform;

std::vector<BoardContainerView> CaptureBoardView() {
    std::vector<BoardContainerView> view;
    const GM* gm = Engine::FindObjectOfType<GM>().Get();
    if (!gm) return view;
    const BoardSnapshot& board = gm->Board();
    const Hint* hint = Engine::FindObjectOfType<Hint>().Get();
    // A scene without a Hint is fine: both ends stay null and every role stays None.
    const Container* hintFrom = hint ? hint->MoveShownFrom() : nullptr;
    const Container* hintTo = hint ? hint->MoveShownTo() : nullptr;
    for (size_t i = 0; i < board.containers.size(); ++i) {
        const SnapshotContainer& c = board.containers[i];
        BoardContainerView v;
        v.index = i;
        v.id = c.id;
        v.name = c.name;
        v.position = c.position;
        v.slots = c.slots;
        v.blocked = c.blocked;
        // The snapshot's selection is a signed index, so the loop index is cast to match; a
        // negative one selects no container.
        v.selected = board.selected == static_cast<int>(i);
        // Container names are unique on a board.
        if (hintFrom && hintFrom->Name() == c.name) v.hint = BoardContainerView::HintRole::From;
        else if (hintTo && hintTo->Name() == c.name) v.hint = BoardContainerView::HintRole::To;
        // A ball's slot is simply its index in the snapshot's list.
        for (size_t j = 0; j < c.balls.size(); ++j) {
            const SnapshotBall& ball = c.balls[j];
            v.balls.push_back({j, std::string(Levels::BallColorName(ball.colour)), ball.color, ball.position,
                               ball.offsetFromSlot});
        }
        v.screenPoint = c.tapPoint;
        view.push_back(std::move(v));
    }
    return view;
}
