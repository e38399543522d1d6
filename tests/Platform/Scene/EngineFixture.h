#pragma once
#include "Platform/Scene/Engine.h"

#include <gtest/gtest.h>

// Every scene test starts from a fresh engine and leaves none behind.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Platform::Engine::Step(dt);
    }
};
