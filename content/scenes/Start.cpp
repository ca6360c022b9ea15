// "Start": the title screen. The start button goes to the level list, or on the
// very first start straight into the first level; behind the exit animation a
// loading overlay shows one of the tips.
#include "content/art/GameArt.h"
#include "content/scenes/Scenes.h"
#include "content/shell/SettingsPanel.h"
#include "content/shell/ShellScene.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/GameManage.h"
#include "game/UIAnimation/StartAnimation.h"
#include "game/UIManage/LoadingOverlay.h"
#include "game/UIManage/SettingController.h"
#include "game/UIManage/Splash.h"
#include <iterator>

using namespace ShellUi;

namespace {
// Builds the overlay complete but switched off and returns it, so that BuildStart can hand it to
// GameManage as firstGame. The slide sits on the panel inside the canvas, while Splash and
// LoadingOverlay sit on the canvas object itself.
GameObject* BuildLoadingOverlay() {
    GameObject* overlay = MakeCanvas("firstGame", 50);
    auto* tips = overlay->AddComponent<Splash>();
    overlay->AddComponent<LoadingOverlay>();
    GameObject* panel = Fill("LoadingPanel", overlay);
    // The panel waits at the same hidden height as the settings panel and is moved by the same
    // kind of slide, whose settingsMenu field here holds the loading panel.
    Rt(panel)->SetAnchoredPosition({0, StartAnimation::kHiddenY});
    AddImage(panel, BackgroundSprite(), Color::white(), true);
    auto* slide = panel->AddComponent<StartAnimation>();
    slide->settingsMenu = Rt(panel);
    GameObject* cat = Node("Cat", panel, {-330, 190}, {220, 220});
    AddImage(cat, CatSprite(GameArt::StatusIdle), Color::white());
    Label("Loading", panel, "加载中……", 72, Colors::ink, {90, 180}, {600, 120}, TextAnchor::MiddleCenter,
          true);
    GameObject* card = Node("TipCard", panel, {0, -110}, {1800, 260});
    Card(card, Colors::card, false);
    tips->tipText =
        Label("tipText", card, "", 60, Colors::softInk, {0, 0}, {1680, 220}, TextAnchor::MiddleCenter);
    // Switched off last, once the components and the tip label are in place, so the title screen
    // starts without it.
    overlay->SetActive(false);
    return overlay;
}

// The order matters: SettingsPanel.h asks for the settings panel before the scene's PlayerManage,
// so keep BuildSettingsPanel ahead of BuildMenuSurvivors. GameManage comes last because it takes
// the menu and the overlay as fields.
void BuildStart(Scene&) {
    GameObject* canvas = MakeCanvas("UICanvas", 0);
    BuildMenuBackground(canvas);

    GameObject* menu = Fill("menuPanel", canvas);
    // The cat on the left watches the red dot on the right, which has just
    // darted across the floor.
    GameObject* cat = Node("Cat", menu, {-900, -200}, {560, 560});
    AddImage(cat, CatSprite(GameArt::StatusFocusing), Color::white());
    const Vector2 trail[] = {{470, -420}, {560, -380}, {640, -330}, {705, -300}};
    for (size_t i = 0; i < std::size(trail); ++i) {
        GameObject* spot = Node("Trail" + std::to_string(i), menu, trail[i], {34, 34});
        // Opacity grows towards the dot: 0.12, 0.22, 0.32 and 0.42 for the four spots, so the
        // faintest is the oldest.
        AddImage(spot, DiscSprite(), Color(1.0f, 0.25f, 0.25f, 0.12f + 0.1f * static_cast<float>(i)));
    }
    GameObject* dot = Node("Dot", menu, {800, -270}, {200, 200});
    AddImage(dot, LaserSprite(), Color::white());
    // Made before the title and set 6 units right and 6 lower, so the ink letters cover all but a
    // pale edge.
    Label("TitleShadow", menu, "激光逗猫", 200, Color(1, 1, 1, 0.9f), {6, 294}, {1600, 260},
          TextAnchor::MiddleCenter, true);
    Label("Title", menu, "激光逗猫", 200, Colors::ink, {0, 300}, {1600, 260}, TextAnchor::MiddleCenter, true);
    Label("Subtitle", menu, "一个小红点，陪猫咪玩一整天", 60, Colors::softInk, {0, 140}, {1600, 100},
          TextAnchor::MiddleCenter);
    Button* start = TextButton("FirstStart", menu, "开始游戏", {0, -80}, {680, 200}, 84);
    Button* builds =
        TextButton("BuildSelect", menu, "自制关卡", {0, -310}, {520, 150}, 60, Colors::secondary);
    Button* gear =
        IconButton("ShowSettingsMenu", menu, GearSprite(), {-150, -140}, 170, Colors::secondary, {1, 1});
    Button* quit = IconButton("ShowSecExit", menu, PowerSprite(), {150, -140}, 170, Colors::quiet, {0, 1});
    Label("Footer", menu, "dotcat", 40, Colors::quiet, {0, 70}, {600, 60}, TextAnchor::MiddleCenter, false);
    // The footer is found again by its name, so the two strings must match. Anchored to the middle
    // of the bottom edge, its 70 counts up from there on any screen height.
    Rt(menu->transform()->Find("Footer")->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});

    GameObject* settingsPanel = BuildSettingsPanel(canvas, gear);
    auto* settings = settingsPanel->GetComponent<UI::SettingController>();
    // Leaving from the title screen asks the same question as the exit button inside the settings
    // panel.
    quit->onClick.AddListener(settings, &UI::SettingController::ShowSecExit);

    GameObject* overlay = BuildLoadingOverlay();
    BuildMenuSurvivors();

    auto* manage = GameObject::Create("GameManage")->AddComponent<GameManage>();
    manage->menuPanel = Rt(menu);
    manage->firstGame = overlay;
    start->onClick.AddListener(manage, &GameManage::FirstStart);
    // The handler keeps a Ref and tests it, so a click after the GameManage is gone does nothing.
    // A lambda is needed because SwitchScene takes the scene name.
    Ref<GameManage> switcher(manage);
    builds->onClick.AddListener([switcher] {
        if (switcher) switcher->SwitchScene("BuildSelect");
    });
}
} // namespace

void RegisterStartScene() {
    SceneManager::RegisterScene("Start", BuildStart);
}
