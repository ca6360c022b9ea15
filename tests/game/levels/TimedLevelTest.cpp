// The two levels against a deadline: the start countdown that pauses the game,
// the car course's marks, balls and follow camera, and the performance's moves
// and time grades. A bare cat (a collider named "cat") is carried into the
// trigger volumes; the countdown cases use a whole cat to see its idle.
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/GameManage/LevelMesManage/CatCar/CatCarProLevel.h"
#include "game/GameManage/LevelMesManage/CatCar/CatTrigger.h"
#include "game/GameManage/LevelMesManage/Performance/CatPerformance.h"
#include "game/GameManage/LevelMesManage/Performance/PerformanceLevel.h"
#include "game/GameManage/LevelMesManage/StartCountdown.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/levels/LevelFixture.h"
#include <cmath>
#include <map>

namespace {
using namespace LevelTest;

// Clear of the volumes the tests make: those lie at z 0, 2 and -2 and reach 0.15 from their
// centres, while the bare cat's collider reaches 0.1.
constexpr Vector3 kAway{0, 0, 5};
constexpr float kDeadline = 30.0f;

// Fixture for both levels. The usual order is to enter a record, make the cat, build the level
// with Course or Performance, which hang a trigger component on that cat, and then run
// PastCountdown, since the play clock stands still until the countdown ends. Tests move the cat by
// setting its position and read the outcome from the level component and the record.
class TimedLevelTest : public LevelPlayTest {
protected:
    // The record is kept in a member as well as handed to the base fixture, so a test can read
    // isCompleted and gread from it once the level has ended.
    void Enter(Level::LevelPtr r) {
        Room().probe = false;
        record = std::move(r);
        LevelPlayTest::Enter(record, 0);
    }
    // The empty passText leaves the course without a text for any grade, which is why a finished
    // course is expected to have an empty comment.
    void EnterCourse(float deadLine = kDeadline) {
        Enter(MakeRecord({"跑完第一圈", "跑完第二圈"}, {"超时"}, 6, deadLine));
        record->passText = {};
    }
    // The tests expect passText to be picked by grade, from index 0 for the slowest show to 3 for
    // the best. The default deadline of 200 s lies well beyond the longest graded show, about 110
    // s, so it cannot end those shows first.
    void EnterPerformance(float deadLine = 200.0f) {
        Enter(MakeRecord({"跳出箱子", "跳上桌子", "跑出场地"}, {"超时"}, 9, deadLine));
        record->passText = {"太慢了", "还可以", "不错", "完美表演"};
    }
    void BareCat() {
        ConstructionScope scope;
        cat = GameObject::Create("cat");
        cat->transform()->SetPosition(kAway);
        cat->AddComponent<SphereCollider>()->SetRadius(0.1f);
    }
    // The label starts inactive, so a test that finds it active knows the countdown switched it
    // on. It hangs under the UI root when there is one and has no parent otherwise.
    Text* Label() {
        ConstructionScope scope;
        GameObject* go =
            GameObject::Create<RectTransform>("countdownText", UiRoot() ? UiRoot()->transform() : nullptr);
        go->SetActive(false);
        return go->AddComponent<Text>();
    }
    // A box 0.3 wide meets the bare cat's sphere of radius 0.1 once their centres are within 0.25
    // along one axis, so setting the cat down on the centre is a clear entry.
    GameObject* Volume(const std::string& name, const Vector3& at) {
        ConstructionScope scope;
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->SetSize({0.3f, 0.3f, 0.3f});
        return go;
    }
    // The cat must exist before this call. CatTrigger sits on the cat, whose collider is the one
    // that meets the marks, and its catCar field leads back to the level. The marks are stored by
    // name so that a MarkRun can list them as strings.
    CatCarProLevel* Course() {
        auto* level = GameObject::Create("CatCarProLevel")->AddComponent<CatCarProLevel>();
        level->cat = cat;
        level->countdownText = Label();
        cat->AddComponent<CatTrigger>()->catCar = level;
        marks["Start"] = Volume("Start", {1, 0, 0});
        marks["Middle"] = Volume("Middle", {-1, 0, 0});
        return level;
    }
    PerformanceLevel* Performance() {
        auto* level = GameObject::Create("PerformanceLevel")->AddComponent<PerformanceLevel>();
        level->cat = cat;
        level->countdownText = Label();
        cat->AddComponent<CatPerformance>()->performance = level;
        // The boxes stand in a row at x = i - 2, one unit apart, so the bare cat touches one at a
        // time. The tests use index 0 as the box to jump out of, 1 as the table, 2 as the far
        // boundary and 4 as the middle mark.
        for (int i = 0; i < 5; ++i)
            level->boxColliders.push_back(
                Volume("boxColliders" + std::to_string(i), {static_cast<float>(i) - 2.0f, 0, 2})
                    ->GetComponent<BoxCollider>());
        return level;
    }
    // Frames until the countdown is over, and the real seconds it took.
    template <typename Level> float PastCountdown(Level* level) {
        float seconds = 0.0f;
        // The first quarter runs whatever countingDown says, so a countdown that begins only with
        // the first frame is still waited for. The limit of 40 turns, 10 s, makes a countdown that
        // never ends fail a test instead of hanging it.
        for (int i = 0; i < 40 && (i == 0 || level->countingDown()); ++i) {
            Quarters(1);
            seconds += 0.25f;
        }
        return seconds;
    }
    // Frames have to pass after the jump so that the physics can report the new contact before the
    // test looks or moves the cat on.
    void Into(GameObject* volume) {
        cat->transform()->SetPosition(volume->transform()->position());
        Frames(3);
    }
    void OutOf() {
        cat->transform()->SetPosition(kAway);
        Frames(3);
    }
    // Ends outside the volume, so visiting the same one twice gives two separate entries.
    void Visit(GameObject* volume) {
        Into(volume);
        OutOf();
    }
    // Gives -1, which no real fill can be, when the display, bar or image is missing, so the
    // comparison fails instead of the test crashing.
    float BarFill() {
        Level::LevelLayoutManage* hud = Display();
        GameObject* bar = hud ? hud->timerBar.get() : nullptr;
        Image* image = bar ? bar->GetComponent<Image>() : nullptr;
        return image ? image->fillAmount() : -1.0f;
    }

    Level::LevelPtr record;
    GameObject* cat = nullptr;
    std::map<std::string, GameObject*> marks;
};

// --- the start countdown

TEST_F(TimedLevelTest, TheCountdownPausesTheGameForThreeRealSecondsThenThePlayClockStarts) {
    EnterCourse();
    CatTest::CatOptions options;
    options.position = kAway;
    CatTest::CatRig whole = CatTest::MakeCat(options);
    cat = whole.cat;
    CatCarProLevel* level = Course();
    Text* label = level->countdownText.get();

    // The label is read in the middle of each number: at 0.5 s for 3, at 1.5 s for 2 and at 2.5 s
    // for 1. A frame early or late therefore does not matter.
    Quarters(2);
    EXPECT_EQ(whole.state(), "Idle1") << "the first level's calm idle";
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text, "3");
    Quarters(4);
    EXPECT_EQ(label->text, "2");
    Quarters(4);
    EXPECT_EQ(label->text, "1");
    EXPECT_EQ(level->timer, 0.0f) << "the stopwatch stands still while the game is paused";
    ASSERT_NE(Display(), nullptr);
    EXPECT_EQ(Display()->timeRemaining, kDeadline) << "the bar waits for the countdown";
    EXPECT_EQ(BarFill(), 1.0f);

    // PastCountdown counts only from where it is called, so the 2.5 s already spent are added. It
    // moves in quarters, hence the wide tolerance.
    const float total = 2.5f + PastCountdown(level);
    EXPECT_NEAR(total, 3.0f, 0.5f);
    EXPECT_EQ(label->text, Level::kCountdownGo);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(level->timer, 0.0f);

    // Four quarters are 1 s of play, so 30 - 1 = 29 s remain and the bar stands at 29 / 30, about
    // 0.967.
    Quarters(4);
    EXPECT_FLOAT_EQ(level->timer, 1.0f) << "play time, not the countdown's";
    EXPECT_EQ(Display()->timeRemaining, kDeadline - 1.0f);
    EXPECT_NEAR(BarFill(), (kDeadline - 1.0f) / kDeadline, 1e-5f);
}

TEST_F(TimedLevelTest, LeavingDuringTheCountdownDoesNotLeaveTheGamePaused) {
    EnterPerformance();
    BareCat();
    PerformanceLevel* level = Performance();
    Quarters(2);
    ASSERT_EQ(Time::timeScale, 0.0f);
    // Time::timeScale is global: a level destroyed while it holds the scale at 0 has to give it
    // back, or whatever is played next would stand still.
    Destroy(level->gameObject());
    Quarters(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// --- the car course

struct MarkRun {
    std::vector<std::string> marks;
    int counted;
    bool finished;
};

class CourseMarkTest : public TimedLevelTest, public ::testing::WithParamInterface<MarkRun> {};

TEST_P(CourseMarkTest, MarksCountOnlyInTheOrderMiddleStartMiddleStart) {
    const MarkRun& run = GetParam();
    EnterCourse();
    BareCat();
    CatCarProLevel* level = Course();
    PastCountdown(level);
    // Each visit ends away from the marks, so a repeated name is a real second entry that the
    // level has to turn down by itself.
    for (const std::string& mark : run.marks)
        Visit(marks[mark]);
    EXPECT_EQ(level->triggerCount, run.counted);
    EXPECT_EQ(record->isCompleted, run.finished);
    if (run.finished) {
        EXPECT_EQ(record->gread, 3);
        EXPECT_EQ(level->finished(), (std::vector<std::string>{"跑完第一圈", "跑完第二圈"}));
        EXPECT_EQ(level->comment, "") << "the course has no comment";
    }
}

// A mark counts when it is the next one due, Middle first and then in turn with Start. Middle,
// Start, Start, Middle thus gives 1, 2, nothing, 3 and stops one short of the four needed, while a
// leading Start is ignored without spoiling the run.
INSTANTIATE_TEST_SUITE_P(Courses, CourseMarkTest,
                         ::testing::Values(MarkRun{{"Middle", "Start", "Middle", "Start"}, 4, true},
                                           MarkRun{{"Start", "Middle", "Start", "Middle", "Start"}, 4, true},
                                           MarkRun{{"Start", "Start", "Start"}, 0, false},
                                           MarkRun{{"Middle", "Middle", "Start", "Start"}, 2, false},
                                           MarkRun{{"Middle", "Start", "Start", "Middle"}, 3, false}));

TEST_F(TimedLevelTest, ACourseNotFinishedBeforeTheDeadlineEndsWithOneStarAndTheBanRed) {
    EnterCourse(5.0f);
    BareCat();
    CatCarProLevel* level = Course();
    PastCountdown(level);
    Visit(marks["Middle"]);
    // 19 quarters are 4.75 s, and the few frames of the visit must still leave the clock short of
    // 5 s. Two more quarters bring it to at least 5.25 s.
    Quarters(19);
    EXPECT_FALSE(record->isCompleted);
    Quarters(2);
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 1);
    EXPECT_EQ(level->triggeredBans(), std::vector<std::string>{"超时"});
    ASSERT_EQ(level->banLines().size(), 1u);
    EXPECT_TRUE(SameColor(level->banLines()[0]->color, Level::LevelRequirements::kTriggeredColor));
    EXPECT_TRUE(level->finished().empty());
}

TEST_F(TimedLevelTest, ABallTouchedAfterTheFirstStartMakesBallsNearItFiveAtMost) {
    EnterCourse();
    BareCat();
    CatCarProLevel* level = Course();
    GameObject* nest = GameObject::Create("BallNest");
    nest->transform()->SetPosition({3, 1, 3});
    level->ball = nest;
    // The template has no Rigidbody, so one found on a made ball below was given to it by the
    // level.
    level->ballTemplates = Prefab{"Ball", [] {
                                      GameObject* b = GameObject::Create("Ball");
                                      b->AddComponent<SphereCollider>()->SetRadius(0.05f);
                                      return b;
                                  }};
    GameObject* toy = Volume("Ball", {0, 0, -2});
    PastCountdown(level);

    Into(toy);
    // The cat has to leave the toy here, or going into it after the lap would not be a new touch.
    OutOf();
    EXPECT_EQ(level->ballCount, 0) << "no balls before the first lap";
    Visit(marks["Middle"]);
    Visit(marks["Start"]);
    Into(toy);
    // The cat stays inside the toy all this while, giving the level time to go past its limit if
    // nothing held it.
    Frames(30);
    EXPECT_EQ(level->ballCount, CatCarProLevel::kMostBalls);
    const auto made = Children(nest);
    ASSERT_EQ(made.size(), 5u);
    for (GameObject* b : made) {
        EXPECT_NE(b->GetComponent<Rigidbody>(), nullptr) << "a new ball falls and rolls";
        const Vector3 p = b->transform()->position();
        // Only the distance on the ground is measured, since the balls may already be falling, and
        // the extra 0.1 leaves room for a little rolling.
        EXPECT_LE(std::hypot(p.x - 3.0f, p.z - 3.0f), level->spawnRadius + 0.1f) << "made near the nest";
    }
}

// Positions are in pixels and yaw in degrees. A drag turns the camera by a tenth of a degree per
// pixel, so 300 to the right gives 30 and 200 to the left gives -20.
struct Swipe {
    float fromX;
    float dx;
    float yaw;
};

class FollowCameraSwipeTest : public TimedLevelTest, public ::testing::WithParamInterface<Swipe> {};

TEST_P(FollowCameraSwipeTest, OnlyASwipeOnTheRightHalfTurnsTheCamera) {
    const Swipe& s = GetParam();
    EnterCourse();
    BareCat();
    CatCarProLevel* level = Course();
    GameObject* view = GameObject::Create("FollowCam");
    view->transform()->SetPosition({0, 5, 0});
    level->cam = view;
    level->offset = {0, 1, -2};
    PastCountdown(level);
    const float y = static_cast<float>(Screen::height) / 2.0f;
    Input::Instance().PointerDown(7, {s.fromX, y});
    // Press, drag and release each get a frame of their own, so the level sees them one after
    // another.
    Frames(1);
    Input::Instance().PointerMove(7, {s.fromX + s.dx, y});
    Frames(1);
    Input::Instance().PointerUp(7, {s.fromX + s.dx, y});
    Frames(1);
    EXPECT_FLOAT_EQ(level->yaw, s.yaw);
    // Closing an eighth of the gap each frame leaves (7/8)^240 of it, which is practically
    // nothing, so the tight bound below holds.
    Frames(240);
    // The swipe turns the offset about the vertical axis through the cat: at 30 degrees (0, 1, -2)
    // becomes about (-1, 1, -1.73), with height and distance unchanged.
    const Vector3 expected = kAway + Quaternion::AngleAxis(s.yaw, Vector3::up()) * level->offset;
    EXPECT_LT(Vector3::Distance(view->transform()->position(), expected), 0.01f)
        << "it settles behind the cat";
    const Vector3 toCat = (kAway - view->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(view->transform()->forward(), toCat), 0.999f) << "looking at the cat";
}

INSTANTIATE_TEST_SUITE_P(Swipes, FollowCameraSwipeTest,
                         ::testing::Values(Swipe{200.0f, 300.0f, 0.0f}, Swipe{2000.0f, 300.0f, 30.0f},
                                           Swipe{2400.0f, -200.0f, -20.0f}));

TEST_F(TimedLevelTest, TheCameraMovesAnEighthOfTheRemainingWayEachFrame) {
    EnterCourse();
    BareCat();
    CatCarProLevel* level = Course();
    GameObject* view = GameObject::Create("FollowCam");
    // The camera starts 8 to the side of its resting place, so one frame takes it 8 / 8 = 1
    // closer, to x = 7. The countdown is not waited for, so this also shows the camera following
    // while the game is paused.
    view->transform()->SetPosition(kAway + Vector3{0, 1, -2} + Vector3{8, 0, 0});
    level->cam = view;
    level->offset = {0, 1, -2};
    Frames(1);
    EXPECT_NEAR(view->transform()->position().x, 7.0f, 1e-4f);
}

// The real room, opened as the level list opens it: the scene is built before its
// camera is the main one, so the course must hand its follow camera over itself.
TEST_F(TimedLevelTest, TheCarCourseRoomFollowsTheCatWithTheCameraTheStickAimsWith) {
    RegisterContent();
    ASSERT_TRUE(Engine::Current().LoadSceneNow("CatCar"));
    Frames(1);
    CatCarProLevel* level = FindObjectOfType<CatCarProLevel>();
    player::CameraManage* laser = player::CameraManage::Instance.get();
    ASSERT_TRUE(level && level->cat && laser && laser->cam);
    ASSERT_EQ(level->cam.get(), laser->cam->gameObject());
    // Behind the island, where a camera left at the start would look at the island's front.
    const Vector3 behind{-2.1f, 0.0f, -2.0f};
    level->cat->transform()->SetPosition(behind);
    Frames(60); // still in the countdown: nothing but the camera moves
    Transform* view = laser->cam->transform();
    // Nothing has been swiped, so the offset applies unturned.
    EXPECT_LT(Vector3::Distance(view->position(), behind + level->offset), 0.01f);
    EXPECT_GT(Vector3::Dot(view->forward(), (behind - view->position()).normalized()), 0.999f);
}

// --- the performance

struct TimeCase {
    float seconds;
    int grade;
};

TEST_F(TimedLevelTest, PerformanceGradesByPlayTimeAtItsEdges) {
    // The upper edge of each band belongs to the better grade: 90 s still earns 3, 100 s still 2
    // and 120 s still 1, and anything above 120 s earns 0.
    const TimeCase cases[] = {{0.0f, 3},   {90.0f, 3},  {90.01f, 2}, {95.0f, 2},
                              {100.0f, 2}, {100.5f, 1}, {120.0f, 1}, {120.01f, 0}};
    for (const TimeCase& c : cases)
        EXPECT_EQ(PerformanceLevel::GradeForTime(c.seconds), c.grade) << c.seconds << " s";
}

struct ShowCase {
    // Four quarters make a second, so 4 * 95 means 95 s before the moves begin. The moves then
    // have to fit below the next edge, 100 s, for the grade to stay 2.
    int quarters; // of play before the moves
    int grade;
    const char* comment;
};

class PerformanceShowTest : public TimedLevelTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PerformanceShowTest, TheThreeMovesEndTheShowGradedByItsTime) {
    const ShowCase& c = GetParam();
    EnterPerformance();
    BareCat();
    PerformanceLevel* level = Performance();
    // The cat is in the box before the countdown runs, so moving it away afterwards is an exit,
    // which is what the first goal waits for.
    cat->transform()->SetPosition(level->boxColliders[0]->transform()->position());
    PastCountdown(level);
    Quarters(c.quarters);
    OutOf(); // out of the box
    EXPECT_EQ(level->goalNum, 1);
    Visit(level->boxColliders[1]->gameObject()); // onto the table
    Visit(level->boxColliders[4]->gameObject()); // past the middle mark
    EXPECT_FALSE(record->isCompleted);
    // This crossing counts because the middle mark was passed just before. As the third goal it
    // ends the show, and the clock at this moment sets the grade.
    Visit(level->boxColliders[2]->gameObject()); // out past the far boundary
    EXPECT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, c.grade);
    EXPECT_EQ(level->comment, c.comment);
    EXPECT_EQ(level->finished(), (std::vector<std::string>{"跳出箱子", "跳上桌子", "跑出场地"}));
}

// 95 s of play: the frames of the moves add a little under a second.
INSTANTIATE_TEST_SUITE_P(Shows, PerformanceShowTest,
                         ::testing::Values(ShowCase{0, 3, "完美表演"}, ShowCase{4 * 95, 2, "不错"},
                                           ShowCase{4 * 110, 1, "还可以"}));

TEST_F(TimedLevelTest, LeavingTheFarBoundaryBeforeTheMiddleMarkIsNoGoal) {
    EnterPerformance();
    BareCat();
    PerformanceLevel* level = Performance();
    PastCountdown(level);
    // The same crossing is made twice, before and after the middle mark, so the order alone
    // decides. The cat was not put in box 0, so the goal count stays free of the jump.
    Visit(level->boxColliders[2]->gameObject());
    EXPECT_FALSE(level->isOut);
    EXPECT_EQ(level->goalNum, 0);
    Visit(level->boxColliders[4]->gameObject());
    Visit(level->boxColliders[2]->gameObject());
    EXPECT_TRUE(level->isOut);
    EXPECT_EQ(level->goalNum, 1);
    EXPECT_EQ(level->finished(), std::vector<std::string>{"跑出场地"});
}

TEST_F(TimedLevelTest, APawOutOfTheBoxIsNotTheCatOutOfIt) {
    EnterPerformance();
    BareCat();
    GameObject* paw = GameObject::Create("paw", cat->transform());
    auto* pawCollider = paw->AddComponent<SphereCollider>();
    pawCollider->SetRadius(0.03f);
    pawCollider->isTrigger = true;
    PerformanceLevel* level = Performance();
    cat->transform()->SetPosition(level->boxColliders[0]->transform()->position());
    PastCountdown(level);
    // The paw's centre is 0.6 out, beyond the box's 0.15 and short of the next box, whose near
    // side is 0.85 away. It leaves box 0 without entering another, while the cat's own collider
    // stays inside.
    paw->transform()->SetLocalPosition({0.6f, 0, 0}); // out over the rim
    Frames(3);
    EXPECT_FALSE(level->isJumpBox);
    // The paw goes back in first, so the exit that follows is that of the whole cat.
    paw->transform()->SetLocalPosition({0, 0, 0});
    Frames(3);
    OutOf();
    EXPECT_TRUE(level->isJumpBox) << "the whole cat is out";
    EXPECT_EQ(level->goalNum, 1);
}

TEST_F(TimedLevelTest, TheDeadlineEndsTheShowGradedByItsTimeAlone) {
    EnterPerformance(120.0f);
    BareCat();
    PerformanceLevel* level = Performance();
    cat->transform()->SetPosition(level->boxColliders[0]->transform()->position());
    PastCountdown(level);
    OutOf();
    // Frames of 0.33 s: the one that reaches the deadline ends just past it.
    Frames(362, 0.33f);
    EXPECT_FALSE(record->isCompleted);
    Frames(2, 0.33f);
    EXPECT_TRUE(record->isCompleted);
    EXPECT_GT(level->timer, 120.0f);
    // At exactly 120 s the grade would be 1, so the overshoot matters. The goal already reached
    // does not lift the grade, unlike the car course, which gives one star at its deadline.
    EXPECT_EQ(record->gread, 0);
    EXPECT_EQ(level->comment, "太慢了");
    EXPECT_EQ(level->triggeredBans(), std::vector<std::string>{"超时"});
    EXPECT_EQ(level->finished(), std::vector<std::string>{"跳出箱子"});
}
} // namespace
