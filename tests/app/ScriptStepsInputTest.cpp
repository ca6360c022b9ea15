/*
 * Drives a small bench scene of UI controls through the sim command, inside the test process, with
 * JSON scripts as the player's input. BuildBench lays out the controls, their listeners write into
 * the global gBench, and the tests read that record once RunSimCommand has returned. The fixture
 * registers the scene first, since a run finds it by name. Exit code 0 means the script completed,
 * 1 that a step failed while running, and 2 that the script was refused before the run.
 */
#include "app/SimCommand.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/UI.h"
#include "tests/support/TempPath.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// What the bench scene saw, kept past the end of the run's engine.
struct BenchRecord {
    // Counts the one button a script is meant to hit, the okBtn inside the panel; every other
    // okBtn adds to otherClicks.
    int okClicks = 0;
    int otherClicks = 0;
    float slider = -1;
    std::string typed;
    float maxStick = 0;
    // Starts away from the 0 expected at the end, so a watcher that never ran cannot pass for a
    // released stick.
    float lastStick = -1;
};
BenchRecord gBench;

class StickWatcher : public Behaviour {
public:
    Ref<Joystick> stick;
    void Update() override {
        // The peak has to be kept apart: the stick is back at 0 when the run ends, so the last
        // value cannot show that it was ever pushed.
        gBench.maxStick = std::max(gBench.maxStick, stick->Horizontal());
        gBench.lastStick = stick->Horizontal();
    }
};

// The position is taken from the parent, so the okBtn given {0, 0} under the panel lies where the
// panel does. The Image is also what lets a plain element such as "cover" block the controls under
// it.
RectTransform* Element(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    RectTransform* rt = RectTransformOf(GameObject::Create<RectTransform>(name, parent));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    rt->gameObject()->AddComponent<Image>();
    return rt;
}

// A screen of controls at known reference positions (the canvas centre is 1320, 600).
void BuildBench(Scene&) {
    // Clears what an earlier run in this process recorded, so each load of the scene counts from
    // zero.
    gBench = {};
    GameObject* root = GameObject::Create<RectTransform>("UICanvas");
    root->AddComponent<Canvas>();
    Transform* ui = root->transform();

    // Three buttons share this name. The wanted one is nested in the panel: depth-first order
    // reaches it before the last one, while a breadth-first search would find the last one first
    // and add to otherClicks.
    RectTransform* hidden = Element("okBtn", ui, {0, -500}, {100, 100}); // inactive: never pressed
    hidden->gameObject()->AddComponent<Button>()->onClick.AddListener([] { ++gBench.otherClicks; });
    hidden->gameObject()->SetActive(false);
    RectTransform* panel = Element("panel", ui, {900, 400}, {400, 300});
    Element("okBtn", panel, {0, 0}, {200, 100})
        ->gameObject()
        ->AddComponent<Button>()
        ->onClick.AddListener([] { ++gBench.okClicks; });
    Element("okBtn", ui, {-900, 400}, {200, 100})
        ->gameObject()
        ->AddComponent<Button>()
        ->onClick.AddListener([] {
            ++gBench.otherClicks; // same name, later in sibling order
        });
    Element("coveredBtn", ui, {-400, 400}, {200, 100})->gameObject()->AddComponent<Button>();
    // Created after coveredBtn, at the same centre and larger (300 by 200 over 200 by 100), so it
    // lies on top of the whole button. Swapping the two lines would uncover it.
    Element("cover", ui, {-400, 400}, {300, 200});

    RectTransform* slider = Element("speedSlider", ui, {0, 300}, {1000, 40});
    // Stretched to the slider's 1000 units, which gives the handle a track of known length.
    RectTransform* area = RectTransformOf(GameObject::Create<RectTransform>("Handle Slide Area", slider));
    area->Stretch();
    RectTransform* handle = Element("Handle", area, {0, 0}, {40, 60});
    auto* s = slider->gameObject()->AddComponent<Slider>();
    s->handleRect = handle;
    s->SetMaxValue(10);
    // Added after the maximum is set, so the record holds only changes made once the slider is
    // ready.
    s->onValueChanged.AddListener([](float v) { gBench.slider = v; });

    RectTransform* fieldRect = Element("nameField", ui, {0, 0}, {600, 80});
    auto* label = GameObject::Create<RectTransform>("Text", fieldRect)->AddComponent<Text>();
    auto* field = fieldRect->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->onValueChanged.AddListener([](const std::string& t) { gBench.typed = t; });

    RectTransform* stickRect = Element("joystick", ui, {-900, -350}, {400, 400});
    auto* stick = stickRect->gameObject()->AddComponent<Joystick>();
    // The stick is assigned before the first Update, which uses it without a null check.
    root->AddComponent<StickWatcher>()->stick = stick;
}

struct SimRun {
    int code;
    std::string err;
};

SimRun Sim(const std::string& script) {
    std::ostringstream out, err;
    int code = RunSimCommand({"--scene", "UIScriptBench", "--script", script}, out, err);
    return {code, err.str()};
}

// The counter gives each script its own file, so one case never reads another's. The temporary
// stream closes at the end of its statement, so the text is on disk before the path is returned.
std::string WriteScript(const std::string& text) {
    static int counter = 0;
    std::string path = TestTempPath("input-" + std::to_string(++counter) + ".json");
    std::ofstream(path) << text;
    return path;
}

class ScriptStepsInputTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        SceneManager::RegisterScene("UIScriptBench", BuildBench);
    }
};
} // namespace

TEST_F(ScriptStepsInputTest, AScriptClicksDragsTypesAndSteersAsAPlayerWould) {
    SimRun r = Sim(DOTCAT_SOURCE_DIR "/tests/scripts/ui_controls.json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(gBench.okClicks, 1);
    EXPECT_EQ(gBench.otherClicks, 0);
    // Half of the maximum of 10 set in BuildBench.
    EXPECT_NEAR(gBench.slider, 5.0f, 0.01f);
    EXPECT_EQ(gBench.typed, "喵星");
    EXPECT_GT(gBench.maxStick, 0.99f);
    EXPECT_EQ(gBench.lastStick, 0.0f); // let go at the end
}

TEST_F(ScriptStepsInputTest, ControlsTheScriptCannotReachFailTheRunWithAReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    // These scripts are well formed and load; they fail only when the step meets the scene. The
    // stick in the scene is called "joystick", so "leftStick" finds nothing, and no step has given
    // the text field the focus before "type".
    const Case cases[] = {
        {R"({"steps": [{"press": "nope"}]})", "there is no active button \"nope\""},
        {R"({"steps": [{"press": "coveredBtn"}]})", "is covered by \"UICanvas/cover\""},
        {R"({"steps": [{"type": "abc"}]})", "no text field has the focus"},
        {R"({"steps": [{"stick": [0, 1], "name": "leftStick"}]})", "there is no active stick \"leftStick\""},
    };
    for (const Case& c : cases) {
        SimRun r = Sim(WriteScript(c.script));
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // Steps are counted from 1 in messages.
        EXPECT_NE(r.err.find("step 1"), std::string::npos) << r.err;
    }
}

TEST_F(ScriptStepsInputTest, MalformedInputStepsAreRejectedBeforeTheRun) {
    // Each script breaks one rule of form that needs no scene to judge: a point with one
    // coordinate, a drag with one end, a negative duration, a stick beyond its range ([0, 1] loads
    // in the test above), an unknown key, a number as text, an empty name.
    for (const char* script : {
             R"({"steps": [{"tap": [1]}]})",
             R"({"steps": [{"drag": [[0, 0]], "for": 1}]})",
             R"({"steps": [{"drag": [[0, 0], [1, 1]], "for": -1}]})",
             R"({"steps": [{"stick": [2, 0], "for": 1}]})",
             R"({"steps": [{"key": "Hyper"}]})",
             R"({"steps": [{"type": 5}]})",
             R"({"steps": [{"press": ""}]})",
         }) {
        SimRun r = Sim(WriteScript(script));
        EXPECT_EQ(r.code, 2) << script;
    }
}
