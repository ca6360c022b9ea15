#include "app/SimCommand.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/support/TempPath.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// What the laser scene saw, kept past the end of the run's engine.
struct LaserRecord {
    Vector3 dot;
    bool laserOn = false;
    int camera = -1;
    int dotClicks = 0;
    int nextClicks = 0;
};
LaserRecord gLaser;
bool gWithButtons = true;
bool gJamSecondCamera = false;

// A cat that walks after the dot at a steady pace, stopping short of it, so the
// "lead" step can be seen to take it somewhere; where it has been is kept. Where
// it stands and faces, whether it turns after the dot (half a turn a second at
// most, as it would to keep the dot in view) and whether its eyes take anything in
// are the test's to choose.
constexpr float kFollowerSpeed = 1.5f;
bool gCatFollows = false;
struct BenchCat {
    Vector3 at{0, 0, 1};
    float yaw = 0.0f;
    bool turns = false;
    bool blind = false;
};
BenchCat gBenchCat;
struct CatTrack {
    Vector3 end;
    std::vector<Vector3> path;
    float widestDotAngle = 0.0f; // between its gaze and the dot, once the dot is off its nose
};
CatTrack gCat;

class DotFollower : public Behaviour {
public:
    void Update() override {
        Transform* cat = transform();
        const Vector3 dot = player::CameraManage::Instance->redDot->transform()->position();
        Vector3 to{dot.x - cat->position().x, 0.0f, dot.z - cat->position().z};
        if (gCatFollows && gBenchCat.turns && to.magnitude() > 0.3f) {
            gCat.widestDotAngle = std::max(gCat.widestDotAngle, Vector3::Angle(cat->forward(), to));
            const Quaternion facing = Quaternion::LookRotation(to.normalized(), Vector3::up());
            cat->SetRotation(Quaternion::RotateTowards(cat->rotation(), facing, 180.0f * Time::deltaTime));
        }
        if (gCatFollows && to.magnitude() > 0.3f)
            cat->SetPosition(cat->position() + to.normalized() * std::min(kFollowerSpeed * Time::deltaTime,
                                                                          to.magnitude() - 0.3f));
        gCat.end = cat->position();
        gCat.path.push_back(gCat.end);
    }
};

class LaserWatcher : public Behaviour {
public:
    void LateUpdate() override {
        player::CameraManage* laser = player::CameraManage::Instance.get();
        gLaser.dot = laser->redDot->transform()->position();
        gLaser.laserOn = laser->GetDot();
        gLaser.camera = laser->cameraIndex();
    }
};

RectTransform* Element(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    RectTransform* rt = RectTransformOf(GameObject::Create<RectTransform>(name, parent));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    rt->gameObject()->AddComponent<Image>();
    return rt;
}

// A floor seen from two camera positions, a post to aim at, the dot, a stick and
// the HUD's laser and camera buttons, and a cat's brain watching from the middle.
void BuildLaserBench(Scene&) {
    gLaser = {};
    GameObject* view = GameObject::Create("Main Camera");
    view->tag = "MainCamera";
    view->AddComponent<Camera>();

    GameObject* environment = GameObject::Create("Environment");
    GameObject* floor = GameObject::Create("Floor", environment->transform());
    floor->tag = "block";
    floor->transform()->SetPosition({0, -0.05f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({30, 0.1f, 30});
    GameObject* post = GameObject::Create("post", environment->transform());
    post->transform()->SetPosition({-1, 0.3f, 3});
    post->transform()->SetEulerAngles({0, 90, 0}); // its own forward is the world's +x
    post->AddComponent<BoxCollider>()->SetSize({0.1f, 0.6f, 0.1f});

    GameObject* dot = GameObject::Create("Ray");
    dot->tag = "RedDot";
    dot->layer = LayerMask::NameToLayer("Dot");
    dot->AddComponent<SphereCollider>()->SetRadius(0.02f);
    // A turning cat starts with the dot where a lure left it, before its nose.
    if (gBenchCat.turns)
        dot->transform()->SetPosition(gBenchCat.at +
                                      Quaternion::Euler(0, gBenchCat.yaw, 0) * Vector3(0, 0, 0.4f));

    GameObject* canvasObject = GameObject::Create<RectTransform>("UICanvas");
    canvasObject->AddComponent<Canvas>();
    Transform* ui = canvasObject->transform();
    auto* stick = Element("joystick", ui, {-900, -350}, {400, 400})->gameObject()->AddComponent<Joystick>();

    GameObject* laserObject = GameObject::Create("CameraManage");
    auto* laser = laserObject->AddComponent<player::CameraManage>();
    laser->redDot = dot;
    laser->joystick = stick;
    const Vector3 positions[] = {{0, 2, -3}, {3, 2, 1}};
    const Vector3 turns[] = {{25, 0, 0}, {25, -60, 0}};
    for (int i = 0; i < 2; ++i) {
        GameObject* p = GameObject::Create(i == 0 ? "Camera0" : "Camera1");
        p->transform()->SetPosition(positions[i]);
        p->transform()->SetEulerAngles(turns[i]);
        laser->cameras.push_back(p);
    }
    laserObject->AddComponent<LaserWatcher>();
    if (gJamSecondCamera) laser->jammed = {laser->cameras[1]};

    if (gWithButtons) {
        Element("openDot", ui, {1000, -400}, {150, 150})
            ->gameObject()
            ->AddComponent<Button>()
            ->onClick.AddListener([laser] {
                ++gLaser.dotClicks;
                laser->SetDot(!laser->GetDot());
            });
        Element("switchNext", ui, {1000, 400}, {150, 150})
            ->gameObject()
            ->AddComponent<Button>()
            ->onClick.AddListener([laser] {
                ++gLaser.nextClicks;
                laser->ChangeTargetNext();
            });
    }

    GameObject* cat = GameObject::Create("cat");
    cat->transform()->SetPosition(gBenchCat.at);
    cat->transform()->SetEulerAngles({0, gBenchCat.yaw, 0});
    GameObject* head = GameObject::Create("head", cat->transform());
    head->transform()->SetLocalPosition({0, 0.25f, 0});
    auto* attention = head->AddComponent<Cat::CatAttention>();
    auto* controller = cat->AddComponent<Cat::CatController>();
    controller->catAttention = attention;
    controller->activityLevel = -1;
    if (gBenchCat.blind) attention->SetEnabled(false);
    gCat = {};
    cat->AddComponent<DotFollower>();
}

struct SimRun {
    int code;
    std::string out;
    std::string err;
};

std::string WriteScript(const std::string& text) {
    static int counter = 0;
    std::string path = TestTempPath("laser-" + std::to_string(++counter) + ".json");
    std::ofstream(path) << text;
    return path;
}

SimRun Sim(const std::string& text, std::vector<std::string> extra = {}) {
    std::ostringstream out, err;
    std::vector<std::string> args{"--scene", "LaserScriptBench", "--script", WriteScript(text)};
    args.insert(args.end(), extra.begin(), extra.end());
    int code = RunSimCommand(args, out, err);
    return {code, out.str(), err.str()};
}

double SimSeconds(const std::string& out) {
    const size_t at = out.rfind("\"sim_seconds\":");
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 14));
}

float Flat(const Vector3& a, const Vector3& b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

class ScriptStepsCatTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        gWithButtons = true;
        gJamSecondCamera = false;
        gCatFollows = false;
        gBenchCat = {};
        SceneManager::RegisterScene("LaserScriptBench", BuildLaserBench);
    }
};
} // namespace

TEST_F(ScriptStepsCatTest, DotGoesToAPointAndToAnObjectsOffsetThroughTheStick) {
    SimRun r = Sim(R"({"steps": [{"dot": [1.5, 0, 4], "within": 0.03}, {"wait": 0.5}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LE(Flat(gLaser.dot, {1.5f, 0, 4}), 0.03f);

    // 0.4 along the post's own forward (world +x), 0.3 back toward the camera.
    r = Sim(R"({"steps": [{"dot": {"at": "post", "offset": [0, -0.3, 0.4]}, "within": 0.03}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LE(Flat(gLaser.dot, {-0.6f, 0, 3}), 0.03f);
}

TEST_F(ScriptStepsCatTest, DotWithASpeedTravelsGradually) {
    // From straight ahead of the first camera (on the floor near z 1.3) to 3 m away at 1 m/s.
    SimRun r = Sim(R"({"steps": [{"dot": [0, 0, 1.5]}, {"dot": [0, 0, 4.5], "speed": 1, "timeout": 10},
                                 {"until": "scene:LaserScriptBench"}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    const double seconds = SimSeconds(r.out);
    EXPECT_GT(seconds, 2.8);
    EXPECT_LT(seconds, 4.5);
}

TEST_F(ScriptStepsCatTest, TargetsTheCameraCannotReachFailTheRun) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"steps": [{"dot": [0, 0, -5]}]})", "cannot aim at"},
        {R"({"steps": [{"dot": [20, 0, 4]}]})", "cannot aim at"},
        {R"({"steps": [{"dot": {"at": "nothing"}}]})", "there is no active object \"nothing\""},
        {R"({"steps": [{"laser": false}, {"dot": [0, 0, 3]}]})", "the laser stick is not on screen"},
        {R"({"steps": [{"until": "state:Waiting", "timeout": 1}]})",
         "timed out after 1 s waiting for state:Waiting"},
    };
    for (const Case& c : cases) {
        SimRun r = Sim(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST_F(ScriptStepsCatTest, DotWithCameraAutoPressesTheCameraButtonUntilACameraReachesTheTarget) {
    // Far to the left of the first camera's reach, well inside the second one's.
    SimRun r = Sim(R"({"steps": [{"dot": [-6, 0, 2], "within": 0.05, "camera": "auto"}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(gLaser.nextClicks, 1);
    EXPECT_EQ(gLaser.camera, 1);
    EXPECT_LE(Flat(gLaser.dot, {-6, 0, 2}), 0.05f);

    // The key may come first; a target the active camera reaches presses nothing.
    r = Sim(R"({"steps": [{"camera": "auto", "dot": [1.5, 0, 4], "within": 0.05}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(gLaser.nextClicks, 0);
    EXPECT_EQ(gLaser.camera, 0);

    // Without "auto" the same target fails; where no camera reaches, "auto" fails too.
    r = Sim(R"({"steps": [{"dot": [-6, 0, 2]}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the active camera cannot aim at"), std::string::npos) << r.err;
    // Where no camera position reaches, "auto" fails at once, with no press that cannot help.
    r = Sim(R"({"steps": [{"dot": [0, 0, -40], "camera": "auto"}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no camera can aim at"), std::string::npos) << r.err;
    EXPECT_EQ(gLaser.nextClicks, 0);

    // Nor is a camera whose picture is jammed any help: the player sees nothing through it.
    gJamSecondCamera = true;
    r = Sim(R"({"steps": [{"dot": [-6, 0, 2], "camera": "auto"}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no camera can aim at"), std::string::npos) << r.err;
    EXPECT_EQ(gLaser.nextClicks, 0);
    gJamSecondCamera = false;

    // A scene without the HUD switches as its button would.
    gWithButtons = false;
    r = Sim(R"({"steps": [{"dot": [-6, 0, 2], "within": 0.05, "camera": "auto"}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(gLaser.camera, 1);
}

TEST_F(ScriptStepsCatTest, LaserAndCameraStepsPressTheHudsButtons) {
    SimRun r = Sim(R"({"steps": [{"laser": false}, {"laser": false}, {"camera": "next"}, {"laser": true},
                                 {"camera": "next"}, {"wait": 0.1}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(gLaser.dotClicks, 2); // the second "off" found the laser off already
    EXPECT_EQ(gLaser.nextClicks, 2);
    EXPECT_TRUE(gLaser.laserOn);
    EXPECT_EQ(gLaser.camera, 0);
}

TEST_F(ScriptStepsCatTest, WithoutTheHudTheStepsDoWhatItsButtonsDo) {
    gWithButtons = false;
    SimRun r = Sim(R"({"steps": [{"laser": false}, {"camera": "prev"}, {"wait": 0.1}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(gLaser.laserOn);
    EXPECT_EQ(gLaser.camera, 1);
}

TEST_F(ScriptStepsCatTest, UntilStateWaitsForTheCatAndTheSummaryListsItsSwitches) {
    SimRun r =
        Sim(R"({"steps": [{"dot": [0, 0, 1.25], "within": 0.03}, {"until": "state:Waiting", "timeout": 3}]})",
            {"--trace", "states"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"cat_state\":\"Waiting\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[\"Idle\",\"Focusing\","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[\"Focusing\",\"Waiting\","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[state] t="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Idle -> Focusing"), std::string::npos) << r.out;
}

TEST_F(ScriptStepsCatTest, LeadTakesTheCatAlongTheRouteNotStraightToItsEnd) {
    gCatFollows = true;
    // From (0, 0, 1) out to the right and round to a point straight ahead of the start.
    SimRun r = Sim(R"({"steps": [{"lead": [[1.5, 0, 1], [1.5, 0, 3], [0, 0, 3]], "ahead": 0.6}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LE(Flat(gCat.end, {0, 0, 3}), 0.4f);
    float farthestRight = 0.0f;
    for (const Vector3& p : gCat.path)
        farthestRight = std::max(farthestRight, p.x);
    EXPECT_GT(farthestRight, 1.2f) << "the cat went round by the right, not straight ahead";
    EXPECT_GT(SimSeconds(r.out), (5.0 - 0.4 - 0.6) / kFollowerSpeed);
}

TEST_F(ScriptStepsCatTest, LeadFollowsARouteThatPassesItsEndLapByLap) {
    gCatFollows = true;
    // Two laps of a 4 m square that begin and end where the cat stands: passing the
    // end after the first lap does not end the step.
    const char* lap = "[1, 0, 1], [1, 0, 2], [0, 0, 2], [0, 0, 1]";
    SimRun r = Sim(Str(R"({"steps": [{"lead": [)", lap, ", ", lap, R"(], "ahead": 0.5}]})"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LE(Flat(gCat.end, {0, 0, 1}), 0.4f);
    int visitsToTheFarCorner = 0;
    bool there = false;
    for (const Vector3& p : gCat.path) {
        const bool now = p.x > 0.5f && p.z > 1.5f;
        if (now && !there) ++visitsToTheFarCorner;
        there = now;
    }
    EXPECT_EQ(visitsToTheFarCorner, 2);
}

TEST_F(ScriptStepsCatTest, LeadFailsWhenTheCatDoesNotFollow) {
    SimRun r = Sim(R"({"steps": [{"lead": [[1, 0, 2]], "timeout": 2}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the cat did not come within 0.4 of (1, 0, 2) in 2 s"), std::string::npos) << r.err;
    // 0.8 from the cat at (0, 0, 1) on the way to (1, 0, 2).
    EXPECT_LE(Flat(gLaser.dot, {0.566f, 0, 1.566f}), 0.02f) << "the dot waits a little ahead of the cat";
}

TEST_F(ScriptStepsCatTest, LeadLuresAgainACatThatStopsWatchingTheDot) {
    // A cat whose eyes take nothing in never watches the dot: after a second the dot
    // leaves the route and is shaken on the floor 0.8 before its eyes, as the lure does.
    gBenchCat.blind = true;
    SimRun r = Sim(R"({"steps": [{"lead": [[1, 0, 2]], "timeout": 2}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the cat did not come within 0.4 of (1, 0, 2) in 2 s"), std::string::npos) << r.err;
    EXPECT_NEAR(gLaser.dot.z, 1.8f, 0.1f);
    EXPECT_LE(std::fabs(gLaser.dot.x), 0.16f) << "before its face, not on the way to (1, 0, 2)";
}

TEST_F(ScriptStepsCatTest, UntilActiveWaitsForAnObjectAndTheBangForItsAbsence) {
    struct Case {
        const char* script;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {R"({"steps": [{"until": "active:post", "timeout": 0.1}]})", 0, ""},
        {R"({"steps": [{"until": "!active:nothing", "timeout": 0.1}]})", 0, ""},
        {R"({"steps": [{"until": "active:nothing", "timeout": 0.2}]})", 1,
         "timed out after 0.2 s waiting for active:nothing"},
        {R"({"steps": [{"until": "!active:post", "timeout": 0.2}]})", 1,
         "timed out after 0.2 s waiting for !active:post"},
        {R"({"steps": [{"until": "!state:Waiting", "timeout": 0.1}]})", 0, ""},
        {R"({"steps": [{"until": "active:"}]})", 2, "\"active:\" needs the name of an object"},
        {R"({"steps": [{"until": "!nothing:post"}]})", 2, "unknown condition \"nothing\""},
    };
    for (const Case& c : cases) {
        SimRun r = Sim(c.script);
        EXPECT_EQ(r.code, c.code) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(ScriptStepsCatTest, MalformedCatStepsAreRejectedBeforeTheRun) {
    for (const char* script : {
             R"({"steps": [{"dot": [1, 2]}]})",
             R"({"steps": [{"dot": {"offset": [0, 0, 1]}}]})",
             R"({"steps": [{"dot": {"at": "post", "offset": [0, 1]}}]})",
             R"({"steps": [{"dot": [0, 0, 1], "within": 0}]})",
             R"({"steps": [{"dot": [0, 0, 1], "speed": -1}]})",
             R"({"steps": [{"laser": "on"}]})",
             R"({"steps": [{"camera": "left"}]})",
             R"({"steps": [{"dot": [0, 0, 1], "camera": "next"}]})",
             R"({"steps": [{"dot": [0, 0, 1], "timeout": -1}]})",
             R"({"steps": [{"camera": "next", "laser": true}]})",
             R"({"steps": [{"until": "state:Sleeping"}]})",
             R"({"steps": [{"lead": []}]})",
             R"({"steps": [{"lead": [0, 0, 1]}]})",
             R"({"steps": [{"lead": [[0, 0, 1], [1, 0]]}]})",
             R"({"steps": [{"lead": [[0, 0, 1]], "ahead": 0}]})",
             R"({"steps": [{"lead": [[0, 0, 1]], "within": -1}]})",
             R"({"steps": [{"lead": [[0, 0, 1]], "speed": -1}]})",
             R"({"steps": [{"lead": [[0, 0, 1]], "camera": "next"}]})",
             R"({"steps": [{"lead": [[0, 0, 1]], "offset": [0, 0, 1]}]})",
             R"({"steps": [{"lead": ""}]})",
             R"({"steps": [{"lead": {"offset": [0, 0, 1]}}]})",
             R"({"steps": [{"lead": "post", "turn": 0}]})",
             R"({"steps": [{"lead": "post", "turn": 200}]})",
             R"({"steps": [{"lure": "near"}]})",
             R"({"steps": [{"lure": 0}]})",
             R"({"steps": [{"lure": 5}]})",
             R"({"steps": [{"lure": 0.8, "within": 0.1}]})",
             R"({"steps": [{"lure": 0.8, "camera": "next"}]})",
         }) {
        SimRun r = Sim(script);
        EXPECT_EQ(r.code, 2) << script;
    }
}

TEST_F(ScriptStepsCatTest, LeadToANamedObjectWithATurnKeepsTheDotInTheCatsView) {
    gCatFollows = true;
    gBenchCat.turns = true;
    // The post ahead and to the left, then a point straight behind the cat: the dot
    // is drawn round within 20 degrees of where the cat looks, never across its back.
    struct Case {
        const char* script;
        Vector3 end;
        float within;
    };
    const Case cases[] = {
        {R"({"steps": [{"lead": "post", "turn": 20, "ahead": 0.6, "within": 0.5}]})", {-1, 0, 3}, 0.5f},
        {R"({"steps": [{"lead": {"at": "post", "offset": [3.8, -0.3, 0.3]}, "turn": 20, "ahead": 0.6}]})",
         {-0.7f, 0, -0.8f},
         0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimRun r = Sim(c.script);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_LE(Flat(gCat.end, c.end), c.within + 0.05f);
        EXPECT_LE(gCat.widestDotAngle, 30.0f) << "inside the cat's 60 degree view";
    }
    // Without the turn the straight way to the point behind takes the dot across the cat's back.
    SimRun r = Sim(R"({"steps": [{"lead": [[-0.7, 0, -0.8]], "ahead": 0.6}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_GT(gCat.widestDotAngle, 90.0f);

    r = Sim(R"({"steps": [{"lead": "nothing"}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("there is no active object \"nothing\""), std::string::npos) << r.err;
}

TEST_F(ScriptStepsCatTest, LureShakesTheDotBeforeTheCatsEyesUntilItLooks) {
    SimRun r = Sim(R"({"steps": [{"lure": 0.8, "timeout": 3}]})");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LT(SimSeconds(r.out), 3.0);

    // A cat that takes nothing in never looks; the dot stays where the lure puts it:
    // on open floor 0.8 before the eyes, shaken to the sides...
    gBenchCat.blind = true;
    r = Sim(R"({"steps": [{"lure": 0.8, "timeout": 1.5}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the cat did not look at the dot in 1.5 s"), std::string::npos) << r.err;
    EXPECT_NEAR(gLaser.dot.z, 1.8f, 0.1f);
    EXPECT_LE(std::fabs(gLaser.dot.x), 0.16f);

    // ...and facing the post up close, on the floor before it, not on or past it.
    gBenchCat.at = {-1, 0, 2.3f};
    r = Sim(R"({"steps": [{"lure": 2.0, "timeout": 1.5}]})");
    EXPECT_EQ(r.code, 1);
    EXPECT_GT(gLaser.dot.z, 2.3f + 0.3f);
    EXPECT_LT(gLaser.dot.z, 2.95f);
    EXPECT_LT(gLaser.dot.y, 0.05f);
}
