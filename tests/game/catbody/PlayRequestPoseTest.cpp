// The whole cat on a floor, asked by a level for the short play (two seconds of
// play, then the waiting pose) and taken off that play before the two seconds
// are up. A special pose holds the body where it stands, so a waiting pose that
// came due afterwards would leave the idle cat frozen in place.
#include "content/cat/CatTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PlayRequestPoseTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject* floor = GameObject::Create("Environment");
        floor->tag = "Floor";
        floor->transform()->SetPosition({0, -0.05f, 0});
        floor->transform()->SetLocalScale({8, 0.1f, 8});
        floor->AddComponent<BoxCollider>();
        cat = PlaceCat({0, 0, -1.5f}, 0.0f, nullptr);
        body = cat->GetComponent<Cat::CatAnimation>();
        brain = cat->GetComponent<Cat::CatController>();
        brain->activityLevel = -1.0f; // the idle cat takes no walk of its own: the test leads it
        Frames(2);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Asks the body to walk toward +z for `seconds`, as an idle walk does every step.
    float WalkedFor(float seconds) {
        const float from = cat->transform()->position().z;
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            body->SetStandState({0, 0, 3}, 2.0f);
            Frames(1);
        }
        return cat->transform()->position().z - from;
    }

    GameObject* cat = nullptr;
    Cat::CatAnimation* body = nullptr;
    Cat::CatController* brain = nullptr;
};

TEST_F(PlayRequestPoseTest, ACatThatLeftTheShortPlayForIdleWalksOnAfterItsTwoSeconds) {
    brain->playState = 2;
    brain->SetState("PlayA");
    Seconds(1.0f);
    brain->SetState("Idle");
    Seconds(1.5f); // the request's two seconds are up
    ASSERT_EQ(brain->currentStateKey(), "Idle");
    EXPECT_FALSE(cat->GetComponent<Animator>()->GetBool("is_waitting"));
    EXPECT_GT(WalkedFor(2.0f), 0.5f) << "held where it stood";
}

TEST_F(PlayRequestPoseTest, ACatStillInTheShortPlayHoldsTheWaitingPose) {
    brain->playState = 2;
    brain->SetState("PlayA");
    Seconds(2.5f);
    ASSERT_EQ(brain->currentStateKey(), "PlayA");
    EXPECT_TRUE(cat->GetComponent<Animator>()->GetBool("is_waitting"));
    EXPECT_NEAR(WalkedFor(1.5f), 0.0f, 0.05f);
}

} // namespace
