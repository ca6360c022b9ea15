/*
 * Runs the settings panel against a real save file, from building the controls to reading back
 * what was stored. MakeSettings wires sliders, labels, buttons and the player record owner, and
 * the controller then loads the record and sets them. Later changes go from a control through its
 * listener to the label, the engine setting and the player record in memory. A test that needs an
 * existing save must write it before calling MakeSettings, because the record is read while the
 * panel starts.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Storage.h"
#include "game/Audio/BusVolumeBinding.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/SaveManage/SaveManage.h"
#include "game/UIManage/SettingController.h"
#include "tests/ui/UITestSupport.h"
#include <filesystem>

using player::Player;
using player::PlayerManage;
using UI::SettingController;

namespace {
class SettingsTest : public UITest {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in this buffer, so each test gets a folder of its own
        // and the first start finds no save.
        char pattern[] = "/tmp/dotcat-settings-XXXXXX";
        root = mkdtemp(pattern);
        Storage::SetDataDir(root + "/data");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    Slider* MakeSlider(const std::string& name, float max) {
        RectTransform* rt = MakePanel(name, nullptr, {0, 0}, {600, 40});
        auto* s = rt->gameObject()->AddComponent<Slider>();
        s->SetMaxValue(max);
        return s;
    }
    Button* MakeButton(const std::string& name, float x) {
        RectTransform* rt = MakePanel(name, nullptr, {x, -300}, {200, 100});
        return rt->gameObject()->AddComponent<Button>();
    }
    Text* MakeLabel(const std::string& name) {
        return MakeRect(name, nullptr, {0, 300}, {200, 80})->gameObject()->AddComponent<Text>();
    }
    // The panel as a scene builds it: controls first, the controller last, then the
    // scene's player record owner.
    SettingController* MakeSettings() {
        // Holds back start-up until the function returns. The controller is added first but needs
        // its sliders, labels, buttons and playerManage, which are assigned further down.
        ConstructionScope scope;
        GameObject* go = GameObject::Create<RectTransform>("SettingsPanel", canvasObject->transform());
        auto* s = go->AddComponent<SettingController>();
        s->musicSlider = MakeSlider("musicSlider", 1);
        s->soundEffectSlider = MakeSlider("soundEffectSlider", 1);
        // The speed slider goes up to 2, unlike the volumes, which end at 1. A saved speed of 1.5
        // would otherwise not fit on it.
        s->movementSlider = MakeSlider("movementSlider", 2);
        s->musicText = MakeLabel("musicText");
        s->soundEffectText = MakeLabel("soundEffectText");
        s->movementText = MakeLabel("movementText");
        s->frame30 = MakeButton("frame30", -300);
        s->frame60 = MakeButton("frame60", 0);
        s->frame120 = MakeButton("frame120", 300);
        s->musicSlider->onValueChanged.AddListener(s, &SettingController::GetMusicSliderValueChange);
        s->soundEffectSlider->onValueChanged.AddListener(s,
                                                         &SettingController::GetSoundEffectSliderValueChange);
        s->movementSlider->onValueChanged.AddListener(s, &SettingController::GetMovementSliderValueChange);
        // Only the music slider gets a binding to a mixer bus. This is what turns its value into a
        // volume that can be heard.
        auto* music = go->AddComponent<BusVolumeBinding>();
        music->slider = s->musicSlider;
        music->bus = AudioBus::Music;
        auto* owner = GameObject::Create("PlayerManage")->AddComponent<PlayerManage>();
        s->playerManage = owner;
        return s;
    }
    Color Tint(Button* b) const { return b->targetGraphic()->color; }
    // Reads the file anew on each call, so checks through it see what is on disk and not what the
    // panel holds in memory.
    std::optional<Player> Saved() const { return Save::SaveManage::LoadFromJson<Player>("userMes.os"); }

    std::string root;
};

TEST_F(SettingsTest, AFirstStartSetsEverythingToOneAnd60FramesAndSavesIt) {
    // The data folder is empty at this point, which is what makes this a first start.
    SettingController* s = MakeSettings();
    EXPECT_FLOAT_EQ(s->musicSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(s->soundEffectSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(s->movementSlider->value(), 1.0f);
    EXPECT_EQ(s->musicText->text, "1.0");
    EXPECT_EQ(s->movementText->text, "1.0");
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_EQ(s->frameNum, 60);
    EXPECT_EQ(Tint(s->frame60), s->selectedColor);
    EXPECT_EQ(Tint(s->frame30), Color::white());
    ASSERT_TRUE(Saved().has_value());
    EXPECT_FLOAT_EQ(Saved()->musicVolum, 1.0f);
    EXPECT_FLOAT_EQ(Saved()->soundVolum, 1.0f);
    EXPECT_FLOAT_EQ(Saved()->moveSpeed, 1.0f);
    EXPECT_EQ(Saved()->frameNum, 60);
    EXPECT_TRUE(Saved()->isFirstPlayRay) << "the rest of the record keeps its construction values";
}

TEST_F(SettingsTest, MovingTheSpeedToZeroPutsItBackToOneTenth) {
    SettingController* s = MakeSettings();
    // The listener must write 0.1 back to the slider, and the label and the player record must
    // follow the corrected value, so that the player can still move.
    s->movementSlider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(s->movementSlider->value(), 0.1f);
    EXPECT_EQ(s->movementText->text, "0.1");
    EXPECT_FLOAT_EQ(s->playerManage->player.moveSpeed, 0.1f);
}

TEST_F(SettingsTest, FrameRateButtonsSetTheRateTintTheirButtonAndAreSavedOnSave) {
    struct Case {
        const char* button;
        int rate;
    };
    // The third button is named frame120 but sets 90. The order ends on 60, so that the
    // first-start rate is also chosen by a tap after another rate.
    const Case cases[] = {{"frame30", 30}, {"frame120", 90}, {"frame60", 60}};
    SettingController* s = MakeSettings();
    Frames(1);
    for (const Case& c : cases) {
        Button* pressed = GameObject::Find(c.button)->GetComponent<Button>();
        Tap(CentreOf(RectTransformOf(pressed->gameObject())));
        EXPECT_EQ(Time::targetFrameRate, c.rate) << c.button;
        EXPECT_EQ(s->frameNum, c.rate);
        // After a tap exactly one button has the selected colour. Checking the three together also
        // shows that the button chosen before goes back to normal.
        for (Button* b : {s->frame30.get(), s->frame60.get(), s->frame120.get()})
            EXPECT_EQ(Tint(b), b == pressed ? s->selectedColor : s->normalColor) << c.button;
        // Until Save is called the file keeps the older rate: 60 from the first start while 30 is
        // tapped, then 30 while 90 is tapped.
        EXPECT_NE(Saved()->frameNum, c.rate == 60 ? 0 : c.rate) << "not saved before Save";
        s->Save();
        EXPECT_EQ(Saved()->frameNum, c.rate);
    }
}

TEST_F(SettingsTest, SavedSettingsComeBackAndNinetyShowsOnTheThirdButton) {
    // The values differ from one another and from the first-start ones, so a mixed-up field or a
    // wrongly applied default would be noticed.
    Player saved;
    saved.musicVolum = 0.3f;
    saved.soundVolum = 0.6f;
    saved.moveSpeed = 1.5f;
    saved.frameNum = 90;
    Save::SaveManage::SaveByJson("userMes.os", saved);
    SettingController* s = MakeSettings();
    EXPECT_FLOAT_EQ(s->musicSlider->value(), 0.3f);
    EXPECT_EQ(s->soundEffectText->text, "0.6");
    EXPECT_EQ(s->movementText->text, "1.5");
    EXPECT_EQ(Time::targetFrameRate, 90);
    EXPECT_EQ(Tint(s->frame120), s->selectedColor);
    EXPECT_FLOAT_EQ(s->playerManage->player.moveSpeed, 1.5f);
    // One frame is run before the bus volume is read for the first time. The later slider change
    // must reach the mixer without a frame in between.
    Frames(1);
    EXPECT_FLOAT_EQ(AudioMixer::Get().BusVolume(AudioBus::Music), 0.3f) << "the slider sets what is heard";
    s->musicSlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(AudioMixer::Get().BusVolume(AudioBus::Music), 0.8f);
}

TEST_F(SettingsTest, ARecordWithoutAUsableRateRunsAt60) {
    Player saved; // frameNum 0, as the player owner writes it before the settings ever ran
    Save::SaveManage::SaveByJson("userMes.os", saved);
    SettingController* s = MakeSettings();
    // The file exists, so this is not a first start, but a rate of 0 cannot be used and 60 takes
    // its place both in the engine and in the controller.
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_EQ(s->frameNum, 60);
}

TEST_F(SettingsTest, ADamagedRecordLeavesTheSlidersAsAuthored) {
    // A key without a value does not parse. The file is there but gives no record, so neither
    // saved nor first-start values are applied and the controls stay as they were built.
    Storage::WriteTextAtomic(Storage::PathFor("userMes.os"), "{\"musicVolum\":");
    SettingController* s = MakeSettings();
    EXPECT_FLOAT_EQ(s->musicSlider->value(), 0.0f);
    EXPECT_EQ(s->musicText->text, "");
}

TEST_F(SettingsTest, DeletingAllSavesMakesTheNextStartAFirstStart) {
    for (const char* name : {"userMes.os", "LevelSave.os", "Build.os"})
        Storage::WriteTextAtomic(Storage::PathFor(name), "{}");
    SettingController* s = MakeSettings();
    // Puts a value into the record in memory that a later save could carry into the new file.
    // Delete has to reset it along with the files.
    s->playerManage->player.achievement = 9;
    s->Delete();
    for (const char* name : {"userMes.os", "LevelSave.os", "Build.os"})
        EXPECT_FALSE(Save::SaveManage::FileExsit(name)) << name;
    EXPECT_EQ(s->playerManage->player.achievement, 0) << "nothing in memory can write the old record back";

    // A second engine stands in for the game being started again. The canvas is built anew because
    // the panel's objects are created under it.
    Engine restarted;
    canvasObject = GameObject::Create<RectTransform>("UICanvas");
    canvasObject->AddComponent<Canvas>();
    // Sets a rate other than 60, so that the 60 checked below must come from the first start and
    // not from the panel before.
    Time::targetFrameRate = 30;
    SettingController* again = MakeSettings();
    EXPECT_FLOAT_EQ(again->musicSlider->value(), 1.0f);
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_EQ(Saved()->frameNum, 60);
}

TEST_F(SettingsTest, ConfirmationPanelsOpenAndQuitIsRequested) {
    SettingController* s = MakeSettings();
    s->SecDelPanel = GameObject::Create("SecDelPanel");
    s->SecExitPanel = GameObject::Create("SecExitPanel");
    s->SecDelPanel->SetActive(false);
    s->SecExitPanel->SetActive(false);
    s->ShowSecDelt();
    EXPECT_TRUE(s->SecDelPanel->activeSelf());
    // Each request opens its own panel and leaves the other one closed.
    EXPECT_FALSE(s->SecExitPanel->activeSelf());
    s->ShowSecExit();
    EXPECT_TRUE(s->SecExitPanel->activeSelf());
    // The quit request is kept in static state. It is cleared before the call so that the check
    // sees this request, and afterwards so that it does not reach other tests.
    Application::ResetQuit();
    s->QuitGame();
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuit();
}

TEST(SettingsFormatTest, NumbersShowOneDecimal) {
    // 0.25 is stored exactly and lies halfway, so it goes to the even digit and shows 0.2, while
    // 0.26 shows 0.3. -0.01 rounds to zero and must lose its sign, as plain formatting would give
    // -0.0.
    const std::pair<float, const char*> cases[] = {{1.0f, "1.0"},   {0.0f, "0.0"},  {0.25f, "0.2"},
                                                   {0.26f, "0.3"},  {1.96f, "2.0"}, {-0.01f, "0.0"},
                                                   {12.34f, "12.3"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SettingController::FormatValue(value), text) << value;
}
} // namespace
