// The first level's rules: reach the spot, then keep the cat watching the dot for
// five seconds in all, and the attention gauge that shows the watching time.
#include "game/GameManage/LevelMesManage/TutorialLevel.h"
#include "content/Content.h"
#include "content/level/AttentionGauge.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/UIAnimation/Celebrator.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/levels/LevelFixture.h"
#include <algorithm>

namespace {
using namespace LevelTest;

// Three units from the origin, far outside the level's range of 0.35, so a cat built at the origin
// has not arrived yet.
constexpr Vector3 kSpot{3.0f, 0.0f, 0.0f};
constexpr Vector3 kAhead{0.0f, 0.25f,
                         0.3f}; // level with the eyes, close enough to be seen whatever the angle

class TutorialLevelTest : public LevelPlayTest {
protected:
    // The cat at `catAt` facing +z with the dot just ahead of it, the spot at kSpot.
    void Build(const Vector3& catAt, bool dotOn) {
        // There are no bans, and a single pass text serves as the comment for the full three
        // stars.
        record = MakeRecord({"到软垫上", "盯着红点"}, {}, 0);
        record->passText = {"干得漂亮！"};
        MakeRun(record);
        // The gauge template has to be registered before Prefabs::Load asks for it by path at the
        // end of Build.
        RegisterAttentionGaugeTemplate();
        ConstructionScope scope;
        MakeBareDisplay();
        GameObject* view = GameObject::Create("Main Camera");
        view->tag = "MainCamera";
        view->transform()->SetPosition({0, 1.5f, -3});
        view->transform()->SetEulerAngles({20, 0, 0});
        camera = view->AddComponent<Camera>();
        GameObject* screen = GameObject::Create<RectTransform>("GaugeCanvas");
        auto* canvas = screen->AddComponent<::Canvas>();
        CatTest::CatOptions options;
        options.position = catAt;
        cat = CatTest::MakeCat(options);
        dot = CatTest::MakeDot(catAt + kAhead);
        // With the dot off, the cat's attention is still given a record of it, so the test covers
        // a dot that is known but not shown.
        if (!dotOn) {
            dot->SetActive(false);
            CatTest::AddRecord(cat.attention, dot);
        }
        GameObject* spot = GameObject::Create("target");
        spot->transform()->SetPosition(kSpot);
        GameObject* partyObject = GameObject::Create("celes");
        // The piece starts inactive, so finding it active after a win shows that the celebration
        // ran.
        GameObject::Create("piece", partyObject->transform())->SetActive(false);
        partyObject->AddComponent<Celebrator>();

        level = GameObject::Create("TutorialLevel")->AddComponent<Level::TutorialLevel>();
        level->cat = cat.cat;
        level->target = spot->transform();
        level->range = 0.35f;
        level->canvas = canvas;
        level->uiTemplate = Prefabs::Load(AttentionGaugeTemplate::kPath);
    }
    void Steps(int count) { Frames(count, CatTest::kStep); }
    // Adding 0.5 rounds to the nearest whole step. Plain truncation could lose one when the
    // division lands just below a whole number.
    void Seconds(float s) { Steps(static_cast<int>(s / CatTest::kStep + 0.5f)); }
    // Moves the cat and the dot in front of it together.
    void Carry(const Vector3& to) {
        // Moving both keeps the dot at kAhead from the cat, so the cat can go on watching it
        // across the jump.
        cat.MoveTo(to);
        dot->transform()->SetPosition(to + kAhead);
    }
    bool Green(int line) const {
        return level->goalLines()[static_cast<size_t>(line)]->color ==
               Level::LevelRequirements::kReachedColor;
    }

    Level::LevelPtr record;
    CatTest::CatRig cat;
    GameObject* dot = nullptr;
    Level::TutorialLevel* level = nullptr;
    Camera* camera = nullptr;
};

TEST_F(TutorialLevelTest, ReachingTheSpotBeforeTheDotWasEverShownIsTheFirstGoal) {
    Build({0, 0, 0}, false);
    Steps(2);
    EXPECT_EQ(cat.state(), "Idle1") << "the first level's calm idle";
    EXPECT_EQ(level->goalNum, 0);
    // The distance is the square root of 0.2² + 0.2², about 0.28, inside the range of 0.35 without
    // being on the spot itself.
    cat.MoveTo(kSpot + Vector3(0.2f, 0, 0.2f)); // 0.28 away
    Steps(1);
    EXPECT_EQ(level->goalNum, 1);
    EXPECT_TRUE(Green(0));
    EXPECT_FALSE(Green(1));
    // The cat stays within range for these 50 steps, so a level that reported the goal on every
    // step would count past 1.
    Steps(50);
    EXPECT_EQ(level->goalNum, 1) << "each goal is reported once";
    EXPECT_EQ(level->finished().size(), 1u);
}

TEST_F(TutorialLevelTest, WatchingBeforeArrivingDoesNotCountAndFiveSecondsAfterwardsFinishTheLevel) {
    Build({0, 0, 0}, true);
    Seconds(3.0f);
    ASSERT_EQ(cat.attention->CurrentMostInterestedObject.get(), dot->transform())
        << "the cat watches the dot";
    // Three seconds of watching away from the spot leave the timer at 0, so all five have to come
    // after the arrival.
    EXPECT_EQ(level->timer, 0.0f);
    EXPECT_EQ(level->goalNum, 0);

    Carry(kSpot);
    // 4.8 s is just short of the five needed, and the 0.3 s that follow bring it to 5.1 s. The two
    // checks hold the limit between them.
    Seconds(4.8f);
    EXPECT_EQ(level->goalNum, 1);
    EXPECT_FALSE(record->isCompleted);
    Seconds(0.3f);
    EXPECT_EQ(level->goalNum, 2);
    EXPECT_TRUE(Green(1));
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 3);
    EXPECT_EQ(level->comment, "干得漂亮！");
    EXPECT_TRUE(Celebrator::Instance->celes.front()->activeSelf()) << "the win is celebrated";
}

TEST_F(TutorialLevelTest, WatchingTimeAddsUpAcrossGlances) {
    Build(kSpot, true);
    Steps(1);
    ASSERT_EQ(level->goalNum, 1);
    Seconds(3.0f);
    const float watched = level->timer;
    EXPECT_NEAR(watched, 3.0f, 0.1f);

    // Switching the dot off stops the timer but must not reset it, so the value is compared
    // exactly after two seconds without watching.
    dot->SetActive(false); // the cat looks away
    Seconds(2.0f);
    EXPECT_EQ(level->timer, watched);
    EXPECT_EQ(level->goalNum, 1);

    dot->SetActive(true);
    // 3 + 1.5 = 4.5 s is not enough yet. The further second makes up to 5.5 s, which leaves about
    // half a second for the cat to notice the dot again.
    Seconds(1.5f);
    EXPECT_EQ(level->goalNum, 1);
    Seconds(1.0f);
    EXPECT_EQ(level->goalNum, 2) << "about two more seconds were enough";
    EXPECT_GE(level->timer, 5.0f);
}

TEST_F(TutorialLevelTest, TheGaugeFillsWithTheWatchingTimeAndStaysPutWhileTheCatIsBehindTheCamera) {
    Build(kSpot, true);
    Steps(1);
    Image* gauge = level->gauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->type, Image::Type::Filled);
    Seconds(2.0f);
    // The physics step places the gauge before the frame's rules add the frame's watching.
    EXPECT_NEAR(gauge->fillAmount(), (level->timer - CatTest::kStep) / 5.0f, 1e-5f);

    const Vector3 p = camera->WorldToViewportPoint(cat.position());
    const Vector2 size = level->canvas->rectTransform()->size();
    // Viewport coordinates run from 0 to 1 and the gauge is placed from the canvas centre, so 0.5
    // is taken off before scaling. A cat at (0.75, 0.5) on an 800 by 600 canvas would put the
    // gauge at (200, -50), the 50 being a fixed drop below the cat.
    const Vector2 expected{(p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y - 50.0f};
    const Vector2 placed = level->catAttention->anchoredPosition();
    EXPECT_NEAR(placed.x, expected.x, 1e-3f);
    EXPECT_NEAR(placed.y, expected.y, 1e-3f);

    // The camera now stands at z = 3 looking towards +z with the cat at z = 0 behind it. A
    // projected point would be meaningless there, so the gauge has to keep its last place.
    camera->transform()->SetPositionAndRotation({3, 1.5f, 3}, Quaternion::Euler(20, 0, 0));
    Seconds(0.5f);
    EXPECT_EQ(level->catAttention->anchoredPosition(), placed);
    // The fill is read after half a second behind the camera and again half a second later, so it
    // is the frozen state that is compared.
    const float fill = gauge->fillAmount();
    Seconds(0.5f);
    EXPECT_EQ(gauge->fillAmount(), fill) << "neither moved nor filled";

    camera->transform()->SetPositionAndRotation({0, 1.5f, -3}, Quaternion::Euler(20, 0, 0));
    // Two seconds before the turn and four after it exceed the five needed, whether or not the
    // time behind the camera counts. The fill must stop at 1.
    Seconds(4.0f);
    EXPECT_EQ(level->goalNum, 2);
    EXPECT_EQ(gauge->fillAmount(), 1.0f) << "full exactly when the goal is reached";
}

TEST_F(TutorialLevelTest, RefashEmptiesTheGaugeAndClearsBothGoals) {
    Build(kSpot, true);
    Seconds(6.0f);
    ASSERT_TRUE(level->lookedLongEnough());
    // No frame runs between Refash and the checks: the cat still stands on the spot, and the next
    // step would find it in range again.
    level->Refash();
    EXPECT_FALSE(level->inRange());
    EXPECT_FALSE(level->lookedLongEnough());
    EXPECT_EQ(level->gauge()->fillAmount(), 0.0f);
}

} // namespace

namespace {
// The share of the view's height that the cat's drawn body takes, seen through `view`.
float CatScreenHeight(const Camera& view, GameObject* cat) {
    // Joins the bounds of the cat's renderers into one box and projects its corners. The box is
    // looser than the cat's outline, so the share comes out somewhat larger than the figure looks.
    // 1 is the full height of the view, and a cat with no renderers gives 0.
    bool any = false;
    Bounds all;
    const auto* brain = cat->GetComponent<Cat::CatController>();
    const Cat::CatAttention* attention = brain ? brain->catAttention.get() : nullptr;
    for (Renderer* r : cat->GetComponentsInChildren<Renderer>()) {
        if (attention && r->gameObject() == attention->viewObject.get())
            continue; // the field of view, not the cat
        // The first renderer sets the box. Growing a default one instead could pull in a point
        // that has nothing to do with the cat.
        if (!any)
            all = r->bounds();
        else
            all.Encapsulate(r->bounds());
        any = true;
    }
    if (!any) return 0.0f;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose max or min for x, y and z, so i = 5 gives max x, min y, max z
        // and the eight values cover all corners.
        const Vector3 corner{(i & 1) ? all.max().x : all.min().x, (i & 2) ? all.max().y : all.min().y,
                             (i & 4) ? all.max().z : all.min().z};
        const float y = view.WorldToViewportPoint(corner).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    return hi - lo;
}

TEST(NeedCatStartTest, TheFirstLevelStartsOnACameraWhereTheCatAndTheCushionReadWell) {
    RegisterContent();
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("NeedCat"));
    // One frame runs first, so that the scene's components have had an update before the camera is
    // examined.
    engine.Frame(1.0f / 60.0f);
    player::CameraManage* laser = player::CameraManage::Instance.get();
    ASSERT_NE(laser, nullptr);
    Camera* view = laser->cam.get();
    GameObject* cat = GameObject::Find("cat");
    GameObject* cushion = GameObject::Find("target");
    ASSERT_TRUE(view && cat && cushion);
    EXPECT_EQ(laser->currentCam.get(), laser->cameras.front().get());
    // The box around the cat's body took 18% of the view from the door, where the
    // cat itself is a small figure across the room.
    const float startShare = CatScreenHeight(*view, cat);
    EXPECT_GE(startShare, 0.22f) << "the cat is " << startShare * 100 << "% of the view high";
    for (const Vector3& p : {cat->transform()->position(), cushion->transform()->position()}) {
        // Both must be in front of the camera, z above 0, and at least 5% of the view away from
        // each edge. Without the z test a point behind the camera could pass.
        const Vector3 v = view->WorldToViewportPoint(p);
        EXPECT_TRUE(v.z > 0 && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f) << v;
    }
}
} // namespace
