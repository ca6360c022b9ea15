#pragma once
// Small scenes for level play: a level run carrying a made-up record, a probe
// level script whose rules a test writes, and a room ("LevelsTestRoom") with the
// screen canvas, the laser dot, two camera positions and the probe, into which
// the level run puts the real display and results templates.
#include "content/level/ControlLayout.h"
#include "content/level/Vectory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelManage.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelLayoutManage.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/shell/SaveFolder.h"
#include <functional>
#include <string>
#include <vector>

namespace LevelTest {

// A level script whose goal detector the test supplies; it counts the calls the
// framework makes.
class ProbeLevel : public Level::LevelRequirements {
public:
    std::function<void(ProbeLevel&)> detect; // runs inside GoalEvent
    int completeAtGoals = -1;                // LevelCompleted ends the level at this many goals
    int grade = 2;
    int goalEvents = 0, restrictedEvents = 0, completedCalls = 0, refashCalls = 0, ownFrames = 0;

    void Start() override { OnStart(); }
    void Update() override {
        Build();
        ++ownFrames;
    }
    int GoalEvent() override {
        ++goalEvents;
        if (detect) detect(*this);
        return goalNum;
    }
    int RestrictedEvent() override {
        ++restrictedEvents;
        return banNum;
    }
    void StarRating() override {
        if (Level::LevelPtr r = record()) r->gread = grade;
    }
    void LevelCompleted() override {
        ++completedCalls;
        Level::LevelPtr r = record();
        if (!r || completeAtGoals < 0 || goalNum < completeAtGoals) return;
        r->isCompleted = true;
        LevelComment();
        StarRating();
    }
    void LevelComment() override { GetComment(); }
    void Refash() override { ++refashCalls; }
};

inline Level::LevelPtr MakeRecord(std::vector<std::string> goals, std::vector<std::string> bans,
                                  int level = 3, float deadLine = 999.0f) {
    auto r = std::make_shared<Level::Level>();
    r->level = level;
    r->levelName = "LevelsTestRoom";
    r->standLevelName = "测试房间";
    r->goals = std::move(goals);
    r->bans = std::move(bans);
    r->passText = {"做得好", "还不错"};
    r->deadLine = deadLine;
    r->gread = -1;
    return r;
}

// The level run, on a surviving object as level selection makes it.
inline EventCondition::CurrentLevelManage* MakeRun(const Level::LevelPtr& record) {
    GameObject* go = GameObject::Create("LevelRun");
    DontDestroyOnLoad(go);
    auto* run = go->AddComponent<EventCondition::CurrentLevelManage>();
    run->levelInfo = record;
    return run;
}

// A display without the template: only the two line containers, which a test may leave out.
inline Level::LevelLayoutManage* MakeBareDisplay(bool goalBox = true, bool banBox = true) {
    ConstructionScope scope;
    GameObject* go = GameObject::Create<RectTransform>("Display");
    auto* display = go->AddComponent<Level::LevelLayoutManage>();
    if (goalBox) display->goalText = GameObject::Create<RectTransform>("goalText", go->transform());
    if (banBox) display->banText = GameObject::Create<RectTransform>("banText", go->transform());
    return display;
}

inline std::vector<GameObject*> Children(GameObject* parent) {
    std::vector<GameObject*> out;
    if (!parent) return out;
    for (Transform* t : parent->transform()->children())
        if (!t->gameObject()->isDestroying()) out.push_back(t->gameObject());
    return out;
}

inline Text* LineText(GameObject* line) {
    return line ? line->GetComponent<Text>() : nullptr;
}

inline bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct RoomOptions {
    bool canvas = true;
    bool laser = true;
    bool dotOn = true;
    bool probe = true;
    int cameras = 2; // camera positions the laser switches between
};

inline RoomOptions& Room() {
    static RoomOptions options;
    return options;
}
// The probe of the latest build of the room, configured before its first frame.
inline std::function<void(ProbeLevel&)>& ConfigureProbe() {
    static std::function<void(ProbeLevel&)> configure;
    return configure;
}

inline void BuildRoom(Scene&) {
    const RoomOptions& o = Room();
    if (o.canvas) {
        GameObject* ui = GameObject::Create<RectTransform>("UICanvas");
        ui->AddComponent<Canvas>();
    }
    GameObject* view = GameObject::Create("Main Camera");
    view->tag = "MainCamera";
    view->transform()->SetPosition({0, 1.6f, -3});
    view->transform()->SetEulerAngles({30, 0, 0});
    view->AddComponent<Camera>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.05f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 0.1f, 10});
    if (o.laser) {
        GameObject* dot = GameObject::Create("Ray");
        dot->tag = "RedDot";
        dot->transform()->SetPosition({0, 0, 0});
        dot->SetActive(o.dotOn);
        auto* laser = GameObject::Create("CameraManage")->AddComponent<player::CameraManage>();
        laser->redDot = dot;
        for (int i = 0; i < o.cameras; ++i) {
            GameObject* pose = GameObject::Create("Camera" + std::to_string(i));
            pose->transform()->SetPosition({static_cast<float>(i), 1.6f, -3});
            pose->transform()->SetEulerAngles({30, 0, 0});
            laser->cameras.push_back(pose);
        }
    }
    if (o.probe) {
        auto* probe = GameObject::Create("Level")->AddComponent<ProbeLevel>();
        if (ConfigureProbe()) ConfigureProbe()(*probe);
    }
}

class LevelPlayTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        Room() = RoomOptions{};
        ConfigureProbe() = nullptr;
        SceneManager::RegisterScene("LevelsTestRoom", BuildRoom);
        RegisterControlLayoutTemplate();
        RegisterVectoryTemplate();
        Level::LevelManage::isNextLevel = false;
        Level::LevelManage::lastName.clear();
        Level::LevelRequirements::onMarked = nullptr;
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        SaveFolderTest::TearDown();
    }
    // Frames of the current engine: a case of a table may make a fresh one.
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            Engine::Current().Frame(dt);
    }
    // The run, then the room; after two frames the display has bound itself.
    EventCondition::CurrentLevelManage* Enter(const Level::LevelPtr& record, int frames = 2) {
        EventCondition::CurrentLevelManage* run = MakeRun(record);
        EXPECT_TRUE(Engine::Current().LoadSceneNow("LevelsTestRoom"));
        Frames(frames);
        return run;
    }
    // Frames of a quarter second: sums of them are exact, so stopwatches can be compared exactly.
    void Quarters(int count) { Frames(count, 0.25f); }

    static ProbeLevel* Probe() { return FindObjectOfType<ProbeLevel>(); }
    static Level::LevelLayoutManage* Display() { return FindObjectOfType<Level::LevelLayoutManage>(); }
    static GameObject* UiRoot() { return GameObject::Find("UICanvas"); }
};

} // namespace LevelTest
