// The walkway rules: fish and the finish counted by the cat's PuzzleCat, a fall
// counted by the zone's Fail, the grades they make, and the boards that open
// NewTwoCat's doors. A bare cat (a collider named "cat") is carried into the
// triggers; the level run's record carries three goals and one ban.
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "game/GameManage/LevelMesManage/Puzzle/Fail.h"
#include "game/GameManage/LevelMesManage/Puzzle/NewOne.h"
#include "game/GameManage/LevelMesManage/Puzzle/NewTwoCat.h"
#include "game/GameManage/LevelMesManage/Puzzle/PuzzleCat.h"
#include "tests/game/levels/LevelFixture.h"

namespace {
using namespace LevelTest;

// Lays out a small course in the test room and moves a bare collider through it to check how
// touches turn into goals, bans and a grade. Build must run first: it loads the room, creates the
// cat and its triggers, and ties PuzzleCat and both Fail zones to one level script. Visit then
// carries the cat into a trigger and out again, and the tests read the outcome from the script and
// the shared record. The door test uses the same setup but moves the red dot instead of the cat.
class PuzzleLevelTest : public LevelPlayTest {
protected:
    // The room without its probe; this test's own script, cat and triggers instead.
    template <typename Script> Script* Build(bool withRun = true) {
        // Cleared before either branch below loads the room, because the choice has to be in place
        // when the scene is built.
        Room().probe = false;
        if (withRun) {
            // The order of the goals matters: 0 and 1 are the first and second fish eaten, 2 is
            // the finish. The grade tests expect the reached names back in this order.
            record = MakeRecord({"第一条鱼", "第二条鱼", "终点"}, {"掉下去"}, 7);
            record->passText = {"顺利到达终点！", "掉下去了……"};
            Enter(record, 0);
        } else {
            // On this path record stays null, so a test that calls Build(false) can check the
            // objects but must not read a grade.
            EXPECT_TRUE(Engine::Current().LoadSceneNow("LevelsTestRoom"));
        }
        // The scope lasts until Build returns, so it covers the objects made below together with
        // the fields that are assigned to their components after AddComponent.
        ConstructionScope scope;
        cat = GameObject::Create("cat");
        cat->transform()->SetPosition(kAway);
        cat->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* script = GameObject::Create("Level")->AddComponent<Script>();
        script->cat = cat;
        cat->AddComponent<PuzzleCat>()->levelRequirements = script;
        fish1 = Trigger("fish1", {1, 0, 0}, "Star");
        fish2 = Trigger("fish2", {2, 0, 0}, "Star");
        finish = Trigger("Finish", {3, 0, 0}, "Untagged");
        for (int i = 0; i < 2; ++i) {
            // The zones stand at x = -1 and x = -2, on the other side of the origin from the fish
            // and the finish, so a visit to one kind never brushes the other.
            GameObject* zone = Trigger("Fail" + std::to_string(i), {-1.0f - i, 0, 0}, "Untagged");
            falls[i] = zone->AddComponent<Fail>();
            falls[i]->cat = cat;
            falls[i]->levelRequirements = script;
        }
        return script;
    }
    GameObject* Trigger(const std::string& name, const Vector3& at, const std::string& tag) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // The boxes measure 0.3 and their centres are a whole unit apart, while the cat's radius
        // is 0.1, so the cat can overlap just one trigger at a time.
        box->SetSize({0.3f, 0.3f, 0.3f});
        return go;
    }
    // The cat walks into a trigger and out again.
    void Visit(GameObject* thing) {
        cat->transform()->SetPosition(thing->transform()->position());
        // Frames have to pass while the cat is inside, and again once it is away, for the overlap
        // to be noticed and then ended before the next visit. Moving it in and out without frames
        // between would leave nothing to detect.
        Frames(3);
        cat->transform()->SetPosition(kAway);
        Frames(3);
    }
    Level::LevelRequirements* Script() const { return FindObjectOfType<Level::LevelRequirements>(); }

    // The triggers lie along the x axis at z = 0, so a cat parked at z = 5 touches none of them.
    static constexpr Vector3 kAway{0, 0, 5};
    Level::LevelPtr record;
    GameObject* cat = nullptr;
    GameObject *fish1 = nullptr, *fish2 = nullptr, *finish = nullptr;
    Fail* falls[2] = {nullptr, nullptr};
};

struct Course {
    int fish;
    int grade;
    std::vector<std::string> reached;
};

class PuzzleGradeTest : public PuzzleLevelTest, public ::testing::WithParamInterface<Course> {};

TEST_P(PuzzleGradeTest, TheFinishGradesOnePlusTheFishEaten) {
    const Course& c = GetParam();
    NewOne* level = Build<NewOne>();
    Frames(2);
    if (c.fish > 0) Visit(fish2); // whichever fish is eaten first is the first
    if (c.fish > 1) Visit(fish1);
    Visit(finish);
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, c.grade);
    EXPECT_EQ(level->finished(), c.reached);
    EXPECT_EQ(level->comment, "顺利到达终点！");
    EXPECT_FALSE(finish->activeSelf()) << "the flag is taken";
    // fish2 is the first one visited, so it is gone as soon as the course has any fish at all and
    // stays only when c.fish is 0.
    EXPECT_EQ(fish2->activeSelf(), c.fish == 0) << "an eaten fish vanishes";
}

// In the one-fish course the cat visits only fish2, yet the goal reached is 第一条鱼, because fish are
// counted in the order eaten and not by object. The finish then makes the grade 1 + 1 = 2, and the
// second fish is simply absent from the list.
INSTANTIATE_TEST_SUITE_P(Courses, PuzzleGradeTest,
                         ::testing::Values(Course{0, 1, {"终点"}}, Course{1, 2, {"第一条鱼", "终点"}},
                                           Course{2, 3, {"第一条鱼", "第二条鱼", "终点"}}));

TEST_F(PuzzleLevelTest, AFallEndsTheLevelAtOnceAndNothingCountsAfterIt) {
    NewOne* level = Build<NewOne>();
    Frames(2);
    Visit(fish1);
    Visit(falls[0]->gameObject());
    EXPECT_TRUE(record->isCompleted);
    // The fish already eaten is worth nothing once the cat falls: the level completes with grade
    // 0, though goalNum keeps the 1.
    EXPECT_EQ(record->gread, 0);
    EXPECT_EQ(level->comment, "") << "the level ended before it could be judged";
    EXPECT_EQ(level->triggeredBans(), std::vector<std::string>{"掉下去"});
    EXPECT_EQ(level->goalNum, 1) << "the fish eaten before the fall still counts";

    // With the level over, these three visits would otherwise add a second ban, a second fish and
    // the finish. The checks below show that none of them changes the result.
    Visit(falls[1]->gameObject());
    Visit(fish2);
    Visit(finish);
    EXPECT_EQ(level->banNum, 1) << "a second zone counts nothing";
    EXPECT_TRUE(fish2->activeSelf()) << "a fish touched after the end stays";
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_EQ(record->gread, 0);
}

TEST_F(PuzzleLevelTest, JumpingDownAfterTheFinishIsNoFall) {
    NewOne* level = Build<NewOne>();
    Frames(2);
    // The reverse order of the fall test. The finish completes the level first, so the zone
    // touched afterwards finds it over, and the grade stays 1 for a finish without fish.
    Visit(finish);
    Visit(falls[0]->gameObject());
    EXPECT_EQ(level->banNum, 0);
    EXPECT_TRUE(level->triggeredBans().empty());
    EXPECT_EQ(record->gread, 1);
}

TEST_F(PuzzleLevelTest, WithoutARecordFishAndFinishStillVanish) {
    Build<NewOne>(false);
    // The toy carries the same "Star" tag as the fish and differs only in its name, so it shows
    // that the tag alone does not make a thing edible.
    GameObject* toy = Trigger("toy", {4, 0, 0}, "Star");
    Frames(2);
    Visit(fish1);
    Visit(finish);
    Visit(toy);
    EXPECT_FALSE(fish1->activeSelf());
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_TRUE(toy->activeSelf()) << "only what is named fish or Finish";
}

TEST_F(PuzzleLevelTest, ABoardHeldTogglesItsOwnDoorOnceASecond) {
    NewTwoCat* level = Build<NewTwoCat>();
    GameObject* dot = GameObject::Find("Ray");
    ASSERT_NE(dot, nullptr);
    level->redDot = dot;
    Animator* doors[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* board = GameObject::Create("panelBoard" + std::to_string(i));
        // Board 0 is at x = 0 and board 1 at x = 2, at the same height and depth. A dot at x = 0.1
        // is therefore 0.1 from the first and 1.9 from the second. Boards and doors are paired by
        // their position in the two lists, so both must be pushed in the same order.
        board->transform()->SetPosition({static_cast<float>(i) * 2.0f, 1.3f, -2.0f});
        level->panelBoard.push_back(board);
        doors[i] = GameObject::Create("door" + std::to_string(i))->AddComponent<Animator>();
        doors[i]->SetController(std::make_unique<PropertyController>("is_opendoor", 0.5f));
        level->door.push_back(doors[i]);
    }
    // The dot starts far from both boards, so no holding time has built up before the measured
    // part begins.
    dot->transform()->SetPosition({6, 0, 6});
    Frames(2);

    dot->transform()->SetPosition({0.1f, 1.3f, -2.0f}); // on board 0
    // Four quarter-second steps make the one second a board must be held. The first four open door
    // 0, and the next four, with the dot unmoved, close it again.
    Quarters(4);
    EXPECT_TRUE(level->isDoorOpen(0));
    EXPECT_TRUE(doors[0]->GetBool("is_opendoor"));
    Quarters(4);
    EXPECT_FALSE(level->isDoorOpen(0)) << "a second second closes it again";
    EXPECT_FALSE(doors[0]->GetBool("is_opendoor"));
    EXPECT_FALSE(level->isDoorOpen(1));
    EXPECT_FALSE(doors[1]->GetBool("is_opendoor")) << "the other door is left alone";

    dot->transform()->SetPosition({6, 0, 6});
    Quarters(8);
    EXPECT_FALSE(level->isDoorOpen(0)) << "nothing happens while the dot is elsewhere";
}
} // namespace
