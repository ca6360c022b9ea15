#pragma once
// The whole cat (brain, real body, root motion, navigation) in the Sandbox room,
// with the laser dot held by the test's hand instead of the stick: it stays where
// it is put until it is put elsewhere or switched off. Frames of 1/60 s as the
// simulator runs them.
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Joystick.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/CameraManage.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace SandboxTest {

constexpr float kFrame = 1.0f / 60.0f;

class SandboxCatTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContent();
        Random::InitState(seed);
        ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
        engine.Frame(kFrame);
        laser = player::CameraManage::Instance.get();
        ASSERT_NE(laser, nullptr);
        dot = laser->redDot.get();
        stick = laser->joystick;
        laser->joystick = nullptr; // the laser no longer aims: the dot stays where it is put
        cat = FindObjectOfType<Cat::CatController>();
        ASSERT_NE(cat, nullptr);
        attention = cat->catAttention.get();
        Cat::CatController::onStateSwitched = [this](const Cat::CatController&, const std::string& from,
                                                     const std::string& to) {
            if (!from.empty()) switches.push_back({from, to, time});
        };
    }
    void TearDown() override { Cat::CatController::onStateSwitched = nullptr; }

    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            engine.Frame(kFrame);
            time += kFrame;
        }
    }
    const std::string& state() const { return cat->currentStateKey(); }
    Vector3 catPosition() const { return cat->transform()->position(); }
    // A point on the floor `distance` ahead of the cat's body.
    Vector3 AheadOfBody(float distance) const {
        Vector3 p = catPosition() + cat->transform()->forward() * distance;
        p.y = 0.0f;
        return p;
    }
    void PutDot(const Vector3& p) {
        dot->transform()->SetPosition(p);
        dot->SetActive(true);
    }
    void DotOff() { dot->SetActive(false); }

    struct Switch {
        std::string from, to;
        double t;
    };
    int seed = 1;
    Engine engine;
    double time = 0.0;
    player::CameraManage* laser = nullptr;
    Ref<Joystick> stick; // the laser's stick, for a test that lets the laser aim
    GameObject* dot = nullptr;
    Cat::CatController* cat = nullptr;
    Cat::CatAttention* attention = nullptr;
    std::vector<Switch> switches;
};

} // namespace SandboxTest
