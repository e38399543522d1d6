/*
 * Plays a ball's two tweened animations: the arc into a new slot and the pop that destroys it.
 * Their callbacks hold a Ref and test it, because the ball may be gone before a tween ends.
 */
#include "Project/Scripts/Core/Ball.h"

#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/SoundNumbers.h"
#include "Tessaro/Scene/TransformExtensions.h"

#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tween.h"

using namespace Platform;

void Ball::JumpToPosition() {
    Transform& t = GetTransform();
    const float duration = GM::Instance().moveInOutDuration[1];
    // A lift or lowering tween still running would compete with the arc for the same position.
    Tweens::Kill(t);
    Tweens::LocalMoveX(t, 0.0f, duration).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(t, 0.0f, duration).SetEase(Ease::Linear);
    // Up to 4 units above the container's origin (the slot's parent), then down into the slot.
    const Transform* slot = t.ParentPtr();
    const Transform* container = slot ? slot->ParentPtr() : nullptr;
    // With the container at y 2 the peak is 6; without one, it is measured from the ball itself.
    float peak = (container ? container->Position().y : t.Position().y) + 4.0f;
    Ref<Transform> self = t;
    Tweens::MoveY(t, peak, duration * 0.5f).SetEase(Ease::Linear).OnComplete([self, duration] {
        if (Transform* tr = self.Get()) Tweens::LocalMoveY(*tr, 0.0f, duration * 0.5f).SetEase(Ease::Linear);
    });
}

void Ball::Disappear() {
    // Detached before the swell, so the burst neither grows with the ball nor is destroyed with
    // it.
    if (GameObject* burst = ballParticle.Get()) burst->GetTransform().SetParent(nullptr, true);
    Ref<Ball> self = this;
    Tweens::Scale(GetTransform(), 1.5f, 0.1f).OnComplete([self] {
        Ball* ball = self.Get();
        if (!ball) return;
        GM& gm = GM::Instance();
        gm.PlaySound(GameSound::Pop);
        gm.PlayVibrel(false);
        Tessaro::TransformExtensions::SafeShow(ball->ballParticle);
        Engine::Destroy(ball->GetGameObject());
    });
}
