// The rules of the bad-cat, snack-box and balcony levels on small fixtures: a
// stand-in cat whose interest the test sets, the spots it is carried to, the
// towel and the door as plain animators.
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/GameManage/LevelMesManage/BadCatLevel.h"
#include "game/GameManage/LevelMesManage/BalconyLevel.h"
#include "game/GameManage/LevelMesManage/DoorController.h"
#include "game/GameManage/LevelMesManage/SnakBoxLevel.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/levels/LevelFixture.h"

namespace {
using namespace LevelTest;

// An animator with one bool, as the towel's and the door's.
Animator* BoolAnimator(const std::string& name, const char* parameter) {
    GameObject* go = GameObject::Create(name);
    auto* animator = go->AddComponent<Animator>();
    // The controller knows just this one bool, so a test has to read it back under the same name
    // it was created with.
    animator->SetController(std::make_unique<PropertyController>(parameter, 0.0f));
    return animator;
}

// A bare object with no collider; a level given one has only its position to go by. The balcony's
// buttons get their volumes added afterwards.
GameObject* Spot(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
}

// Drives time, place and interest separately: Seconds runs frames, cat.MoveTo carries the cat, and
// Want sets what it is after. Only the attention is switched off, the brain keeps running.
class HouseLevelsTest : public LevelPlayTest {
protected:
    // A cat whose attention stands still, so the test decides what it wants.
    void MakeCat() {
        CatTest::CatOptions options;
        options.position = {0, 0, -3};
        cat = CatTest::MakeCat(options);
        cat.attention->SetEnabled(false);
    }
    void Want(GameObject* thing) {
        cat.attention->CurrentMostInterestedObject = thing ? thing->transform() : nullptr;
    }
    // The added half rounds to the nearest whole frame. A plain cast could drop one when the
    // division lands just under a whole number, which matters to tests that stop 0.1 s short of a
    // limit.
    void Seconds(float s) { Frames(static_cast<int>(s / CatTest::kStep + 0.5f), CatTest::kStep); }
    Level::LevelPtr Begin(std::vector<std::string> goals, std::vector<std::string> bans,
                          std::vector<std::string> comments) {
        Level::LevelPtr r = MakeRecord(std::move(goals), std::move(bans));
        // The pass comments are in place before the run is made. The returned pointer shares the
        // record with the run, so the tests see its completion and grade there.
        r->passText = std::move(comments);
        MakeRun(r);
        MakeBareDisplay();
        return r;
    }
    CatTest::CatRig cat;
};

class BadCatLevelTest : public HouseLevelsTest {
protected:
    void Build() {
        // The comments follow the endings in this order: the bed, the bowls, then the litter box.
        // Reordering them would give an ending another one's words.
        record = Begin({"猫砂盆"}, {"水床", "水盆"}, {"水床遭殃了", "水盆被弄脏了", "乖乖用了猫砂盆"});
        Assemble();
        // The brain's placeholder state leaves the interest to the test.
        cat.controller->SetState("JumpToPlatform");
    }
    void Assemble() {
        // Open until the end of Assemble, so the cat, the spots and all of the level's fields are
        // set before it closes. Build sets the brain's state only after that.
        ConstructionScope scope;
        MakeCat();
        box = Spot("target", {-2, 0, 0});
        bed = Spot("banOne", {2, 0, 0});
        bowls[0] = Spot("banTwo0", {0, 0, 2});
        bowls[1] = Spot("banTwo1", {0, 0, -2});
        // Never handed to the level; it is here as something else for the cat to want.
        dot = Spot("Ray", {0, 0, 3});
        towel = BoolAnimator("cloth", "is_fall");
        towel->transform()->SetPosition({3, 0, 3});
        level = GameObject::Create("BadCatLevel")->AddComponent<BadCatLevel>();
        level->cat = cat.cat;
        level->target = box->transform();
        level->banOne = bed->transform();
        level->banTwo = {bowls[0]->transform(), bowls[1]->transform()};
        level->cloth = towel->transform();
        level->animator = towel;
        // At places the cat 0.3 away unless told otherwise, which is inside this range, and 0.4
        // puts it right on the edge.
        level->range = 0.4f;
    }
    void At(GameObject* thing, float away = 0.3f) {
        cat.MoveTo(thing->transform()->position() + Vector3(away, 0, 0));
    }

    Level::LevelPtr record;
    GameObject *box = nullptr, *bed = nullptr, *bowls[2] = {}, *dot = nullptr;
    Animator* towel = nullptr;
    BadCatLevel* level = nullptr;
};

TEST_F(BadCatLevelTest, EachEndingHasItsGradeAndItsOwnComment) {
    struct Case {
        const char* ending;
        int spot; // 0 the litter box, 1 the water bed, 2 and 3 the bowls
        int grade;
        const char* comment;
        int goals, bans;
    };
    const Case cases[] = {{"litter box", 0, 3, "乖乖用了猫砂盆", 1, 0},
                          {"water bed", 1, 0, "水床遭殃了", 0, 1},
                          {"first bowl", 2, 0, "水盆被弄脏了", 0, 1},
                          {"second bowl", 3, 0, "水盆被弄脏了", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // Each case gets its own engine, gone at the end of the pass, so no objects or finished
        // level carry over. Build then points the fixture's members at the new objects.
        Engine fresh;
        Build();
        // Indexed by Case::spot, and filled only after Build because the pointers are new in each
        // case.
        GameObject* spots[] = {box, bed, bowls[0], bowls[1]};
        Seconds(0.1f);
        At(spots[c.spot]);
        Want(spots[c.spot]);
        // 4.9 s falls short of five and the 0.2 s below brings it to 5.1, so the ending has to
        // come between the two checks.
        Seconds(4.9f);
        EXPECT_FALSE(record->isCompleted) << "five seconds are needed";
        EXPECT_EQ(cat.controller->playState, 1) << "the cat is asked to settle into play 1 meanwhile";
        Seconds(0.2f);
        ASSERT_TRUE(record->isCompleted);
        EXPECT_EQ(record->gread, c.grade);
        EXPECT_EQ(level->comment, c.comment);
        EXPECT_EQ(level->finished().size(), static_cast<size_t>(c.goals));
        EXPECT_EQ(level->triggeredBans().size(), static_cast<size_t>(c.bans));
        EXPECT_EQ(level->goalNum, 0) << "the counters are cleared once the level is over";
        EXPECT_EQ(level->banNum, 0);
    }
}

// Only the interest changes; the cat stays by the bed throughout. The glance clears the timer, so
// the second 4 s start from zero and 1.2 more make 5.2 s in a row.
TEST_F(BadCatLevelTest, AGlanceAtTheLaserRestartsABanUnderWay) {
    Build();
    Seconds(0.1f);
    At(bed);
    Want(bed);
    Seconds(4.0f);
    Want(dot);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(level->timer, 0.0f);
    Want(bed);
    Seconds(4.0f);
    EXPECT_FALSE(record->isCompleted) << "4 s, a glance, 4 s: not five in a row";
    Seconds(1.2f);
    EXPECT_TRUE(level->onWaterBed());
}

TEST_F(BadCatLevelTest, TheBansNeedTheCatsInterestTheGoalOnlyItsPlace) {
    Build();
    Seconds(0.1f);
    At(bed);
    // The cat stands within range of the bed but about 3 from the bowl it wants. Neither ban has
    // both place and interest, so 6 s pass without an ending.
    Want(bowls[0]); // near the bed, wanting a bowl far away
    Seconds(6.0f);
    EXPECT_FALSE(record->isCompleted);
    EXPECT_EQ(cat.controller->playState, -1) << "nothing asked of the cat there";
    // With no interest at all the litter box still counts, unlike the bans.
    Want(nullptr);
    At(box, 0.4f); // exactly at the range counts
    Seconds(5.2f);
    EXPECT_TRUE(level->inLitterBox());
    EXPECT_EQ(record->gread, 3);
}

// The towel hangs at (3, 0, 3). It stays up with the cat 0.35 away and falls at 0.25, so its reach
// is shorter than the level's own range of 0.4, and no interest is needed.
TEST_F(BadCatLevelTest, TheTowelDropsWhenTheCatBrushesItAndRefashHangsItBack) {
    Build();
    Seconds(0.1f);
    cat.MoveTo({3.35f, 0, 3}); // 0.35 away
    Seconds(0.1f);
    EXPECT_FALSE(towel->GetBool("is_fall"));
    cat.MoveTo({3.25f, 0, 3});
    Seconds(0.1f);
    EXPECT_TRUE(towel->GetBool("is_fall"));
    // Checked without running a frame in between, as the cat still stands close enough to knock
    // the towel down again.
    level->Refash();
    EXPECT_FALSE(towel->GetBool("is_fall"));
    EXPECT_FLOAT_EQ(level->timer, 0.0f);
}

// Adds nothing to the shared fixture; its one test builds the level itself.
class SnakBoxLevelTest : public HouseLevelsTest {};

TEST_F(SnakBoxLevelTest, TimeNearAnyBoxAddsUpToTheGoal) {
    Level::LevelPtr r = Begin({"零食盒旁3秒"}, {}, {"找到零食了"});
    GameObject* boxes[2];
    SnakBoxLevel* level = nullptr;
    {
        ConstructionScope scope;
        MakeCat();
        boxes[0] = Spot("snakBox0", {-2, 0, 0});
        boxes[1] = Spot("snakBox1", {2, 0, 0});
        level = GameObject::Create("SnakBoxLevel")->AddComponent<SnakBoxLevel>();
        level->cat = cat.cat;
        level->snakBox = {boxes[0], boxes[1]};
        level->range = 0.45f;
    }
    Seconds(0.1f);
    // 0.3 from the first box, inside the range of 0.45. The cat's interest is never set, so its
    // place alone must count.
    cat.MoveTo({-2.3f, 0, 0});
    Seconds(2.0f);
    cat.MoveTo({0, 0, 0}); // between the boxes: the stopwatch waits
    // Two units from either box. Had these 3 s counted, the goal of three seconds would already be
    // met at the next check.
    Seconds(3.0f);
    EXPECT_FALSE(r->isCompleted);
    cat.MoveTo({2.3f, 0, 0});
    // 2 s and 0.9 s make 2.9, just short; the next 0.2 s take the sum to 3.1.
    Seconds(0.9f);
    EXPECT_FALSE(r->isCompleted);
    Seconds(0.2f);
    ASSERT_TRUE(r->isCompleted) << "2 s at one box and 1 s at the other";
    EXPECT_EQ(r->gread, 3);
    EXPECT_EQ(level->comment, "找到零食了");
    EXPECT_EQ(level->finished().size(), 1u);
}

// Two buttons share one place and take turns being shown, each with a DoorController that tells
// the level about the door.
class BalconyLevelTest : public HouseLevelsTest {
protected:
    void Build() {
        record = Begin({"开门", "回窝", "关门"}, {}, {"平安回家"});
        ConstructionScope scope;
        MakeCat();
        home = Spot("home", {0, 0, 2});
        door = BoolAnimator("door", "isOpen");
        // The dot starts exactly where both buttons stand, so it touches whichever is shown
        // without being moved.
        dot = CatTest::MakeDot({5, 1, 0});
        level = GameObject::Create("BalconyLevel")->AddComponent<BalconyLevel>();
        level->cat = cat.cat;
        level->door = door;
        level->home = home;
        for (const char* name : {"OpenBtn", "CloseBtn"}) {
            GameObject* button = Spot(name, {5, 1, 0});
            auto* volume = button->AddComponent<BoxCollider>();
            volume->isTrigger = true;
            volume->SetSize({0.3f, 0.3f, 0.3f});
            (std::string(name) == "OpenBtn" ? open : close) = button;
        }
        // A second loop, because each controller needs both buttons and they exist only once the
        // first loop is done.
        for (GameObject* button : {open, close}) {
            auto* c = button->AddComponent<DoorController>();
            c->redDot = dot;
            c->levelRequirements = level;
            c->OpenBtn = open;
            c->CloseBtn = close;
        }
        // The shown button matches the door's present state: CloseBtn while it is closed, and
        // holding the dot on that one opens it.
        open->SetActive(false); // the door starts closed
    }
    Level::LevelPtr record;
    GameObject *home = nullptr, *dot = nullptr, *open = nullptr, *close = nullptr;
    Animator* door = nullptr;
    BalconyLevel* level = nullptr;
};

TEST_F(BalconyLevelTest, TheButtonsDoNothingInTheFirstFiveSecondsThenTakeTurns) {
    Build();
    Seconds(4.8f); // the dot rests on the shown button all along
    EXPECT_FALSE(door->GetBool("isOpen"));
    EXPECT_TRUE(close->activeSelf());
    // 6.2 s in all: five in which the buttons are dead, then the second of holding, with a little
    // to spare. Time spent on the button before the five seconds are up does not open the door
    // sooner.
    Seconds(1.4f); // past five seconds, then a second held
    EXPECT_TRUE(door->GetBool("isOpen"));
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(record->isCompleted);
    // At 7.3 s in all there is time for one more hold but not for a third, so the door is caught
    // closed before it could open again.
    Seconds(1.1f);
    EXPECT_FALSE(door->GetBool("isOpen")) << "held on the other button for a second more";
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(BalconyLevelTest, OpeningTwiceCountsOnceAndTheLevelEndsOnlyWithTheCatHomeAndTheDoorClosed) {
    Build();
    // Keeps the controllers out of it, so only the direct calls below move the door.
    dot->transform()->SetPosition({9, 1, 9}); // not on a button
    Seconds(0.1f);
    level->OpenDoor();
    level->OpenDoor();
    // The counter goes up once, though the finished list gets an entry per call; the end of the
    // level depends on distinct goals.
    EXPECT_EQ(level->goalNum, 1);
    EXPECT_EQ(level->finished().size(), 2u) << "marked on every opening";
    // 0.55 from home, near enough to count as back. The door is still open, so this makes two
    // goals of three and the level goes on.
    cat.MoveTo({0, 0, 1.45f});
    Seconds(0.1f);
    EXPECT_EQ(level->goalNum, 2);
    EXPECT_FALSE(record->isCompleted);
    level->ClosenBoard();
    Seconds(0.1f);
    ASSERT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 3);
    EXPECT_EQ(level->comment, "平安回家");
    level->Refash();
    EXPECT_FALSE(door->GetBool("isOpen"));
    // The cat has not moved and no frame has run, so this shows that Refash itself clears the
    // flag.
    EXPECT_FALSE(level->catHome());
}

} // namespace
