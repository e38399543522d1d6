/*
 * Grows a transform and shrinks it back to scale 1 with two chained tweens, and runs delayed
 * callbacks as sequences on a component.
 */
#include "Extensions/ExtraExtensions.h"

#include "Platform/Sequence/Sequence.h"
#include "Platform/Tween/Tween.h"

using namespace Platform;

namespace {

void Pulse(Transform& button, float peak, float time) {
    // The button may be destroyed while growing, so the callback checks this reference before
    // starting the shrink.
    Ref<Transform> target = button;
    Tweens::Scale(button, peak, time).SetUpdate(true).OnComplete([target, time] {
        if (Transform* t = target.Get()) Tweens::Scale(*t, 1.0f, time).SetEase(Ease::InSine).SetUpdate(true);
    });
}

// Taken by value so the callable lives in the coroutine frame across the wait.
Sequence DelayedCall(std::function<void()> method, float delay) {
    co_await WaitForSeconds(delay);
    method();
}

} // namespace

void ExtraExtensions::SizeUpAnimation(Transform& button) {
    Tweens::Kill(button);
    Pulse(button, 1.2f, 0.25f);
}

void ExtraExtensions::SizeUpTransform(Transform& button) {
    Tweens::Kill(button);
    Pulse(button, 1.4f, 0.25f);
}

void ExtraExtensions::SizeUpTransformAndRotate(Transform& button) {
    Tweens::Kill(button);
    // Started after the kill, which would otherwise stop it; the turn takes 0.4 s, the whole pulse
    // 0.8 s.
    Tweens::LocalRotate(button, {0, 360, 0}, 0.4f, RotateMode::FastBeyond360);
    Pulse(button, 1.8f, 0.4f);
}

void ExtraExtensions::Delay(Component& mono, std::function<void()> method, float delay) {
    mono.StartSequence(DelayedCall(std::move(method), delay));
}
