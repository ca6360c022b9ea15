#pragma once
// A fresh engine per test, and a frame helper.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            engine.Frame(dt);
    }
    Engine engine;
};
