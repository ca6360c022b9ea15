/*
 * Creates the level builder's controls in code under one canvas and hands pointers to them to the
 * components that use them. Build runs the helpers in turn; they make nodes, style them and store
 * the finished controls in fields of the manager, the output object or the fly body. Little
 * behaviour is attached here: the export button gets the one click listener, and the palette panel
 * gets its folding animation. Positions are offsets from an anchor, so neighbouring controls
 * depend on each other's numbers.
 */
#include "content/build/BuilderControls.h"
#include "content/build/BuildPalette.h"
#include "content/shell/ShellUi.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Build/DragAndDropManager.h"
#include "game/Build/Draggable.h"
#include "game/Build/OutputLevel.h"
#include "game/Build/PanelHandler.h"
#include "game/PlayerManage/Build/FirstPersonController.h"
#include "game/PlayerManage/Build/UpAndDown.h"
#include <memory>

namespace BuilderControls {
namespace {
using namespace ShellUi;

constexpr float kIconSize = 130.0f;
// The palette row: 14 icons of 130 with gaps of 10 are 1950 wide, seen through a
// window of 1560, so the row travels 390 between its ends. The row's holder sits
// 325 right of the window's centre, which puts the scroll window of the row's
// local x (-600 .. -50) around that travel: the row starts with its left end in
// view at -130 and two clicks of "right" bring its right end in.
constexpr float kPaletteWindow = 1560.0f;
constexpr float kRowHolderX = 325.0f;
// With the row centred on its content node, its centre starts at 325 - 130 = 195 from the window's
// centre and its left end at 195 - 975 = -780, exactly the window's left edge (1560 / 2). A
// different icon count or size means working this out again.
constexpr float kRowStartX = -130.0f;
constexpr float kPanelHeight = 220.0f;

// The factory makes an icon without a parent or a picture; the pictures reach the manager
// separately, as its `images`.
Prefab IconTemplate() {
    return Prefab{"icon", [] {
                      GameObject* icon = Node("icon", nullptr, {0, 0}, {kIconSize, kIconSize});
                      AddImage(icon, nullptr, Color::white(), true);
                      icon->AddComponent<Draggable>();
                      return icon;
                  }};
}

// The handler gets its manager only after AddComponent returns, so it can't rely on that pointer
// while it is being added.
GameObject* Panel(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor,
                  DragAndDropManager* manager) {
    GameObject* panel = Node(name, parent, position, size, anchor);
    Card(panel, Color(1.0f, 0.98f, 0.95f, 0.88f), true);
    panel->AddComponent<PanelHandler>()->manager = manager;
    return panel;
}

// The slider runs from 0 to 1, so its reader has to scale the value to metres, degrees or size.
// The caption spans x -255 to -145 and the slider -120 to 220, inside a panel reaching 270 either
// side.
Slider* LabelledSlider(const std::string& name, const std::string& caption, GameObject* panel, float y) {
    Label(name + "Label", panel, caption, 34, Colors::ink, {-200, y}, {110, 60}, TextAnchor::MiddleLeft,
          true);
    return MakeSlider(name, panel, {50, y}, {340, 26}, 0, 1, Colors::primary);
}

Dropdown* MakeDropdown(GameObject* panel, float y) {
    GameObject* go = Node("dropdown", panel, {30, y}, {380, 70});
    Card(go, Colors::tile, true);
    auto* dropdown = go->AddComponent<Dropdown>();
    dropdown->captionText = Label("Label", go, "", 32, Colors::ink, {0, 0}, {360, 70});
    dropdown->itemHeight = 70;
    dropdown->itemFontSize = 32;
    // The order matters: a choice is known by its position, 0 to 2, so new entries belong at the
    // end unless the code reading the value changes too.
    dropdown->AddOptions({"无物理", "物理", "高台"});
    Label("dropdownLabel", panel, "物理", 34, Colors::ink, {-200, y}, {110, 60}, TextAnchor::MiddleLeft,
          true);
    return dropdown;
}

Toggle* MakeToggle(GameObject* panel, float y) {
    GameObject* go = Node("toggle", panel, {-170, y}, {70, 70});
    Card(go, Colors::tile, true);
    GameObject* mark = Node("Checkmark", go, {0, 0}, {46, 46});
    Image* check = AddImage(mark, DiscSprite(), Colors::secondary);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->graphic = check;
    // Set once the graphic is known, and without notifying, so that building the screen doesn't
    // count as the player switching it.
    toggle->SetIsOnWithoutNotify(false);
    Label("toggleLabel", panel, "猫咪感兴趣", 34, Colors::ink, {60, y}, {340, 60}, TextAnchor::MiddleLeft,
          true);
    return toggle;
}

InputField* MakeNameField(GameObject* parent, Vector2 position) {
    GameObject* go = Node("levelName", parent, position, {520, 84}, {0.5f, 1});
    Card(go, Colors::card, true);
    auto* field = go->AddComponent<InputField>();
    field->textComponent = Label("Text", go, "", 36, Colors::ink, {0, 0}, {480, 84}, TextAnchor::MiddleLeft);
    // Uses the same rectangle and alignment as the typed text, so the hint stands exactly where
    // the first letter will appear.
    field->placeholder =
        Label("Placeholder", go, "关卡名字", 36, Colors::quiet, {0, 0}, {480, 84}, TextAnchor::MiddleLeft);
    field->characterLimit = 20;
    return field;
}

// Anchored at the bottom left, the panel spans x 560 to 2400. Its left edge stays 40 clear of the
// fly stick, which ends at 520, so moving either means checking the other.
void BuildPalettePanel(GameObject* canvas, DragAndDropManager* manager) {
    // Named "Panel": dragging on the palette's own background still turns the view.
    GameObject* panel =
        Panel("Panel", canvas, {1480, kPanelHeight * 0.5f + 10}, {1840, kPanelHeight}, {0, 0}, manager);
    // The window clips, the holder gives a fixed offset and only the content node is meant to
    // travel. The arrow buttons hang on the panel instead, outside the mask: they begin at 795
    // from the centre, the window ends at 780.
    GameObject* window = Node("window", panel, {0, 0}, {kPaletteWindow, kPanelHeight});
    window->AddComponent<RectMask2D>();
    GameObject* holder = Node("row", window, {kRowHolderX, 0}, {10, 10});
    GameObject* content = Node("content", holder, {kRowStartX, 0}, {10, 10});

    const SpritePtr arrow = ArrowSprite();
    // The arrow picture points left.
    Button* leftButton = IconButton("left", panel, arrow, {-850, 0}, 110, Colors::secondary);
    Button* rightButton = IconButton("right", panel, arrow, {850, 0}, 110, Colors::secondary);
    rightButton->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, 180});
    Button* close =
        IconButton("closeButton", panel, arrow, {0, kPanelHeight * 0.5f + 20}, 90, Colors::primary);
    // Points down while the panel is open (the button turns by -90), up once folded (+90).
    close->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, 180});
    // The two turns add up: the left-pointing picture turned by 180 points right, and -90 more
    // makes it point down. Folding can then turn the button alone and leave the icon's own angle
    // untouched.
    close->transform()->SetLocalEulerAngles({0, 0, -90});

    auto* animator = panel->AddComponent<Animator>();
    auto folding = std::make_unique<PropertyController>("isopen", 0.35f, true);
    // The track's setter may outlive the panel, so it holds a Ref and does nothing once the
    // transform is gone.
    Ref<RectTransform> panelRect = Rt(panel);
    // Shown, the panel's centre is at y 120; folded, at 120 - 230 = -110, which puts its top edge
    // at 0, just off the screen. The close button sits 130 above the centre, so it still covers y
    // -25 to 65 and can reopen the panel.
    const Vector2 shown = Rt(panel)->anchoredPosition();
    folding->Vector2Track(
        [panelRect](Vector2 p) {
            if (RectTransform* rt = panelRect.get()) rt->SetAnchoredPosition(p);
        },
        shown - Vector2(0, kPanelHeight + 10), shown);
    // Ownership passes to the animator and `folding` is empty afterwards, so tracks must be added
    // before this.
    animator->SetController(std::move(folding));

    // Both fields get the same node, so icons placed under one move along with the other.
    manager->imageContainer = content->transform();
    manager->content = content->transform();
    manager->imageTemplate = IconTemplate();
    manager->objectList = BuildPalette::Templates();
    manager->images = BuildPalette::Icons(160);
    manager->left = leftButton;
    manager->right = rightButton;
    manager->closeButton = close;
    manager->animator = animator;
}

// Hung from the top right corner. The slider rows step down by 90 from 290 to -70; the controls
// under them are taller or stand apart, so they use wider steps.
void BuildEditPanel(GameObject* canvas, DragAndDropManager* manager) {
    GameObject* panel = Panel("editPanel", canvas, {-300, -500}, {540, 880}, {1, 1}, manager);
    Label("title", panel, "调整物体", 40, Colors::ink, {0, 380}, {480, 70}, TextAnchor::MiddleCenter, true);
    manager->xSlider = LabelledSlider("xSlider", "X", panel, 290);
    manager->ySlider = LabelledSlider("ySlider", "Y", panel, 200);
    manager->zSlider = LabelledSlider("zSlider", "Z", panel, 110);
    manager->rotateSlider = LabelledSlider("rotateSlider", "旋转", panel, 20);
    manager->scaleSlider = LabelledSlider("scaleSlider", "大小", panel, -70);
    manager->dropdown = MakeDropdown(panel, -170);
    manager->toggle = MakeToggle(panel, -265);
    manager->deleteAll = TextButton("deleteAll", panel, "全部删除", {0, -370}, {300, 90}, 38, Colors::danger);
}

// Anchored at the top centre, the row leaves gaps of 30: the field ends at -300, export spans -270
// to -50 and copy starts at -20. The output box begins 21 below them.
void BuildExportStrip(GameObject* canvas, DragAndDropManager* manager, OutputLevel* output) {
    InputField* name = MakeNameField(canvas, {-560, -72});
    Button* exportButton =
        TextButton("ReturnText", canvas, "导出", {-160, -72}, {220, 84}, 38, Colors::secondary, {0.5f, 1});
    exportButton->onClick.AddListener(output, &OutputLevel::ReturnText);
    Button* copy =
        TextButton("copyButton", canvas, "复制", {90, -72}, {220, 84}, 38, Colors::primary, {0.5f, 1});
    GameObject* box = Node("outputBox", canvas, {-240, -210}, {1200, 150}, {0.5f, 1});
    Card(box, Color(1.0f, 0.98f, 0.95f, 0.88f), true);
    Text* text = Label("outputText", box, "", 22, Colors::ink, {0, 0}, {1160, 130}, TextAnchor::UpperLeft);
    // Exported text can be long; wrapping breaks it at the label's width of 1160 instead of
    // letting it run out of the box.
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    output->outputText = text;
    output->levelName = name;
    output->copyButton = copy;
    output->dragAndDropManager = manager;
}

void BuildFlyControls(GameObject* canvas, FirstPersonController* body) {
    GameObject* stickArea = Node("joystick", canvas, {320, 330}, {400, 400}, {0, 0});
    AddImage(stickArea, StickBaseSprite(), Color::white(), true);
    GameObject* knob = Node("handle", stickArea, {0, 0}, {170, 170});
    AddImage(knob, StickKnobSprite(), Color::white());
    auto* stick = stickArea->AddComponent<Joystick>();
    stick->handle = Rt(knob);
    body->joystick = stick;

    const SpritePtr arrow = ArrowSprite();
    for (const char* name : {"up", "down"}) {
        // Compared as a std::string, since == on two char pointers would compare addresses, not
        // letters.
        const bool up = std::string(name) == "up";
        Button* button =
            IconButton(name, canvas, arrow, {up ? 200.0f : 440.0f, 700}, 150, Colors::secondary, {0, 0});
        // The picture points left, so -90 turns it up and 90 turns it down.
        button->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, up ? -90.0f : 90.0f});
        auto* lift = button->gameObject()->AddComponent<UpAndDown>();
        lift->player = body->gameObject();
        lift->btn = button;
    }
}

void BuildDeleteButton(GameObject* canvas, DragAndDropManager* manager) {
    Button* button = IconButton("deleteButton", canvas, CrossSprite(), {0, 0}, 110, Colors::danger);
    // Starts hidden, and its position here is only a placeholder; the manager's pointer is the way
    // to bring it back.
    button->gameObject()->SetActive(false);
    manager->deleteButton = button;
}
} // namespace

// All four pointers are used unchecked and must be valid, and `canvas` should carry a Canvas
// component for the manager. A second call would add a second set of controls and redirect the
// fields to it.
void Build(GameObject* canvas, DragAndDropManager* manager, OutputLevel* output,
           FirstPersonController* body) {
    manager->canvas = canvas->GetComponent<Canvas>();
    BuildPalettePanel(canvas, manager);
    BuildEditPanel(canvas, manager);
    BuildExportStrip(canvas, manager, output);
    BuildFlyControls(canvas, body);
    BuildDeleteButton(canvas, manager);
}
} // namespace BuilderControls
