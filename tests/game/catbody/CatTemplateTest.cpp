/*
 * Runs the cat built by PlaceCat, with its CatBodyAnimator, in a live engine and checks how it
 * stands, walks, poses and jumps. The fixture lays a floor whose top is at height 0, places a cat
 * with its controller disabled, and then drives it by SetStandState requests matched to the
 * physics steps. Results are read back as positions, log lines, animator parameters and bone
 * rotations. The two tests at the end build bare rigs with BuildCatRig instead, so that bone
 * values can be compared bit for bit without a moving cat.
 */
#include "content/cat/CatTemplate.h"
#include "content/cat/CatBodyAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/CatDisplay.h"
#include "game/Cat/PathfindingHelper.h"
#include "tests/game/LogLines.h"
#include "tests/support/EngineFixture.h"
#include <cmath>
#include <functional>

namespace {
using Jump = CatBodyAnimator::Jump;

// A cat on a floor, its brain switched off so the test steers the body itself
// the way the states do: one request per physics step.
class CatTemplateTest : public EngineTest {
protected:
    void SetUp() override {
        // The slab is 0.1 thick and centred at -0.05, so its top face lies at y = 0 and every
        // height in the tests can be read as height above the floor.
        Box("Environment", "Untagged", {0, -0.05f, 0}, {8, 0.1f, 8});
        environment = GameObject::Find("Environment");
        environment->tag = "Floor";
    }

    // `size` is the full extent, because a unit cube is scaled by it. A box that should rest on
    // the floor therefore needs half its height as the centre's y: a 0.36 high stool is centred at
    // 0.18.
    GameObject* Box(const std::string& name, const std::string& tag, const Vector3& centre,
                    const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(centre);
        go->transform()->SetLocalScale(size);
        go->AddComponent<BoxCollider>();
        go->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
        go->AddComponent<MeshRenderer>();
        return go;
    }

    // Replaces `cat` and `body` without removing an earlier cat, so a test that loops has to
    // destroy the old one first. The controller is disabled so that its states cannot issue
    // requests that compete with those of Steer.
    GameObject* MakeCat(const Vector3& at) {
        cat = PlaceCat(at, 0.0f, nullptr);
        body = cat->GetComponent<Cat::CatAnimation>();
        cat->GetComponent<Cat::CatController>()->SetEnabled(false);
        return cat;
    }

    // Steers toward `target` at `speedClass` for `seconds`, one request per physics step.
    void Steer(const Vector3& target, float speedClass, float seconds) {
        const double end = Time::time + seconds;
        // The small slack keeps rounding from adding a whole extra frame when the summed frame
        // times end a hair short of `end`.
        while (Time::time + 1e-6 < end) {
            // A frame can hold no physics step, one or several. Counting before and after tells
            // how many ran, and the same number of requests follows, so the cat's pace does not
            // depend on how steps fall into frames.
            const int64_t steps = engine.fixedStepCount();
            engine.Frame(1.0f / 60.0f);
            for (int64_t s = steps; s < engine.fixedStepCount(); ++s)
                body->SetStandState(target, speedClass);
        }
    }
    // Cats here are placed with a heading of 0 and steered toward +z, so world z alone measures
    // their progress.
    float Forward() const { return cat->transform()->position().z; }
    float Height() const { return cat->transform()->position().y; }

    GameObject* environment = nullptr;
    GameObject* cat = nullptr;
    // Filled in by MakeCat only. A test that calls PlaceCat itself leaves it null and must not use
    // Steer.
    Cat::CatAnimation* body = nullptr;
};

TEST_F(CatTemplateTest, TheTemplateCarriesTheCatsPartsAndConventions) {
    MakeCat({0, 0, 0});
    EXPECT_EQ(cat->name, "cat");
    EXPECT_EQ(cat->tag, "block");
    const int catLayer = LayerMask::NameToLayer("Cat");
    // Inactive children are included, so a part that starts hidden must be on the cat's layer too.
    // The object named "eyes" is the one exception.
    for (Transform* t : cat->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name != "eyes") {
            EXPECT_EQ(t->gameObject()->layer, catLayer) << t->gameObject()->name;
        }
    EXPECT_TRUE(cat->GetComponent<CharacterController>());
    EXPECT_TRUE(cat->GetComponent<Cat::PathfindingHelper>());
    EXPECT_TRUE(cat->GetComponent<Cat::CatDisplay>());
    auto* brain = cat->GetComponent<Cat::CatController>();
    ASSERT_TRUE(brain && brain->catAttention);
    EXPECT_TRUE(brain->catAttention->transform()->IsChildOf(cat->transform()->Find("body/neck/head")));
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(body->rayCastStart[static_cast<size_t>(i)]) << i;
        EXPECT_TRUE(body->rayCastEnd[static_cast<size_t>(i)]) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(body->ikRig[static_cast<size_t>(i)]) << i;
        EXPECT_TRUE(body->twoBoneIKConstraint[static_cast<size_t>(i)]) << i;
    }
    EXPECT_TRUE(body->headConstraint && body->attentionObject);
    // The cat's own parts are on the Cat layer, as checked above, so a query with this mask passes
    // over them; it passes over the Dot layer as well.
    EXPECT_EQ(body->layerMask & LayerMask::GetMask({"Cat", "Dot"}), 0u);
    int legs = 0, triggers = 0;
    for (Collider* c : cat->GetComponentsInChildren<Collider>(true)) {
        // The two counts are independent and one collider can add to both. Four legs and one body
        // volume give the minimum of five triggers expected below.
        if (c->CompareTag("catLeg")) ++legs;
        if (c->isTrigger) ++triggers;
    }
    EXPECT_EQ(legs, 4);
    EXPECT_GE(triggers, 5) << "the legs and the body volume";
}

TEST_F(CatTemplateTest, TheBubbleIsDrawnBeneathTheScreensControlsAndFullScreenPictures) {
    // The screen canvas carries the goal card and the buttons; a camera's
    // full-screen picture lies just under it. The bubble covers neither.
    GameObject* screen = GameObject::Create<RectTransform>("UICanvas");
    auto* canvas = screen->AddComponent<Canvas>();
    // PlaceCat is called directly because MakeCat passes no canvas, and this test needs the
    // screen's.
    cat = PlaceCat({0, 0, 0}, 0.0f, canvas);
    auto* display = cat->GetComponent<Cat::CatDisplay>();
    ASSERT_TRUE(display->canvas && display->uiElement);
    EXPECT_NE(display->canvas.get(), canvas);
    // Strictly less than one below: with a screen order of 0 the bubble must be at -2 or lower,
    // which leaves -1 free for the full-screen picture.
    EXPECT_LT(display->canvas->sortingOrder, canvas->sortingOrder - 1);
    EXPECT_TRUE(display->uiElement->IsChildOf(display->canvas->transform()));
}

TEST_F(CatTemplateTest, ItsAnimatorDeclaresEveryParameterTheBodyWrites) {
    MakeCat({0, 0, 0});
    auto* animator = cat->GetComponent<Animator>();
    // Parameters are found by these exact strings, is_waitting included, so a spelling changed on
    // one side alone would part the writer from the animator.
    for (const char* name : {"cat_state", "vertical_speed", "turn_speed", "turn_head_weight", "is_listening",
                             "is_lost", "is_waitting", "is_playing", "is_sit", "is_lying", "now_jump",
                             "now_jumpUp", "now_jumpUp_low", "now_jumpDown"})
        EXPECT_TRUE(animator->HasParameter(name)) << name;
    body->startLost();
    EXPECT_EQ(animator->GetInteger("is_lost"), 1) << "the states' integer writes take effect";
}

TEST_F(CatTemplateTest, StandsOnTheFloorWithItsPawsDown) {
    MakeCat({0, 0, 0});
    Frames(60);
    EXPECT_NEAR(Height(), 0.0f, 0.01f);
    // One front and one hind paw on opposite sides are sampled. The paw bone sits above the sole,
    // hence a height between 0.015 and 0.045 and not 0.
    for (const char* paw : {"body/legFL/legFL_lower/pawFL", "body/legHR/legHR_lower/pawHR"})
        EXPECT_NEAR(cat->transform()->Find(paw)->position().y, 0.03f, 0.015f) << paw;
}

TEST_F(CatTemplateTest, SpeedClassesMoveTheCatAtACatsPace) {
    struct Case {
        float speedClass;
        float metresPerSecond;
    };
    // A negative class backs the cat away from the target, so its expected speed along z is
    // negative. The start at -3.5 leaves room both ways: class 4 covers about 2.1 m in 1.6 s and
    // stops short of the target, while class -2.5 backs up about 0.22 m and stays on the floor,
    // which ends at -4.
    for (Case c : {Case{1, 0.22f}, Case{2, 0.45f}, Case{4, 1.3f}, Case{-2.5f, -0.14f}}) {
        MakeCat({0, 0, -3.5f});
        Steer({0, 0, 3.5f}, c.speedClass, 0.6f); // into its stride
        const float from = Forward();
        Steer({0, 0, 3.5f}, c.speedClass, 1.0f);
        // The measured stretch lasts one second, so the distance in metres is also the speed in
        // metres per second.
        EXPECT_NEAR(Forward() - from, c.metresPerSecond, 0.05f) << c.speedClass;
        EXPECT_NEAR(Height(), 0.0f, 0.02f) << c.speedClass;
        Destroy(cat);
        // A frame passes after Destroy so that the old cat is gone before the next one is placed
        // on the same spot.
        Frames(1);
    }
}

TEST_F(CatTemplateTest, SpecialPosesHoldTheCatWhereItIs) {
    MakeCat({0, 0, 0});
    auto* animator = cat->GetComponent<Animator>();
    for (const char* pose : {"is_sit", "is_lying", "is_playing"}) {
        animator->SetInteger(pose, 1);
        // The first half second lets any movement still under way die out. Only the second
        // stretch, with the same walking request, is measured.
        Steer({0, 0, 3}, 2.0f, 0.5f);
        const float from = Forward();
        Steer({0, 0, 3}, 2.0f, 1.0f);
        EXPECT_NEAR(Forward(), from, 0.02f) << pose;
        animator->SetInteger(pose, 0);
        // With the pose cleared, half a second at speed class 0 brings the cat back to plain
        // standing, so one pose does not run into the next.
        Steer({0, 0, 3}, 0.0f, 0.5f);
    }
}

TEST_F(CatTemplateTest, ClimbsOntoAHighPlatformByItsHeight) {
    struct Case {
        float height;
        const char* line;
    };
    // The two heights lie on either side of the choice between the jumps. The final height alone
    // could not tell which jump was used, so the logged line is checked as well.
    for (Case c : {Case{0.75f, "使用jumpUp_low"}, Case{1.0f, "使用jumpUp"}}) {
        // A new capture for each case keeps the first platform's line from satisfying the second.
        LogCapture log;
        GameObject* shelf = Box("shelf", "High", {0, c.height * 0.5f, 1.2f}, {1.2f, c.height, 0.8f});
        MakeCat({0, 0, -0.5f});
        Steer({0, 0, 1.2f}, 2.0f, 4.0f);
        EXPECT_TRUE(HasLine(log, c.line)) << c.height;
        EXPECT_NEAR(Height(), c.height, 0.03f) << c.height;
        // The platform is 0.8 deep around z = 1.2, so its front edge is at 0.8.
        EXPECT_GT(Forward(), 0.85f) << "on top, past the platform's front edge";
        Destroy(cat);
        Destroy(shelf);
        Frames(1);
    }
}

TEST_F(CatTemplateTest, DropsFromThePlatformToTheFloor) {
    Box("shelf", "High", {0, 0.5f, 0}, {1.2f, 1.0f, 1.0f});
    LogCapture log;
    MakeCat({0, 1.0f, 0.1f});
    Frames(30);
    // Checked before steering, because a cat that had already slipped off would also end on the
    // floor and prove nothing about the drop.
    ASSERT_NEAR(Height(), 1.0f, 0.03f);
    Steer({0, 0, 3}, 2.0f, 4.0f);
    EXPECT_TRUE(HasLine(log, "碰到低平台"));
    EXPECT_NEAR(Height(), 0.0f, 0.03f);
    // The shelf's front edge is at z = 0.5, so the cat has to land clear of it.
    EXPECT_GT(Forward(), 0.6f);
}

TEST_F(CatTemplateTest, JumpsOntoAMiddleHeightObject) {
    Box("stool", "Middle", {0, 0.18f, 0.8f}, {0.6f, 0.36f, 0.6f});
    MakeCat({0, 0, -0.3f});
    // At about 0.22 m/s, three seconds of walking from -0.3 would end near 0.36, short of the
    // stool's edge at 0.5. The jump's own forward travel has to make up the rest.
    Steer({0, 0, 0.8f}, 1.0f, 3.0f);
    EXPECT_NEAR(Height(), 0.36f, 0.04f);
}

// Standing, the body and the neck keep one turn for many frames and the body
// is turned only when its pose changes: a turn written by anything else in
// between is still replaced by the pose's own on the next frame.
TEST_F(CatTemplateTest, AStandingCatsBodyAndNeckTakeBackTheirTurnAfterAnyOtherWrite) {
    MakeCat({0, 0, 0});
    Transform* torso = cat->transform()->Find(CatRig::kBody);
    Transform* neck = cat->transform()->Find(CatRig::kNeck);
    Frames(240);
    const Quaternion torsoTurn = torso->localRotation(), neckTurn = neck->localRotation();
    Frames(1);
    // If the pose were still drifting, the comparisons below would fail for reasons unrelated to
    // the writes, so the test stops here.
    ASSERT_TRUE(SameBits(torso->localRotation(), torsoTurn)) << "the standing pose has settled";
    ASSERT_TRUE(SameBits(neck->localRotation(), neckTurn));
    struct Case {
        const char* write;
        std::function<void()> apply;
    };
    // The negative zero matters because -0.0 equals 0.0 when compared as a number but has
    // different bits. A check by value could take that write for no change; SameBits tells them
    // apart.
    const Case cases[] = {
        {"body, local", [&] { torso->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"body, world", [&] { torso->SetRotation(Quaternion::Euler(10, 0, 0)); }},
        {"body, turned by",
         [&] {
             torso->Rotate({0, 0, 5});
         }},
        {"body, a negative zero", [&] { torso->SetLocalRotation(Quaternion(-0.0f, 0.0f, 0.0f, 1.0f)); }},
        {"neck, local", [&] { neck->SetLocalRotation(Quaternion::Euler(-20, 0, 0)); }},
        {"neck, looking along", [&] { neck->LookAt(Vector3(3, 0, 1)); }},
    };
    for (const Case& c : cases) {
        c.apply();
        Frames(1);
        // Both bones are checked after every write, so a write to one must not disturb the other
        // either.
        EXPECT_TRUE(SameBits(torso->localRotation(), torsoTurn)) << c.write;
        EXPECT_TRUE(SameBits(neck->localRotation(), neckTurn)) << c.write;
    }
    // A new pose is given as before: crouching pitches the body.
    cat->GetComponent<Animator>()->SetFloat("cat_state", 0.0f);
    Frames(1);
    EXPECT_FALSE(SameBits(torso->localRotation(), torsoTurn));
}

TEST_F(CatTemplateTest, JumpsCarryTheCatAsFarAsTheyClaim) {
    // Up jumps rise higher than their platform and come back down onto it.
    EXPECT_GT(CatBodyAnimator::JumpTravel(Jump::ClimbLow).y, 0.5f);
    EXPECT_LT(CatBodyAnimator::JumpTravel(Jump::ClimbLow).y, 0.75f);
    EXPECT_LT(CatBodyAnimator::JumpTravel(Jump::Climb).y, 1.0f);
    EXPECT_GT(CatBodyAnimator::JumpTravel(Jump::Climb).y, CatBodyAnimator::JumpTravel(Jump::ClimbLow).y);
    // Travel is signed, with down negative. A drop has to reach more than a metre, the height of
    // the shelf in the drop test.
    EXPECT_LT(CatBodyAnimator::JumpTravel(Jump::Drop).y, -1.0f);
    for (Jump j : {Jump::OntoMiddle, Jump::ClimbLow, Jump::Climb, Jump::Drop}) {
        EXPECT_GT(CatBodyAnimator::JumpTravel(j).z, 0.3f);
        EXPECT_LT(CatBodyAnimator::JumpDuration(j), 2.0f) << "done while the driver holds gravity off";
    }
}

} // namespace

TEST_F(CatTemplateTest, EachFootGoalStandsWhereItsPawIsRaisedByItsFootTargetUnderAnyParent) {
    // The rig and its animation alone: nothing moves the bones after the goals are placed.
    GameObject* root = GameObject::Create("rig");
    root->transform()->SetPosition({0.4f, 0.02f, -1.3f});
    // A root that is both moved and turned makes any mix-up of local and world space show in the
    // results.
    root->transform()->SetRotation(Quaternion::Euler(0, 37, 0));
    const CatRigParts rig = BuildCatRig(root);
    root->AddComponent<Animator>()->SetController(std::make_unique<CatBodyAnimator>());
    // One foot target lifted, one pressed below its clamp; one goal under the body,
    // one under an object of its own elsewhere.
    rig.footTarget[0]->transform()->SetLocalPosition({-0.045f, CatRig::kFootTargetHeight + 0.03f, 0.14f});
    // Far below the rest height, so the vertical offset is cut to -0.06. The lifted target's 0.03
    // lies inside the range and passes unchanged.
    rig.footTarget[3]->transform()->SetLocalPosition({0.05f, -0.5f, -0.13f});
    rig.footGoal[1]->SetParent(rig.body.get());
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();
    elsewhere->SetPosition({2, 1, 0});
    elsewhere->SetRotation(Quaternion::Euler(5, 80, -3));
    // Uneven scale under a turned parent means the goal's local position cannot be found by a
    // simple subtraction; the parent's full inverse is needed.
    elsewhere->SetLocalScale({1.5f, 0.5f, 2.0f});
    rig.footGoal[2]->SetParent(elsewhere);
    Frames(3);
    Transform* cat = root->transform();
    for (int leg = 0; leg < CatRig::kLegCount; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        const Vector3 rest = CatRig::RestPaw(leg);
        // How far the foot target has been moved from its resting place, in the rig root's space.
        // Only the height is clamped; x and z pass as they are.
        Vector3 offset = rig.footTarget[i]->transform()->localPosition() -
                         Vector3(rest.x, CatRig::kFootTargetHeight, rest.z);
        offset.y = Mathf::Clamp(offset.y, -0.06f, 0.08f);
        // The offset is a direction and not a point, so it takes the root's turn but not its
        // position.
        const Vector3 world = rig.paw[i]->position() + cat->TransformVector(offset);
        Transform* goal = rig.footGoal[i].get();
        // Compared by bits, so the expected value has to be computed in the same order as the
        // animator does it. A formula that is equal on paper but rounds differently fails here.
        EXPECT_TRUE(SameBits(goal->localPosition(), goal->parent()->InverseTransformPoint(world)))
            << "leg " << leg << ": " << goal->localPosition() << " vs "
            << goal->parent()->InverseTransformPoint(world);
    }
}

TEST_F(CatTemplateTest, AWaitingEarOrTailTurnAndAnUnchangedEyeScaleShowWhatATurnGivenAfreshShows) {
    // Two rigs with their animation alone: before every frame the ears and the
    // tail of one are turned and its eyes scaled by something else, so each turn
    // and scale is given afresh; the other is left waiting between the changes
    // of each case.
    struct Rig {
        GameObject* root = nullptr;
        // The order is relied on below: 0 and 1 are the ears, 2 and 3 the eyes, and the tail
        // starts at 4.
        std::vector<Transform*> shown; // ears, eyes, tail segments
    };
    auto make = [](float x) {
        Rig rig;
        rig.root = GameObject::Create("rig");
        rig.root->transform()->SetPosition({x, 0, 0});
        BuildCatRig(rig.root);
        rig.root->AddComponent<Animator>()->SetController(std::make_unique<CatBodyAnimator>());
        Transform* t = rig.root->transform();
        rig.shown = {t->Find(CatRig::kEarLeft), t->Find(CatRig::kEarRight), t->Find(CatRig::kEyeLeft),
                     t->Find(CatRig::kEyeRight)};
        Transform* seg = t->Find(CatRig::kBody)->Find("tail0");
        // Each segment is the child of the one before it. tail0 is already found, so the search
        // goes on from tail1 and ends at the first name that is missing.
        for (int s = 1; seg; ++s) {
            rig.shown.push_back(seg);
            seg = seg->Find("tail" + std::to_string(s));
        }
        return rig;
    };
    Rig afresh = make(-1.0f), waiting = make(1.0f);
    // A gap in the tail chain would end the walk early and leave bones untested, so the count is
    // checked first.
    ASSERT_EQ(afresh.shown.size(), 4u + CatRig::kTailSegments);
    struct Other : DeferredRotation {
        Quaternion LocalRotation(int) const override { return Quaternion::Euler(0, 0, 33); }
    } other;
    struct Case {
        const char* change;
        std::function<void(Rig&)> apply;
    };
    // Changes are not undone between cases. A bone moved beside the body stays there for the cases
    // after it, so reordering the entries changes what they test.
    const Case cases[] = {
        {"nothing", [](Rig&) {}},
        {"a tail segment read", [](Rig& r) { r.shown[6]->localRotation(); }},
        {"an ear turned by something else",
         [](Rig& r) { r.shown[0]->SetLocalRotation(Quaternion::Euler(0, 0, 40)); }},
        {"an eye scaled by something else", [](Rig& r) { r.shown[2]->SetLocalScale({2, 2, 2}); }},
        {"a tail segment waiting for another source",
         [&other](Rig& r) { r.shown[5]->SetLocalRotationLater(&other, 0); }},
        {"an ear moved beside the body", [](Rig& r) { r.shown[1]->SetParent(r.root->transform(), false); }},
        {"an eye moved beside the body", [](Rig& r) { r.shown[3]->SetParent(r.root->transform(), false); }},
        {"the tail's tip moved beside the body",
         [](Rig& r) { r.shown.back()->SetParent(r.root->transform(), false); }},
    };
    for (const Case& c : cases) {
        c.apply(afresh);
        c.apply(waiting);
        std::vector<uint64_t> stamps;
        for (int frame = 0; frame < 3; ++frame) {
            for (size_t i = 0; i < afresh.shown.size(); ++i)
                if (i == 2 || i == 3)
                    afresh.shown[i]->SetLocalScale({2, 2, 2});
                else
                    afresh.shown[i]->SetLocalRotation(Quaternion::identity());
            // Only the stamps taken just before the third frame are kept, so the check below asks
            // whether that last frame alone moved the bone.
            stamps.clear();
            for (Transform* bone : waiting.shown)
                stamps.push_back(bone->changeStamp());
            Frames(1);
        }
        // Rotations are compared only after all three frames, so the test leaves the waiting
        // bones' turns unread while the frames run. Local values are used because the two rigs
        // stand 2 m apart.
        for (size_t i = 0; i < waiting.shown.size(); ++i) {
            Transform* want = afresh.shown[i];
            Transform* got = waiting.shown[i];
            // A stamp that stands still would keep a memo of the old pose (the
            // bounds of the ear's mesh). Below the body, which moves every frame,
            // the pose always changes; a bone hung beside it on the still root
            // changes only with what is written to it (an eye given the scale it
            // holds does not move, and its stamp may stay).
            if (got->IsChildOf(waiting.root->transform()->Find(CatRig::kBody))) {
                EXPECT_NE(got->changeStamp(), stamps[i]) << c.change << ", bone " << i;
            }
            EXPECT_TRUE(SameBits(got->localRotation(), want->localRotation())) << c.change << ", bone " << i;
            EXPECT_TRUE(SameBits(got->localScale(), want->localScale())) << c.change << ", bone " << i;
        }
    }
}
