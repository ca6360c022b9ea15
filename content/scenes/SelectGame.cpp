// "SelectGame": the level list. A grid of ten tiles with pictures, names, stars
// and lock or price marks; a tap slides the level page in, with the level's tags,
// goals and bans and the play button or the reason it cannot be played yet.
#include "content/level/GoalLines.h"
#include "content/scenes/Scenes.h"
#include "content/shell/LevelTile.h"
#include "content/shell/SettingsPanel.h"
#include "content/shell/ShellScene.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/GameManage.h"
#include "game/GameManage/LevelManage/LevelManage.h"
#include "game/GameManage/LevelManage/LevelSelector.h"
#include "game/UIAnimation/StartAnimation.h"
#include "game/UIManage/AdaptivaCanvas.h"
#include "game/UIManage/SelectGameController.h"

using namespace ShellUi;

namespace {
// The grid below is sized for this count: in five columns ten tiles make two rows, 5 * 440 + 4 *
// 40 = 2360 wide and 2 * 400 + 56 = 856 high, which just fits 2360 by 860. More tiles would need a
// third row and run past it.
constexpr int kTiles = 10;

// Goal and ban lines are written at font size 25; their panels are drawn larger
// so the lines read well on a phone.
constexpr float kLineScale = 1.7f;

// Takes the size as it should look on the card and divides it by the scale applied afterwards, so
// a 960 by 170 panel is laid out about 565 by 100 and drawn at 960 by 170, with its size 25 text
// looking like 42.5.
GameObject* LinePanel(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* panel = Node(name, parent, position, size / kLineScale);
    // With the pivot at the top left, `position` is the panel's top left corner, and the scale
    // grows it right and down from there.
    Rt(panel)->SetPivot({0.0f, 1.0f});
    Rt(panel)->SetLocalScale({kLineScale, kLineScale, 1.0f});
    auto* lines = panel->AddComponent<VerticalLayoutGroup>();
    lines->spacing = 4;
    // Lines get the height their text needs and stack from the top; forced expansion would spread
    // a short list over the whole panel.
    lines->childControlHeight = true;
    lines->childControlWidth = true;
    lines->childForceExpandHeight = false;
    lines->childAlignment = TextAnchor::UpperLeft;
    return panel;
}

// Builds the page once, with blank texts and no picture, and stores its parts in `manage`, which
// must therefore exist already.
void BuildLevelPage(GameObject* canvas, Level::LevelManage* manage) {
    GameObject* page = Fill("LevelMes", canvas);
    // Starts at the slide's own hidden height, so the page is out of view until it is slid in.
    Rt(page)->SetAnchoredPosition({0, StartAnimation::kHiddenY});
    auto* slide = page->AddComponent<StartAnimation>();
    // Despite the field's name this is the level page, so this slide moves the page and not the
    // settings panel.
    slide->settingsMenu = Rt(page);
    manage->LevelMes = page;

    GameObject* dim = Fill("Dim", page);
    AddImage(dim, nullptr, Color(0.16f, 0.1f, 0.08f, 0.35f), true);
    GameObject* card = Node("Card", page, {0, -20}, {2360, 1060});
    Card(card, Colors::card);

    // Left column: the picture, the name, the stars and the tags.
    GameObject* frame = Node("Frame", card, {-600, 185}, {1000, 560});
    Card(frame, Color::white(), false);
    // 32 less than the frame each way, which leaves a white border of 16 all round.
    GameObject* picture = Node("levelImg", frame, {0, 0}, {968, 528});
    manage->levelImg = AddImage(picture, nullptr, Color::white());
    manage->levelName = Label("levelName", card, "", 84, Colors::ink, {-600, -175}, {1000, 120},
                              TextAnchor::MiddleCenter, true);
    // The slots stand at x -730, -600 and -470, centred under the picture. Each filled star is a
    // child the same size as its empty slot and starts inactive, so the empty one shows until the
    // star is switched on. They are stored from left to right.
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-730.0f + 130.0f * static_cast<float>(i), -300.0f};
        GameObject* slot = Node("StarSlot" + std::to_string(i), card, at, {116, 116});
        AddImage(slot, StarSprite(false), Color::white());
        GameObject* star = Node("star" + std::to_string(i), slot, {0, 0}, {116, 116});
        AddImage(star, StarSprite(true), Color::white());
        star->SetActive(false);
        manage->star.emplace_back(star);
    }
    GameObject* tags = Node("tagBox", card, {-600, -420}, {1000, 80});
    auto* row = tags->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = true;
    manage->tagBox = tags;

    // Right column: description, goals, bans, and play (or why not).
    const float x = 620.0f, width = 960.0f;
    manage->levelMes =
        Label("levelMes", card, "", 46, Colors::softInk, {x, 330}, {width, 200}, TextAnchor::UpperLeft);
    Label("GoalTitle", card, "目标", 54, Colors::ink, {x, 170}, {width, 80}, TextAnchor::MiddleLeft, true);
    // Labels are placed by their centre but this panel by its corner, so half the width is taken
    // off: 620 - 480 = 140, in line with the left edge of the titles.
    manage->goalPanel = LinePanel("goalPanel", card, {x - width / 2, 125}, {width, 170});
    Text* banTitle = Label("BanTitle", card, "禁止", 54, Colors::danger, {x, -90}, {width, 80},
                           TextAnchor::MiddleLeft, true);
    manage->banPanel = LinePanel("banPanel", card, {x - width / 2, -135}, {width, 120});
    // The card hides and shows the title: a gate on the title itself would stop
    // running the moment it hid it.
    GoalLines::HideWhileEmpty(card, manage->banPanel.get(), banTitle->gameObject());
    // The button and the reason below share the same centre, so only one of them should show at a
    // time.
    manage->playBtn = TextButton("playBtn", card, "开始游戏", {x, -390}, {560, 170}, 72);
    manage->missInfoText = Label("missInfoText", card, "", 64, Colors::danger, {x, -390}, {width, 170},
                                 TextAnchor::MiddleCenter, true);

    Button* close = IconButton("back", card, CrossSprite(), {1120, 470}, 140, Colors::quiet);
    manage->back = close;
    close->onClick.AddListener(slide, &StartAnimation::HideSettingsMenu);
}

// Order matters here: the tiles are in the grid before the manager and selector receive it, and
// the manager exists before the level page is built into it.
void BuildSelectGame(Scene&) {
    GameObject* canvas = MakeCanvas("UICanvas", 0);
    BuildMenuBackground(canvas);

    GameObject* panel = Fill("selectGamePanel", canvas);
    // Below the screen until the entrance lifts it in on the first frame.
    Rt(panel)->SetAnchoredPosition({0, -1500});
    // Anchored to the top left corner, as the gear is to the top right, so both keep their
    // distance from the edges at any screen width.
    Button* backStart =
        IconButton("backStart", panel, ArrowSprite(), {150, -130}, 170, Colors::secondary, {0, 1});
    Label("Title", panel, "选择关卡", 100, Colors::ink, {0, -130}, {1200, 150}, TextAnchor::MiddleCenter,
          true);
    // Moves the title's anchor to the middle of the top edge, so that its -130 counts down from
    // there, level with the buttons, and not from the panel's centre.
    Rt(panel->transform()->Find("Title")->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Button* gear =
        IconButton("ShowSettingsMenu", panel, GearSprite(), {-150, -130}, 170, Colors::secondary, {1, 1});
    GameObject* total = Node("AchievementBox", panel, {-520, -130}, {380, 140}, {1, 1});
    Card(total, Colors::card, false);
    GameObject* totalStar = Node("Star", total, {-110, 0}, {100, 100});
    AddImage(totalStar, StarSprite(true), Color::white());

    GameObject* grid = Node("content", panel, {0, -110}, {2360, 860});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {440, 400};
    layout->spacing = {40, 56};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    layout->childAlignment = TextAnchor::UpperCenter;
    for (int i = 0; i < kTiles; ++i)
        BuildLevelTile(grid, i);

    GameObject* controller = GameObject::Create("LevelManage");
    auto* manage = controller->AddComponent<Level::LevelManage>();
    manage->achievement = Label("achievement", total, "0", 72, Colors::ink, {50, 2}, {220, 120},
                                TextAnchor::MiddleCenter, true);
    // Manager and selector work on the same grid, one through its transform and the other through
    // its object.
    manage->content = grid->transform();
    auto* selector = controller->AddComponent<Level::LevelSelector>();
    selector->content = grid;
    selector->_adaptivaCanvas = canvas->GetComponent<GameSystem::AdaptivaCanvas>();

    BuildLevelPage(canvas, manage);
    BuildSettingsPanel(canvas, gear);
    BuildMenuSurvivors();

    auto* entrance =
        GameObject::Create("SelectGameController")->AddComponent<UIManage::SelectGameController>();
    // The same panel that was put below the screen above; GameManage gets it too.
    entrance->selectGamePanel = Rt(panel);
    auto* flow = GameObject::Create("GameManage")->AddComponent<GameManage>();
    flow->menuPanel = Rt(panel);
    // The listener holds a Ref and checks it, so a tap after GameManage is gone does nothing.
    Ref<GameManage> switcher(flow);
    backStart->onClick.AddListener([switcher] {
        if (switcher) switcher->SwitchScene("Start");
    });
}
} // namespace

// The name is the key for switching scenes, as "Start" is for the back button, so both sides must
// spell it alike.
void RegisterSelectGameScene() {
    SceneManager::RegisterScene("SelectGame", BuildSelectGame);
}
