// The feeder levels' rules: the thirsty cat's two feeder goals and the hidden
// camera that raises the grade, the interference picture of the second camera,
// and free play's board and food. The cat's interest is set by hand (its
// attention and brain stand still) so each rule sees exactly what it tests.
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/InterestObject.h"
#include "game/GameManage/LevelMesManage/Feeder/SP1Level.h"
#include "game/GameManage/LevelMesManage/Feeder/ThirstyLevel.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/levels/LevelFixture.h"

namespace {
using namespace LevelTest;

// Shared ground for both feeder levels: Enter3 loads a room and places a cat, a feeder and hidden
// food, and each derived Build then adds its own level component and wires it to them. Nothing
// here changes the cat's interest by itself, so it stays as the last Interest call left it.
class FeederLevelTest : public LevelPlayTest {
protected:
    // `scene` names the room: free play shows no results only in its own scene.
    void Enter3(std::vector<std::string> goals, const std::string& scene = "LevelsTestRoom") {
        Room().probe = false;
        // The goals, pass comments and scene name all go into the record before MakeRun takes it
        // and before the scene loads. The tests keep this same shared record and read completion
        // and grade from it.
        record = MakeRecord(std::move(goals), {}, 4);
        record->passText = {"吃饱啦", "还找到了摄像头"};
        record->levelName = scene;
        _borrowedSP1 = scene == "SP1";
        // With "SP1" this puts the bare test room under the real scene's name, which is why the
        // flag above is kept: TearDown has to register the real builder again.
        SceneManager::RegisterScene(scene, BuildRoom);
        MakeRun(record);
        EXPECT_TRUE(Engine::Current().LoadSceneNow(scene));
        CatTest::CatOptions options;
        options.position = {0, 0, 0};
        cat = CatTest::MakeCat(options);
        cat.attention->SetEnabled(false);
        // The disabled brain can still be written to, so the tests read the playState a level asks
        // for without the cat acting on it.
        cat.controller->SetEnabled(false);
        // The cat starts at the origin, 0.4 from the feeder, so a test that only calls
        // Interest(feeder) already has the cat close enough.
        feeder = Thing("feeder", {0.4f, 0, 0});
        food = Thing("food", {0.4f, 0, 0.1f});
        food->SetActive(false);
    }
    GameObject* Thing(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }
    // The cat takes an interest in `thing` (nothing with null), as its attention would.
    void Interest(GameObject* thing) {
        // Both fields change together: the transform says what the cat wants, and the record
        // carries the interest levels a level may rewrite. Null clears both.
        cat.attention->CurrentMostInterestedObject = thing ? thing->transform() : nullptr;
        cat.attention->currentFocusedObject =
            thing ? std::make_shared<Cat::InterestObject>(thing->transform(), 10.0f, 20.0f) : nullptr;
    }
    void TearDown() override {
        // The real free-play room comes back for the tests that play it.
        if (_borrowedSP1) RegisterSP1Scene();
        LevelPlayTest::TearDown();
    }
    Level::LevelPtr record;
    CatTest::CatRig cat;
    GameObject* feeder = nullptr;
    GameObject* food = nullptr;

private:
    // Set by Enter3 when the room was loaded as "SP1", read once in TearDown.
    bool _borrowedSP1 = false;
};

// The dolls stand at least two units from the cat's start, so neither is within reach until a test
// moves the cat.
class ThirstyLevelTest : public FeederLevelTest {
protected:
    ThirstyLevel* Build() {
        Enter3({"出粮", "吃到", "？？？"});
        doll = Thing("dolls0", {-2, 0, 0});
        spy = Thing("monitoringDoll", {2, 0, 2});
        GameObject* screen = GameObject::Find("UICanvas");
        jam = GameObject::Create<RectTransform>("interferenceUI", screen ? screen->transform() : nullptr);
        jam->AddComponent<Image>();
        jam->SetActive(false);
        // An empty sprite used only for its identity: the camera test compares pointers to see
        // that the level swapped this one in.
        found = std::make_shared<Sprite>();
        level = GameObject::Create("ThirstyLevel")->AddComponent<ThirstyLevel>();
        level->cat = cat.cat;
        level->feeder = feeder;
        level->food = food;
        level->dolls = {doll};
        level->monitoringDoll = spy;
        level->interferenceUI = jam;
        level->interferenceUIBefore = found;
        level->cameraManage = player::CameraManage::Instance.get();
        // These frames run only after every field is filled in, and with no interest set, so the
        // feeder's five seconds have not begun when a test takes over.
        Frames(2);
        return level;
    }
    ThirstyLevel* level = nullptr;
    GameObject *doll = nullptr, *spy = nullptr, *jam = nullptr;
    SpritePtr found;
};

TEST_F(ThirstyLevelTest, FiveSecondsAtTheFeederGiveFoodAndFiveMoreEndTheLevelWithTwoStars) {
    Build();
    Interest(feeder);
    // A quarter is 0.25 s, so 19 of them make 4.75 s and the next one reaches 5.
    Quarters(19);
    EXPECT_FALSE(food->activeSelf()) << "not yet five seconds";
    Quarters(1);
    EXPECT_TRUE(food->activeSelf());
    EXPECT_EQ(level->finished(), std::vector<std::string>{"出粮"});
    // Interest created the record with a base level of 10; the level raises or lowers it to its
    // own constant on the same record once the food is out.
    EXPECT_FLOAT_EQ(cat.attention->currentFocusedObject->baseInterestLevel, ThirstyLevel::kFoodInterest);
    EXPECT_FALSE(record->isCompleted);
    // Another 20 quarters are the second five seconds, now spent with the food showing. The grade
    // is 2 because the hidden camera was not found.
    Quarters(20);
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 2);
    EXPECT_EQ(level->comment, "吃饱啦");
    EXPECT_EQ(cat.controller->playState, ThirstyLevel::kPlayThenWait)
        << "the cat is asked to play at the feeder";
}

// Each half meets one condition and fails the other, and each lasts 24 quarters, 6 s, so a level
// that checked only one of them would have given food.
TEST_F(ThirstyLevelTest, TheFeederCountsOnlyForACatInterestedAndClose) {
    Build();
    Interest(doll);
    cat.MoveTo({0.4f, 0, 0.2f});
    Quarters(24);
    EXPECT_FALSE(food->activeSelf()) << "close, but interested in a doll";
    EXPECT_EQ(cat.controller->playState, ThirstyLevel::kWaitingPose) << "a doll asks for the waiting pose";
    Interest(feeder);
    cat.MoveTo({-1, 0, 0}); // 1.4 from the feeder
    Quarters(24);
    EXPECT_FALSE(food->activeSelf()) << "interested, but too far";
}

// The camera is found first and the feeder goals follow, so the test also shows that the bonus
// neither ends the level nor stands in for a goal.
TEST_F(ThirstyLevelTest, TheHiddenCameraRewritesTheThirdGoalAndRaisesTheGrade) {
    Build();
    const player::CameraManage* laser = player::CameraManage::Instance.get();
    ASSERT_NE(laser, nullptr);
    ASSERT_GE(laser->cameras.size(), 2u);
    EXPECT_TRUE(laser->IsJammed(laser->cameras[1].get())) << "the doll's camera, before it is found";
    EXPECT_FALSE(laser->IsJammed(laser->cameras[0].get()));
    Interest(spy);
    cat.MoveTo({2, 0, 1.2f}); // 0.8 from the doll
    Frames(2);
    ASSERT_EQ((*level->goals)[2], ThirstyLevel::kRevealedGoal);
    EXPECT_EQ(record->goals[2], ThirstyLevel::kRevealedGoal)
        << "the record's own list keeps the revealed text";
    EXPECT_EQ(level->finished(), std::vector<std::string>{ThirstyLevel::kRevealedGoal});
    EXPECT_EQ(level->goalNum, 0) << "the bonus is not a goal";
    EXPECT_EQ(level->goalLines()[2]->text, ThirstyLevel::kRevealedGoal) << "the display's line shows it";
    EXPECT_EQ(jam->GetComponent<Image>()->sprite, found);
    EXPECT_FALSE(laser->IsJammed(laser->cameras[1].get())) << "found, its picture is clear";

    cat.MoveTo({0, 0, 0});
    Interest(feeder);
    // 40 quarters are 10 s: five until the food comes and five more to finish. The cat is back at
    // the origin, 0.4 from the feeder.
    Quarters(40);
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 3);
    EXPECT_EQ(level->comment, "还找到了摄像头");
}

// The doll's camera is never found here, so the picture depends only on which camera is chosen:
// off at the first, on after one step, off again after the next.
TEST_F(ThirstyLevelTest, TheInterferencePictureCoversExactlyTheSecondCamera) {
    Build();
    player::CameraManage* laser = player::CameraManage::Instance.get();
    ASSERT_NE(laser, nullptr);
    ASSERT_GE(laser->cameras.size(), 2u);
    EXPECT_FALSE(jam->activeSelf());
    laser->ChangeTargetNext();
    Frames(2);
    EXPECT_TRUE(jam->activeSelf());
    laser->ChangeTargetNext();
    Frames(2);
    EXPECT_FALSE(jam->activeSelf());
}

// Runs under the real scene name because free play's rules depend on it.
class SP1LevelTest : public FeederLevelTest {
protected:
    SP1Level* Build() {
        Enter3({}, "SP1");
        dot = GameObject::Find("Ray");
        board = Thing("panelBoard", {0, 1.2f, -2});
        doll = Thing("doll", {-1, 0, 0});
        doorAnimator = Thing("door", {1, 0, -2})->AddComponent<Animator>();
        doorAnimator->SetController(std::make_unique<PropertyController>("isOpen", 0.5f));
        level = GameObject::Create("SP1Level")->AddComponent<SP1Level>();
        level->cat = cat.cat;
        level->door = doorAnimator;
        level->panelBoard = board;
        level->redDot = dot;
        level->feeder = feeder;
        level->food = food;
        level->doll = doll;
        // The dot is parked far from the board before the first frames, so the door cannot be
        // toggled until a test brings the dot there.
        dot->transform()->SetPosition({5, 0, 5});
        Frames(2);
        return level;
    }
    SP1Level* level = nullptr;
    GameObject *dot = nullptr, *board = nullptr, *doll = nullptr;
    Animator* doorAnimator = nullptr;
};

TEST_F(SP1LevelTest, FreePlayIsCompletedAtOnceAndTheBoardTogglesTheDoorEverySecond) {
    Build();
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 3);
    dot->transform()->SetPosition({0.1f, 1.2f, -2});
    std::vector<bool> seen;
    // Four quarters make one second, and the bool is read after each. Starting from closed, one
    // toggle a second reads open, closed, open.
    for (int second = 0; second < 3; ++second) {
        Quarters(4);
        seen.push_back(doorAnimator->GetBool("isOpen"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << "three toggles in three seconds";
}

TEST_F(SP1LevelTest, FoodComesAfterFiveSecondsGatheredByTheFeeder) {
    Build();
    cat.MoveTo({0.4f, 0, 0.3f});
    Interest(feeder);
    // 3 s at the feeder, 2 s on the doll, then 2 s at the feeder. After the break five seconds
    // have passed but only three count, so there is no food; the last two bring the sum to 5.
    Quarters(12);
    Interest(doll); // a break: the stopwatch keeps what it has
    Quarters(8);
    EXPECT_FALSE(food->activeSelf());
    // Read while the doll holds the cat's interest: the play-then-wait request stands here,
    // whereas the thirsty level asks for the waiting pose at a doll.
    EXPECT_EQ(cat.controller->playState, SP1Level::kPlayThenWait);
    Interest(feeder);
    Quarters(8);
    EXPECT_TRUE(food->activeSelf());
}

// The dot holds the board and the cat holds the feeder at the same time. If both used one
// stopwatch, the toggle each second would reset it and the food would never come.
TEST_F(SP1LevelTest, TheBoardAndTheFeederKeepTheirOwnClocks) {
    Build();
    cat.MoveTo({0.4f, 0, 0.3f});
    Interest(feeder);
    dot->transform()->SetPosition({0.1f, 1.2f, -2});
    std::vector<bool> seen;
    for (int second = 0; second < 5; ++second) {
        // Checked before each second is played, so the last check falls at 4 s and the food must
        // come within the fifth.
        EXPECT_FALSE(food->activeSelf()) << "not yet five seconds, after " << second;
        Quarters(4);
        seen.push_back(doorAnimator->GetBool("isOpen"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}))
        << "once a second, also with the cat by the feeder";
    EXPECT_TRUE(food->activeSelf()) << "the door's toggles do not restart the feeder's five seconds";
}
} // namespace
