/*
 * Runs one container of stacked balls: it fills the slots, lifts and lowers the top run, takes in
 * transferred balls and clears a full stack of one colour. The longer actions are sequences that
 * set processing and switch the collider off while they run. Jump and Unselect hand over to
 * EndProcess, which clears a match, removes an emptied container, releases those it blocked and
 * asks for the game-end check. Blocking is kept as two mirrored lists, blockers and blocking,
 * linked in Awake.
 */
#include "Project/Scripts/Core/Container.h"

#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/SoundNumbers.h"
#include "Project/Scripts/Managers/UIM.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tween.h"

#include <algorithm>
#include <iterator>

using namespace Platform;
using Tessaro::TransformExtensions;

namespace {
constexpr float kStagger = 0.075f;
// Offsets from the resting x, in world units, one per step; the last is home.
constexpr float kShakeOffsets[] = {0.12f, -0.12f, 0.06f, 0.0f};
constexpr float kShakeStepSeconds = 0.05f;
} // namespace

void Container::Awake() {
    for (size_t i = 0; i < startTypes.size() && i < positions.size(); ++i) CreateBall(startTypes[i]);
    // Each blocker gets a link back, which EndProcess follows to release this container when the
    // blocker vanishes.
    for (auto& blocker : blockers)
        if (Container* b = blocker.Get()) b->blocking.emplace_back(this);
    if (blockers.empty()) {
        FirstOrder();
        SetColliderEnabled(true);
    }
}

// The ball count is the index of the next slot, so balls fill up from the front of positions. If
// that slot is missing nothing is added and the count stays, so later calls stop at the same slot.
void Container::CreateBall(Ball::Type type) {
    GM& gm = GM::Instance();
    const size_t i = balls.size();
    Transform* slot = i < positions.size() ? positions[i].Get() : nullptr;
    if (!slot || !gm.ballPrefab) return;
    Ball& ball = Engine::Instantiate(*gm.ballPrefab, slot);
    ball.type = type;
    // The colour's numeric value picks the row in types; a value beyond the table leaves the
    // prefab's material.
    size_t row = static_cast<size_t>(ball.type);
    if (auto renderer = ball.GetGameObject().GetComponentInChildren<MeshRenderer>(true); renderer && row < gm.types.size())
        renderer->SetSharedMaterial(gm.types[row].material);
    balls.emplace_back(ball);
}

void Container::SetLookAtOnce(bool blocked) {
    if (!blocked) {
        FirstOrder();
        if (MeshRenderer* base = bottom.Get()) {
            MaterialHandle material = base->GetMaterial();
            // FirstOrder has just started a colour tween on this material; left running, it would
            // overwrite the colour set here.
            Tweens::KillKey(material.get());
            material->SetColor(kPlayableBaseColor);
        }
    } else {
        if (meshes[0]) TransformExtensions::Hide(*meshes[0]);
        if (meshes[1]) TransformExtensions::Show(*meshes[1]);
    }
    SetColliderEnabled(!blocked);
}

// Gives the place the container is heading for, not where it is mid-animation. With a rest x of 2
// and a swing at 2.12, it returns 2.
Vector3 Container::RestingLocalPosition() const {
    Vector3 p = GetTransform().LocalPosition();
    if (IsShaking()) p.x = shakeRestX_;
    if (stepToZ_) p.z = *stepToZ_;
    return p;
}

void Container::StepForwardTo(float z, float duration) {
    stepToZ_ = z;
    Tweens::LocalMoveZ(GetTransform(), z, duration);
}

void Container::FirstOrder() {
    if (MeshRenderer* base = bottom.Get()) {
        MaterialHandle material = base->GetMaterial();
        // The tween callbacks hold the material weakly, so they don't keep it alive and do nothing
        // once it is gone.
        std::weak_ptr<Material> weak = material;
        Tweens::ColorTo(
            TweenTarget::Shared(material), [weak] { auto m = weak.lock(); return m ? m->GetColor() : Color(); },
            [weak](Color c) {
                if (auto m = weak.lock()) m->SetColor(c);
            },
            kPlayableBaseColor, GM::Instance().containerMoveDuration);
    }
    if (meshes[0]) TransformExtensions::Show(*meshes[0]);
    if (meshes[1]) TransformExtensions::Hide(*meshes[1]);
}

Ref<Collider> Container::GetCollider() const { return GetComponent<Collider>(); }

// The collider's enabled state is the tappable flag; a container without a collider can't be
// tapped.
bool Container::IsTappable() const {
    auto c = GetCollider();
    return c && c->IsEnabled();
}

void Container::SetColliderEnabled(bool enabled) {
    if (auto c = GetCollider()) c->SetEnabled(enabled);
}

void Container::Select() {
    if (balls.empty()) return;
    GM& gm = GM::Instance();
    Ball::Type top = balls.back()->type;
    // Every ball of the run rises as far as its top ball must to clear the rim.
    float rise = 1.0f;
    // With liftedTopHeight 3 and the top slot at y 1.5, the rise is 1.5; with the slot at 2.5 it
    // stays at the minimum of 1.
    if (liftedTopHeight > 0 && !positions.empty()) {
        const size_t topSlot = std::min(balls.size(), positions.size()) - 1;
        if (const Transform* slot = positions[topSlot].Get()) rise = std::max(rise, liftedTopHeight - slot->LocalPosition().y);
    }
    SetHighlighted(true);
    int k = 0;
    // Walks down from the top and stops at the first other colour: for red, blue, blue only the
    // blues rise, the top one at once and the next after 0.075 s.
    for (size_t i = balls.size(); i-- > 0;) {
        Ball* ball = balls[i].Get();
        if (!ball || ball->type != top) break;
        Transform& t = ball->GetTransform();
        Tweens::Kill(t);
        Tweens::LocalMove(t, {0, rise, 0}, gm.moveInOutDuration[0])
            .SetEase(gm.moveInOutEase[0])
            .SetDelay(static_cast<float>(k) * kStagger);
        ++k;
    }
}

void Container::SetHighlighted(bool highlighted) {
    SkinnedMeshRenderer* glass = meshes[0].Get();
    // Repeating the current state must do nothing: a second highlight would save the selected tint
    // as the colour to restore.
    if (!glass || highlighted == highlighted_) return;
    MaterialHandle material = glass->GetMaterial();
    if (!material) return;
    if (highlighted) glassColor_ = material->GetColor();
    material->SetColor(highlighted ? kSelectedGlass : glassColor_);
    // The base glows with it: the glass alone shows little of its tint.
    if (MeshRenderer* base = bottom.Get()) {
        const MaterialHandle& baseMaterial = base->GetMaterial();
        Tweens::KillKey(baseMaterial.get()); // the turn to playable green, if still going
        baseMaterial->SetColor(highlighted ? kSelectedBaseColor : kPlayableBaseColor);
    }
    highlighted_ = highlighted;
}

Sequence Container::Unselect() { return LowerBalls(true); }

Sequence Container::PutBack() { return LowerBalls(false); }

// Unselect and PutBack share this and differ only at the end: the first goes on to EndProcess, the
// second just becomes tappable again and reports the board change.
Sequence Container::LowerBalls(bool thenEndProcess) {
    processing = true;
    SetColliderEnabled(false);
    SetHighlighted(false);
    GM& gm = GM::Instance();
    for (size_t a = 0; a < balls.size(); ++a) {
        Ball* ball = balls[a].Get();
        if (!ball) continue;
        Transform& t = ball->GetTransform();
        // Balls already at rest are skipped without a pause, so only the lifted ones add to the
        // stagger.
        if (t.LocalPosition() == Vector3::Zero()) continue;
        Tweens::Kill(t);
        Tweens::LocalMove(t, Vector3::Zero(), gm.moveInOutDuration[1]).SetEase(gm.moveInOutEase[1]);
        co_await WaitForSeconds(kStagger);
    }
    // Covers the full travel of the last ball lowered, so the container isn't released while it is
    // still moving.
    if (!balls.empty()) co_await WaitForSeconds(GM::Instance().moveInOutDuration[1]);
    if (thenEndProcess) {
        StartSequence(EndProcess());
        co_return;
    }
    SetColliderEnabled(true);
    processing = false;
    GM::Instance().BoardChanged();
}

// A stack counts only at exactly matchCount balls: with 4 required, three of one colour are not a
// match. Without a level the count is 3.
bool Container::IsFullOneColour() const {
    const GM& gm = GM::Instance();
    const int matchCount = gm.level ? gm.level->matchCount : 3;
    if (balls.empty() || static_cast<int>(balls.size()) != matchCount) return false;
    const Ball* first = balls.front().Get();
    for (auto& b : balls)
        if (!b || !first || b->type != first->type) return false;
    return true;
}

Sequence Container::Jump(std::vector<Ref<Ball>> transferBalls) {
    processing = true;
    SetColliderEnabled(false);
    for (auto& ref : transferBalls) {
        if (Ball* ball = ref.Get()) ball->JumpToPosition();
        co_await WaitForSeconds(kStagger);
    }
    if (!transferBalls.empty()) {
        co_await WaitForSeconds(GM::Instance().moveInOutDuration[1]);
        GM& gm = GM::Instance();
        // A transfer costs one move however many balls it carries, and the count stops at 0; an
        // empty transfer costs none.
        if (Level* level = gm.level.Get()) level->moveCount = std::max(0, level->moveCount - 1);
        gm.BoardChanged();
        UIM::Instance().UpdateMoveCount();
    }
    StartSequence(EndProcess());
}

Sequence Container::EndProcess() {
    processing = true;
    // Awaited first because clearing empties balls, which can make the removal test below true in
    // the same pass.
    if (IsFullOneColour()) co_await StartSequence(BallDisappearAnimation());
    if (canEmpty && balls.empty()) {
        co_await Tweens::Scale(GetTransform(), 0.0f, 0.5f).SetEase(Ease::InBack);
        // Looping over a copy keeps the iteration valid even if blocking changes during the calls.
        std::vector<Ref<Container>> behind = blocking;
        for (auto& c : behind)
            if (Container* x = c.Get()) x->RemoveBlock(*this);
        GM& gm = GM::Instance();
        // Taken out of the list before CheckGameEnd, so the manager no longer holds this container
        // when the check runs. Destruction comes last because the steps before it still use the
        // object.
        std::erase(gm.containers, Ref<Container>(this));
        processing = false;
        gm.CheckGameEnd();
        gm.PlayVibrel(true);
        gm.PlaySound(GameSound::Vanish);
        Engine::Destroy(GetGameObject());
        co_return;
    }
    SetColliderEnabled(true);
    processing = false;
    GM::Instance().CheckGameEnd();
}

// Pops from the bottom up, 0.1 s apart, so three balls take 0.3 s. The list is emptied only after
// the loop, and BoardChanged follows once it is empty.
Sequence Container::BallDisappearAnimation() {
    for (size_t i = 0; i < balls.size(); ++i) {
        if (Ball* ball = balls[i].Get()) ball->Disappear();
        co_await WaitForSeconds(0.1f);
    }
    balls.clear();
    GM::Instance().BoardChanged();
}

// Nothing moves until the last blocker is gone: with two blockers, the first call only shortens
// the list.
void Container::RemoveBlock(Container& blocker) {
    std::erase(blockers, Ref<Container>(blocker));
    GM::Instance().BoardChanged();
    if (!blockers.empty()) return;
    const float duration = GM::Instance().containerMoveDuration;
    // Read before this container starts its own step, so those behind move to the place it is
    // leaving.
    const float myZ = GetTransform().Position().z;
    for (auto& ref : blocking) {
        Container* y = ref.Get();
        // Only containers with this one as their sole remaining blocker close up; they stay
        // blocked until it vanishes too.
        if (y && y->blockers.size() == 1 && y->blockers.front() == Ref<Container>(this))
            y->StepForwardTo(myZ, duration);
    }
    FirstOrder();
    SetColliderEnabled(true);
    // The blocker's position can still be read because EndProcess destroys it only after these
    // calls.
    StepForwardTo(blocker.GetTransform().Position().z, duration);
}

void Container::Shake() {
    // A shake during a shake starts again from where the container rests, never
    // from a point of the swing.
    if (IsShaking()) {
        shakeTween_.Kill();
        Vector3 p = GetTransform().LocalPosition();
        p.x = shakeRestX_;
        GetTransform().SetLocalPosition(p);
    }
    shakeRestX_ = GetTransform().LocalPosition().x;
    shakeStep_ = 0;
    ShakeStep();
}

// Each step starts the next from its completion callback. From a rest x of 2 the targets are 2.12,
// 1.88, 2.06 and 2, taking 0.2 s in all; measuring from the saved rest keeps the swing from
// drifting.
void Container::ShakeStep() {
    static_assert(std::size(kShakeOffsets) == kShakeSteps);
    if (shakeStep_ >= kShakeSteps) return;
    // Only x moves: a row stepping forward (a z tween) goes on underneath.
    const float to = shakeRestX_ + kShakeOffsets[shakeStep_];
    Ref<Container> self(this);
    shakeTween_ = Tweens::LocalMoveX(GetTransform(), to, kShakeStepSeconds).SetEase(Ease::InOutSine).OnComplete([self] {
        if (Container* c = self.Get()) {
            ++c->shakeStep_;
            c->ShakeStep();
        }
    });
}
