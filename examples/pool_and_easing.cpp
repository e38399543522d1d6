// A pool of ready-made objects, and a value eased over time by the caller's own
// clock. Pooling stands on the engine layer's scene graph: the pooled objects
// are scene objects, shown when handed out and hidden when given back.
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/GameObject.h"
#include "Tessaro/Math/Easer.h"
#include "Tessaro/Pooling/PoolingManager.h"

#include <cstdio>
#include <memory>

int main() {
    // [pool]
    Platform::GameObject& spark = Platform::GameObject::CreateTemplate("spark");
    Tessaro::PoolingManager& pools = Tessaro::PoolingManager::Instance();
    auto pool = pools.CreatePool(spark, 4, 8, false);   // 4 copies up front, at most 8
    std::shared_ptr<Tessaro::PoolableObject> one = pool->GetObject();   // shown
    pools.ReleaseObject(one);                                            // hidden, ready again
    // [end]
    bool ok = pool->CurrentSize() == 4 && pool->AvailableObjects().size() == 4;

    // [easing]
    Tessaro::Easer fade;
    fade.SetDuration(0.5f);
    fade.SetEaseType(Tessaro::Easing::EaseType::SineEaseOut);
    const float step = 1.0f / 60.0f;   // the caller's frame time: here a fixed 60 frames a second
    int frames = 0;
    while (fade.Update(step)) ++frames;   // InterpolatedValue() runs from 0 to 1
    // [end]
    ok = ok && frames > 25 && frames < 35 && fade.InterpolatedValue() == 1.0f;

    Platform::Engine::Reset();
    std::printf("%s\n", ok ? "pool and easing: ok" : "pool and easing: FAILED");
    return ok ? 0 : 1;
}
