#pragma once
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/EngineFixture.h"
#include "Tessaro/Pooling/PoolingManager.h"

#include <memory>
#include <string>
#include <vector>

// A fresh engine with one template object ("bullet") in the template store and
// a parent object for pools made directly.
class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        templ = &Platform::GameObject::CreateTemplate("bullet");
        parent = &Platform::GameObject::Create("pool parent");
    }

    std::shared_ptr<Tessaro::ObjectPool> MakePool(int minSize, int maxSize, bool autoShrink = false,
                                                  float autoReleaseDelay = Tessaro::ObjectPool::NeverRelease,
                                                  const std::string& id = "pool") {
        return std::make_shared<Tessaro::ObjectPool>(id, Platform::Ref<Platform::GameObject>(templ), minSize,
                                                     maxSize, autoShrink, autoReleaseDelay,
                                                     Platform::Ref<Platform::Transform>(parent->GetTransform()));
    }

    // Runs frames until engine time has passed `seconds` more.
    static void Advance(float seconds, float dt = 0.25f) {
        const float until = Platform::Time::Seconds() + seconds;
        while (Platform::Time::Seconds() < until) Platform::Engine::Step(dt);
    }

    static std::vector<Tessaro::PoolableObject*> Entries(const Tessaro::ObjectPool::ObjectList& list) {
        std::vector<Tessaro::PoolableObject*> out;
        for (const auto& o : list) out.push_back(o.get());
        return out;
    }

    Platform::GameObject* templ = nullptr;  // owned by the template store
    Platform::GameObject* parent = nullptr; // owned by the scene
};
