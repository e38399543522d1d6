/*
 * Reads the scene's board into a plain value and rebuilds the scene from such a value.
 * TakeBoardSnapshot turns references between containers into indices, and ApplyBoardSnapshot turns
 * them back into references on freshly instantiated containers. Both directions depend on one
 * rule: an index means a position in the snapshot's own container list, so that list's order must
 * not change between the two. The remaining methods compare a snapshot, query it, convert it for
 * the solver or print it.
 */
#include "Project/Scripts/Managers/BoardSnapshot.h"

#include "Project/Scripts/Managers/GM.h"

#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Engine.h"

#include <algorithm>
#include <map>

using namespace Platform;

bool SnapshotContainer::operator==(const SnapshotContainer& o) const {
    // Resting places are compared to a thousandth of a unit: a row's step is a
    // tween whose last frame lands within float rounding of its target.
    const Vector3 d = restingPosition - o.restingPosition;
    const bool samePlace = std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f && std::abs(d.z) < 1e-3f;
    return name == o.name && balls == o.balls && canEmpty == o.canEmpty && blockers == o.blockers &&
           blocked == o.blocked && extra == o.extra && slots == o.slots && samePlace;
}

bool BoardSnapshot::Empty() const {
    return std::all_of(containers.begin(), containers.end(), [](const SnapshotContainer& c) { return c.balls.empty(); });
}

bool BoardSnapshot::AnyProcessing() const {
    return std::any_of(containers.begin(), containers.end(), [](const SnapshotContainer& c) { return c.processing; });
}

Levels::BoardState BoardSnapshot::ToBoardState() const {
    Levels::BoardState board;
    board.matchCount = matchCount;
    board.movesLeft = movesLeft;
    // Once a motion has ended the game judges every board it settles on; before
    // that only a zero budget could tell the two apart, and such a round is over
    // after its first move anyway. Judging always is the safe side.
    board.atLevelStart = false;
    // Containers are copied one for one and in order, so the blocker indices stay valid without
    // translation.
    for (const SnapshotContainer& c : containers) {
        Levels::BoardContainer container;
        for (const SnapshotBall& b : c.balls) container.balls.push_back(b.colour);
        container.canEmpty = c.canEmpty;
        container.blockers = c.blockers;
        board.containers.push_back(std::move(container));
    }
    return board;
}

// With 7 moves left, a selected A holding two R balls and a blocked, empty B, the result is "moves
// 7 A^:RR B[x]:-".
std::string BoardSnapshot::Describe() const {
    std::string out = "moves " + std::to_string(movesLeft);
    for (size_t i = 0; i < containers.size(); ++i) {
        const SnapshotContainer& c = containers[i];
        out += " " + c.name;
        if (c.blocked) out += "[x]";
        if (static_cast<int>(i) == selected) out += "^";
        out += ":";
        if (c.balls.empty()) out += "-";
        for (const SnapshotBall& b : c.balls) out += Levels::BallColorLetter(b.colour);
    }
    return out;
}

namespace {

Color DrawnColour(const Ball& ball) {
    if (Ref<MeshRenderer> r = ball.GetGameObject().GetComponentInChildren<MeshRenderer>(); r && r->SharedMaterial())
        return r->SharedMaterial()->GetColor();
    return Color::White();
}

} // namespace

BoardSnapshot TakeBoardSnapshot(const GM& gm) {
    BoardSnapshot board;
    const Level* level = gm.level.Get();
    board.movesLeft = level ? level->moveCount : 0;
    board.matchCount = level ? level->matchCount : Levels::kDefaultMatchCount;
    const Camera* camera = gm.cam.Get();

    // Null references are dropped before any index is handed out. With gm.containers holding A,
    // null, C, container C gets index 1, and blockers and the selection use that same numbering.
    std::vector<const Container*> standing;
    for (const auto& ref : gm.containers)
        if (const Container* c = ref.Get()) standing.push_back(c);
    for (size_t i = 0; i < standing.size(); ++i) {
        const Container& c = *standing[i];
        SnapshotContainer out;
        out.name = c.Name();
        out.canEmpty = c.canEmpty;
        // A blocker that is not among the standing containers matches nothing and is left out, so
        // each stored index points at an entry of this snapshot.
        for (const auto& blocker : c.blockers)
            for (size_t j = 0; j < standing.size(); ++j)
                if (blocker.Get() == standing[j]) out.blockers.push_back(static_cast<int>(j));
        // The cup is the blocked look; the tube the free one.
        out.blocked = c.meshes[1] && c.meshes[1]->GetGameObject().ActiveSelf();
        out.extra = level && level->extraTube.Get() == &c;
        out.slots = static_cast<int>(c.positions.size());
        out.restingPosition = c.RestingLocalPosition();
        out.id = gm.ContainerId(out.name);
        out.position = c.GetTransform().Position();
        out.tappable = c.IsTappable();
        out.processing = c.processing;
        // Without a collider or a camera tapPoint stays empty, which readers must check for.
        if (Ref<Collider> collider = c.GetCollider(); collider && camera) {
            const Vector3 point = camera->WorldToScreenPoint(collider->WorldCenter());
            out.tapPoint = Vector2(point.x, point.y);
        }
        for (size_t k = 0; k < c.balls.size(); ++k) {
            const Ball* ball = c.balls[k].Get();
            // The skipped ball still uses up its k, so the balls above it are measured against
            // their own slots.
            if (!ball) continue;
            SnapshotBall b;
            b.colour = ball->type;
            b.color = DrawnColour(*ball);
            b.position = ball->GetTransform().Position();
            const Transform* slot = k < c.positions.size() ? c.positions[k].Get() : nullptr;
            b.offsetFromSlot = slot ? b.position - slot->Position() : Vector3::Zero();
            out.balls.push_back(b);
        }
        if (gm.selected.Get() == &c) board.selected = static_cast<int>(i);
        board.containers.push_back(std::move(out));
    }
    return board;
}

// Does nothing without both a live level and its template. The order of the steps matters: old
// containers go, fresh ones move in, contents are filled, links are made, and the selection is
// lifted last.
void ApplyBoardSnapshot(GM& gm, const BoardSnapshot& board) {
    Level* level = gm.level.Get();
    const Level* source = gm.LevelTemplate().Get();
    if (!level || !source) return;
    Transform& root = level->GetTransform();

    // A fresh copy of the template brings back every container as set up, the
    // vanished ones too; its containers move under the level being played and
    // the rest of the copy (its root, its camera) goes.
    GameObject& copy = Engine::Instantiate(source->GetGameObject(), root.Position(), root.Rotation());
    // This must run before the fresh containers are parented to the level, or the search would
    // find and destroy them as well. Passing true includes inactive ones, such as an extra tube
    // not yet bought.
    for (const Ref<Container>& old : level->GetGameObject().GetComponentsInChildren<Container>(true))
        if (Container* c = old.Get()) Engine::Destroy(c->GetGameObject());
    // Snapshot entries find their fresh container by name, so names have to be unique within a
    // level. The extra tube is kept apart and found by its flag instead.
    std::map<std::string, Ref<Container>> fresh;
    Ref<Container> freshExtra;
    const Ref<Level> copyLevel = copy.GetComponent<Level>();
    for (const Ref<Container>& ref : copy.GetComponentsInChildren<Container>(true)) {
        Container* c = ref.Get();
        if (!c) continue;
        c->GetTransform().SetParent(&root, false);
        if (copyLevel && copyLevel->extraTube == ref) freshExtra = ref;
        else fresh[c->Name()] = ref;
    }
    // The containers have left the copy by now, so they do not go with it.
    Engine::Destroy(copy);
    level->extraTube = freshExtra;

    std::vector<Ref<Container>> order;
    for (const SnapshotContainer& want : board.containers) {
        Ref<Container> c;
        if (want.extra) {
            c = freshExtra;
            if (Container* extra = c.Get()) extra->GetGameObject().SetActive(true);
        } else if (auto it = fresh.find(want.name); it != fresh.end()) {
            c = it->second;
            fresh.erase(it);
        }
        // A null is pushed too when nothing matched, which keeps order[i] lined up with
        // board.containers[i] for the blocker and selection indices below.
        order.push_back(c);
    }
    // What is left had vanished by then.
    for (auto& [name, gone] : fresh)
        if (Container* c = gone.Get()) Engine::Destroy(c->GetGameObject());

    for (size_t i = 0; i < order.size(); ++i) {
        Container* c = order[i].Get();
        if (!c) continue;
        const SnapshotContainer& want = board.containers[i];
        // The fresh container comes with the template's starting balls; they make way for the
        // snapshot's, created bottom first because CreateBall fills the next free slot.
        for (auto& ball : c->balls)
            if (Ball* b = ball.Get()) Engine::Destroy(b->GetGameObject());
        c->balls.clear();
        for (const SnapshotBall& b : want.balls) c->CreateBall(b.colour);
        c->blockers.clear();
        c->blocking.clear();
        c->GetTransform().SetLocalPosition(want.restingPosition);
    }
    // Linking needs a pass of its own, since it writes to two containers. If container 0 is
    // blocked by container 1, a single pass would add 0 to the blocking list of 1 and then clear
    // that list on reaching 1.
    for (size_t i = 0; i < order.size(); ++i) {
        Container* c = order[i].Get();
        if (!c) continue;
        for (int b : board.containers[i].blockers)
            if (b >= 0 && static_cast<size_t>(b) < order.size())
                if (Container* front = order[static_cast<size_t>(b)].Get()) {
                    c->blockers.emplace_back(front);
                    front->blocking.emplace_back(c);
                }
        c->SetLookAtOnce(board.containers[i].blocked);
    }

    // Unmatched entries are dropped only here, after the last use of order by index except the
    // selection, which still reads order and not gm.containers.
    gm.containers.clear();
    for (const Ref<Container>& c : order)
        if (c) gm.containers.push_back(c);
    level->moveCount = board.movesLeft;
    // The old selection pointed at a container destroyed above.
    gm.selected = nullptr;
    if (board.selected >= 0 && static_cast<size_t>(board.selected) < order.size())
        if (Container* lifted = order[static_cast<size_t>(board.selected)].Get()) {
            gm.selected = order[static_cast<size_t>(board.selected)];
            lifted->Select();
        }
}
