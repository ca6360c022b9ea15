/*
 * Builds the in-level display as a tree of UI nodes and records the ones the game needs in a
 * single LevelLayoutManage on the root. BuildControlLayout adds that component before anything
 * else, because the section builders write their buttons, texts and images straight into it. The
 * one click listener added here plays a sound; what a button does in the level is not decided
 * here. The countdown, the stick, the ban heading and the laser's "on" icon start hidden and are
 * switched on later. RegisterControlLayoutTemplate has to run before the template's path is asked
 * for.
 */
#include "content/level/ControlLayout.h"
#include "content/art/Palette.h"
#include "content/level/GoalLines.h"
#include "content/level/LevelArt.h"
#include "content/shell/ShellUi.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/GameManage/LevelMesManage/LevelLayoutManage.h"
#include "game/UIAnimation/CuteButtonUIAnimation.h"

using namespace ShellUi;

namespace {
// Anchors as fractions of the parent, y upwards. Positions count from the anchor, so at the top
// left {120, -120} is 120 units right and 120 down, and things hung from a right-hand corner need
// a negative x.
constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
constexpr float kGoalPanelWidth = 360.0f; // layout units, shown doubled
constexpr Vector2 kGoalPanelShown{-36, -36};
constexpr int kClickSound = 5;

// A round picture button; `springy` buttons wobble like the menus' buttons.
Button* PictureButton(const std::string& name, GameObject* parent, SpritePtr picture, Vector2 position,
                      float diameter, Vector2 anchor, bool click, bool springy = true) {
    GameObject* go = Node(name, parent, position, {diameter, diameter}, anchor);
    AddImage(go, std::move(picture), Color::white(), true);
    auto* button = go->AddComponent<Button>();
    if (springy) go->AddComponent<CuteButtonUIAnimation>();
    // Passing `click` as false leaves the button silent, as for the two camera buttons.
    if (click) button->onClick.AddListener([] { SoundEffectManager::PlaySound(kClickSound); });
    return button;
}

void BuildGoalPanel(GameObject* root, Level::LevelLayoutManage* hud) {
    GameObject* panel = Node("goalPanel", root, kGoalPanelShown, {kGoalPanelWidth, 100}, kTopRight);
    RectTransform* frame = Rt(panel);
    // With the pivot in the top right corner the panel grows down and to the left, both when it is
    // scaled and when its lines make it taller; the corner stays put.
    frame->SetPivot({1, 1});
    frame->SetLocalScale({ControlLayoutTemplate::kGoalPanelScale, ControlLayoutTemplate::kGoalPanelScale, 1});
    Card(panel, Palette::WithAlpha(Palette::paper, 0.94f), true);
    auto* stack = panel->AddComponent<VerticalLayoutGroup>();
    stack->padding = {16, 16, 12, 14};
    stack->spacing = 6;
    // Rows take their preferred height and are not stretched. The fitter below then sets the
    // panel's height from their sum, which replaces the 100 given above.
    stack->childControlHeight = true;
    stack->childForceExpandHeight = false;
    panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    GoalLines::Heading("GoalTitle", panel, kGoalPanelWidth, LevelArt::Flag(), ShellUi::Colors::ink, "目标");
    hud->goalText = GoalLines::LineBox("goalText", panel, kGoalPanelWidth);
    GameObject* banTitle = GoalLines::Heading("BanTitle", panel, kGoalPanelWidth, LevelArt::NoEntry(),
                                              ShellUi::Colors::danger, "禁止事项");
    hud->banText = GoalLines::LineBox("banText", panel, kGoalPanelWidth);
    // A level without bans shows no ban heading; hidden from the start, so the
    // frame before the level's lines exist does not show it either.
    banTitle->SetActive(false);
    // The gate sits on the panel, not on the heading it hides. Folding merely slides the panel, so
    // the gate's object stays active. banText has to be filled in before this call.
    GoalLines::HideWhileEmpty(panel, hud->banText.get(), banTitle);

    // The fold button hangs off the panel's left edge, so it stays on screen
    // when the panel has slid away to the right.
    Button* fold = PictureButton("closeGoal", panel, DiscSprite(), {-30, -30}, 52, {0, 1}, true, false);
    // PictureButton puts the Image on the button's own object, so this lookup finds it; the disc
    // was added in white and is coloured here.
    fold->gameObject()->GetComponent<Image>()->color = ShellUi::Colors::primary;
    // Without this the vertical group would stack the button as one more row and the panel would
    // grow to hold it.
    fold->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* chevron = Node("Icon", fold->gameObject(), {2, 0}, {34, 34});
    AddImage(chevron, LevelArt::Chevron(), Color::white());
    hud->closeGoal = fold;

    // The panel is 360 * 2 = 720 units wide on screen, so at x = 728 its left edge lies 8 units
    // past the screen's right edge. The fold button hangs 30 layout units, or 60 on screen, left
    // of that edge, which leaves it 52 units inside the screen.
    const Vector2 folded{kGoalPanelWidth * ControlLayoutTemplate::kGoalPanelScale + 8.0f, kGoalPanelShown.y};
    auto controller = std::make_unique<PropertyController>("isView", 0.3f, true);
    // The folded place comes first and the shown place second, and the panel is built at the shown
    // one. The raw `frame` pointer belongs to the same panel as the Animator that uses it.
    controller->Vector2Track([frame](Vector2 p) { frame->SetAnchoredPosition(p); }, folded, kGoalPanelShown);
    auto* slide = panel->AddComponent<Animator>();
    slide->SetController(std::move(controller));
    // A guide page pauses the game; the panel still folds.
    slide->updateMode = AnimatorUpdateMode::UnscaledTime;
    hud->goalCloseUi = slide;
}

void BuildCountdown(GameObject* root, Level::LevelLayoutManage* hud) {
    GameObject* box = Node("timeBarBox", root, {0, -90}, {640, 130}, kTop);
    Card(box, Palette::WithAlpha(Palette::paper, 0.94f), false);
    GameObject* clock = Node("Clock", box, {-250, 0}, {86, 86});
    AddImage(clock, LevelArt::Clock(), ShellUi::Colors::primary);
    hud->ddlText = Label("ddlText", box, "00:00", 54, ShellUi::Colors::ink, {50, 22}, {440, 64},
                         TextAnchor::MiddleCenter, true);
    GameObject* track = Node("BarTrack", box, {50, -32}, {440, 26});
    AddImage(track, nullptr, Palette::sand);
    GameObject* bar = Fill("timerBar", track);
    Image* fill = AddImage(bar, nullptr, ShellUi::Colors::primary);
    // A filled image draws a fraction of itself from its left end, so the bar can shrink by one
    // number while its rectangle keeps the track's size.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    hud->timerBar = bar;
    hud->timeBarBox = box;
    // Shown by the display once it knows the level has a countdown.
    box->SetActive(false);
}

void BuildStick(GameObject* root, Level::LevelLayoutManage* hud) {
    GameObject* area = Node("joystick", root, {330, 320}, {420, 420}, kBottomLeft);
    AddImage(area, LevelArt::JoystickBase(), Color::white(), true);
    GameObject* knob = Node("handle", area, {0, 0}, {180, 180});
    AddImage(knob, LevelArt::JoystickKnob(), Color::white());
    auto* stick = area->AddComponent<Joystick>();
    // The knob is a child of the base, so its position is relative to the base and it is hidden
    // together with it.
    stick->handle = Rt(knob);
    hud->joystick = stick;
    // Levels start with the laser off; the laser shows the stick with the dot.
    area->SetActive(false);
}

void BuildLaserAndCameras(GameObject* root, Level::LevelLayoutManage* hud) {
    GameObject* laser = Node("openDot", root, {-220, 215}, {250, 250}, kBottomRight);
    AddImage(laser, DiscSprite(), Color(1, 1, 1, 0.85f), true);
    laser->AddComponent<CuteButtonUIAnimation>();
    hud->openDot = laser->AddComponent<Button>();
    GameObject* on = Node("openUI", laser, {0, 0}, {224, 224});
    hud->openUI = AddImage(on, LevelArt::LaserOn(), Color::white());
    // The "off" icon is left active to match the laser's start. The caption is its child, so it
    // comes and goes with the icon and needs no switching of its own.
    GameObject* off = Node("closeUI", laser, {0, 0}, {224, 224});
    hud->closeUI = AddImage(off, LevelArt::LaserOff(), Color::white());
    on->SetActive(false); // the laser starts off; the display sets the icons from the dot
    // While the laser is off the button says what it does.
    GameObject* caption = Node("Caption", off, {0, -150}, {260, 64});
    Card(caption, Palette::WithAlpha(Palette::paper, 0.94f), false);
    Label("Text", caption, "打开激光", 40, ShellUi::Colors::ink, {0, 2}, {260, 64}, TextAnchor::MiddleCenter,
          true);

    // The camera buttons sit 220 units apart at a diameter of 170, which leaves a gap of 50. Their
    // lower edge is at 470 - 85 = 385, clear of the laser button, whose top is at 215 + 125 = 340.
    hud->switchBefore = PictureButton("switchBefore", root, LevelArt::CameraPrevious(), {-420, 470}, 170,
                                      kBottomRight, false);
    hud->switchNext =
        PictureButton("switchNext", root, LevelArt::CameraNext(), {-200, 470}, 170, kBottomRight, false);
}

GameObject* BuildControlLayout() {
    GameObject* root = GameObject::Create<RectTransform>("ControlLayout");
    Rt(root)->Stretch();
    auto* hud = root->AddComponent<Level::LevelLayoutManage>();

    // The guide of the bad-cat level points the player to this corner.
    hud->resetLevel = PictureButton("resetLevel", root, LevelArt::Reset(), {120, -120}, 170, kTopLeft, true);
    hud->backBtn = PictureButton("backBtn", root, LevelArt::Back(), {310, -120}, 170, kTopLeft, true);
    BuildCountdown(root, hud);
    BuildGoalPanel(root, hud);
    BuildStick(root, hud);
    BuildLaserAndCameras(root, hud);
    return root;
}
} // namespace

void RegisterControlLayoutTemplate() {
    // Hands over the builder function, not a finished display.
    Prefabs::Register(ControlLayoutTemplate::kPath, BuildControlLayout);
}
