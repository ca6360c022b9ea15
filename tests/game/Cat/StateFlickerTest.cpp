// What keeps the cat's state from flickering: on an unchanged picture of the world
// no state's decision undoes another's, and a laser dot that jumps between the
// floor and the cat's fur from frame to frame moves the cat at most once per look.
#include "engine/core/Log.h"
#include "game/Cat/InterestPoint.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/Cat/CatFixture.h"
#include <map>

using namespace CatTest;

namespace {

const char* const kStates[] = {"Idle", "Focusing", "Finding", "Lost", "Listening", "Waiting", "PlayA"};

struct Picture {
    const char* name;
    Vector3 dot;     // where the laser dot lies; the cat at the origin looks along +z
    bool wall;       // a wall between the cat and the dot
    bool dotFocused; // the attention's focus is the dot
    bool pointHeard; // a point at `point` is the focus instead
    Vector3 point;
};

Picture Dot(const char* name, Vector3 dot, bool wall = false) {
    return {name, dot, wall, true, false, {}};
}
Picture Heard(const char* name, Vector3 point) {
    return {name, {0, 0, -3}, false, false, true, point};
}

class FrozenPictureTest : public CatBrainTest, public ::testing::WithParamInterface<Picture> {
protected:
    void SetUp() override {
        rig = MakeCat();
        rig.controller->activityLevel = -1.0f;
        Cat::CatController::onStateSwitched = [this](const Cat::CatController&, const std::string&,
                                                     const std::string& to) { visited.push_back(to); };
    }
    void TearDown() override { Cat::CatController::onStateSwitched = nullptr; }
    CatRig rig;
    std::vector<std::string> visited;
};

// Whatever state the cat is in, as long as nothing it perceives changes it settles
// in one state and never goes back to a state it has left: a decision that one
// state's rules make, the next state's rules must not undo.
TEST_P(FrozenPictureTest, NoStateIsLeftAndEnteredAgainWhileThePictureStaysTheSame) {
    const Picture& p = GetParam();
    GameObject* dot = MakeDot(p.dot);
    if (p.wall) MakeWall({0, 0.2f, p.dot.z * 0.5f}, {3, 1, 0.05f});
    Steps(1); // a visibility pass; the idle cat's attention chooses what it sees
    Cat::CatAttention* attention = rig.attention;
    if (p.dotFocused) {
        attention->currentFocusedObject = attention->interestedObjects.at(0);
        attention->CurrentMostInterestedObject = dot->transform();
    }
    if (p.pointHeard) {
        GameObject* spot = GameObject::Create("spot");
        spot->transform()->SetPosition(p.point);
        attention->TriggerInterestPoint(spot->AddComponent<Cat::InterestPoint>());
    }
    const auto focused = attention->currentFocusedObject;
    const auto mostInterested = attention->CurrentMostInterestedObject;
    const auto heard = attention->currentFocusedPoint;
    attention->SetEnabled(false); // the picture stands still from here on
    for (const char* start : kStates) {
        attention->currentFocusedObject = focused;
        attention->CurrentMostInterestedObject = mostInterested;
        attention->currentFocusedPoint = heard;
        rig.controller->SetState(start);
        visited.assign({start});
        Steps(12);
        std::map<std::string, int> entries;
        for (const std::string& state : visited)
            EXPECT_EQ(++entries[state], 1)
                << p.name << ", from " << start << ": " << state << " entered again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FrozenPictureTest,
    ::testing::Values(
        Picture{"nothing of interest", {0, 0, -3}, false, false, false, {}},
        Dot("the dot far ahead", {0, 0, 1.5f}), Dot("the dot where the cat waits", {0, 0, 0.5f}),
        Dot("the dot at the edge of the wait", {0, 0, 0.58f}), Dot("the dot under the nose", {0, 0, 0.15f}),
        Dot("the dot behind a wall", {0, 0, 2}, true), Heard("a point heard far off", {0, 0, 4}),
        Heard("a point reached", {0, 0, 0.1f}), Heard("a point out of reach above", {0, 0.6f, 0.1f})));

class BeamOnTheCatTest : public CatBrainTest {
protected:
    void SetUp() override {
        CatOptions options;
        options.checkInterval = 0.5f; // the attention looks twice a second, as in play
        rig = MakeCat(options);
        rig.controller->activityLevel = -1.0f;
        laser = GameObject::Create("laser")->AddComponent<player::CameraManage>();
        Cat::CatController::onStateSwitched = [this](const Cat::CatController&, const std::string& from,
                                                     const std::string& to) {
            switches.push_back({from + ">" + to, step});
        };
    }
    void TearDown() override { Cat::CatController::onStateSwitched = nullptr; }
    // Steps with the dot on the cat in the steps where `onCat` says so.
    void Run(int steps, const std::function<bool(int)>& onCat) {
        for (int i = 0; i < steps; ++i, ++step) {
            laser->isDotInCat = onCat(step);
            Steps(1);
        }
    }
    CatRig rig;
    player::CameraManage* laser = nullptr;
    struct Switch {
        std::string what;
        int step;
    };
    std::vector<Switch> switches;
    int step = 0;
};

// A beam that grazes the cat's back: the dot lands on its fur every other frame, or
// two frames of three. The cat goes on chasing the dot it keeps seeing; once the dot
// lies on its back for good it searches once and gives up, and it turns to the dot
// again only when the dot is off its back for good.
TEST_F(BeamOnTheCatTest, DotFlickeringOntoTheCatsBackDoesNotFlickerTheCat) {
    laser->redDot = MakeDot({0, 0, 1.5f});
    Run(60, [](int) { return false; });
    ASSERT_EQ(rig.state(), "Focusing");
    switches.clear();
    Run(100, [](int s) { return s % 2 == 0; });
    Run(100, [](int s) { return s % 3 != 0; });
    EXPECT_EQ(rig.state(), "Focusing");
    EXPECT_TRUE(switches.empty()) << switches.size() << " switches, the first " << switches[0].what;

    Run(200, [](int) { return true; });
    Run(150, [](int s) { return s % 3 != 0; });
    std::vector<std::string> seen;
    for (const Switch& s : switches)
        seen.push_back(s.what);
    EXPECT_EQ(seen, (std::vector<std::string>{"Focusing>Finding", "Finding>Lost", "Lost>Idle"}));

    Run(75, [](int) { return false; });
    EXPECT_EQ(rig.state(), "Focusing");
}

} // namespace
