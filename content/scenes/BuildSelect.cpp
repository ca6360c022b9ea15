// "BuildSelect": the player's self-made levels. On the left the list of stored
// levels (or a kind word while there is none) and the button that deletes them
// all; on the right the paste box for a level a friend shared, and the way to the
// builder. A tap on a level opens its details: the shared text, play and delete.
#include "content/scenes/Scenes.h"
#include "content/shell/ShellScene.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Build/InputLevel.h"
#include "game/GameManage/GameManage.h"
#include "game/PlayerManage/Build/BuildLevelManage.h"

using namespace ShellUi;

namespace {
// The builder's scene; the button says so kindly while it is not there yet.
constexpr const char* kBuilderScene = "Build";
constexpr Vector2 kItemSize{1120, 132};

// One list item: a tile with the level's name. The name is the item's first
// label, which the list fills in.
GameObject* BuildListItem() {
    GameObject* item = Node("item", nullptr, {0, 0}, kItemSize);
    Card(item, Color::FromBytes(255, 236, 214), true);
    item->AddComponent<Button>();
    Label("levelName", item, "未命名关卡", 56, Colors::ink, {60, 2}, {kItemSize.x - 220, kItemSize.y},
          TextAnchor::MiddleLeft, true);
    GameObject* face = Node("Cat", item, {-kItemSize.x / 2 + 80, 0}, {96, 96});
    AddImage(face, CatSprite(0), Color::white());
    GameObject* arrow = Node("Open", item, {kItemSize.x / 2 - 70, 0}, {64, 64});
    AddImage(arrow, ArrowSprite(), Colors::softInk);
    Rt(arrow)->SetLocalEulerAngles({0, 0, 180});
    return item;
}

// The scrolling list on the left, with its hint for an empty list.
void BuildList(GameObject* panel, BuildLevelManage* manage) {
    GameObject* card = Node("ListCard", panel, {-560, -90}, {1260, 900});
    Card(card, Colors::card, false);
    GameObject* view = Node("viewport", card, {0, 50}, {1200, 740});
    view->AddComponent<RectMask2D>();
    AddImage(view, nullptr, Color(1, 1, 1, 0), true); // drags between the items scroll too
    GameObject* content = Node("content", view, {0, 0}, {1200, 740}, {0.5f, 1});
    Rt(content)->SetPivot({0.5f, 1});
    auto* stack = content->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 22;
    stack->padding = {40, 40, 20, 20};
    stack->childControlWidth = false;
    stack->childControlHeight = false;
    stack->childForceExpandWidth = false;
    stack->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Rt(content);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    manage->parent = content->transform();
    manage->itemTemplate = Prefab{"item", BuildListItem};

    GameObject* hint = Node("emptyHint", card, {0, 60}, {1100, 600});
    GameObject* cat = Node("Cat", hint, {0, 150}, {240, 240});
    AddImage(cat, CatSprite(0), Color::white());
    Label("Text", hint,
          "这里还空空的，喵～\n把朋友分享的关卡文字粘贴到右边，\n或者点「新建关卡」自己搭一个吧！", 50,
          Colors::softInk, {0, -120}, {1100, 260}, TextAnchor::MiddleCenter);
    manage->emptyHint = hint;

    Button* all = TextButton("Deleted", card, "全部删除", {0, -385}, {420, 110}, 48, Colors::danger);
    all->onClick.AddListener(manage, &BuildLevelManage::Deleted);
}

// The paste box and the way to the builder, on the right.
void BuildPasteBox(GameObject* panel, GameObject* paster) {
    GameObject* card = Node("PasteCard", panel, {720, 60}, {1000, 600});
    Card(card, Colors::card, false);
    Label("PasteTitle", card, "玩朋友分享的关卡", 60, Colors::ink, {0, 230}, {900, 90},
          TextAnchor::MiddleCenter, true);

    GameObject* box = Node("inputText", card, {0, 30}, {900, 260});
    Card(box, Color::white(), true);
    Text* shown = Label("Text", box, "", 36, Colors::ink, {0, 0}, {860, 230}, TextAnchor::UpperLeft);
    shown->raycastTarget = false;
    Text* placeholder = Label("Placeholder", box, "点「粘贴」放入复制好的关卡文字", 40, Colors::quiet, {0, 0},
                              {860, 230}, TextAnchor::MiddleCenter);
    placeholder->raycastTarget = false;
    auto* field = box->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = placeholder;

    auto* input = paster->AddComponent<InputLevel>();
    input->inputText = field;
    input->pasteButton =
        TextButton("pasteButton", card, "粘贴", {-230, -200}, {380, 130}, 56, Colors::secondary);
    TextButton("LoadScence", card, "添加到列表", {210, -200}, {440, 130}, 56)
        ->onClick.AddListener(input, &InputLevel::LoadScence);

    Button* builder =
        TextButton("newBuild", panel, "新建关卡", {720, -350}, {560, 150}, 64, Colors::secondary);
    Text* notice = Label("builderNotice", panel, "关卡搭建器还在施工中，很快就能自己搭关卡啦！", 44,
                         Colors::softInk, {720, -480}, {1000, 80}, TextAnchor::MiddleCenter);
    notice->gameObject()->SetActive(false);
    Ref<GameObject> noticeShown(notice->gameObject());
    builder->onClick.AddListener([noticeShown] {
        if (SceneManager::IsRegistered(kBuilderScene)) {
            SceneManager::LoadScene(kBuilderScene);
            return;
        }
        Log::Info(Str("The builder scene '", kBuilderScene, "' is not there yet."));
        if (noticeShown) noticeShown->SetActive(true);
    });
}

// The details of one level over the list: its text, play and delete.
void BuildDetails(GameObject* canvas, BuildLevelManage* manage) {
    GameObject* panel = Fill("encodeUI", canvas);
    AddImage(panel, nullptr, Colors::dim, true);
    GameObject* card = Node("Card", panel, {0, 0}, {1900, 960});
    Card(card, Colors::card);
    // The first label of the panel is the one that shows the level's text.
    GameObject* frame = Node("EncodeFrame", card, {0, 20}, {1700, 480});
    Card(frame, Color::white(), false);
    Text* encode = Label("encode", frame, "", 34, Colors::ink, {0, 0}, {1640, 440}, TextAnchor::UpperLeft);
    encode->raycastTarget = false;
    manage->shownName =
        Label("shownName", card, "", 80, Colors::ink, {0, 360}, {1500, 120}, TextAnchor::MiddleCenter, true);
    manage->play = TextButton("play", card, "开始玩", {-300, -340}, {520, 160}, 72);
    TextButton("DeletedOnec", card, "删除这个关卡", {320, -340}, {520, 160}, 56, Colors::danger)
        ->onClick.AddListener(manage, &BuildLevelManage::DeletedOnec);
    Ref<GameObject> shown(panel);
    IconButton("closeDetails", card, CrossSprite(), {880, 410}, 140, Colors::quiet)
        ->onClick.AddListener([shown] {
            if (shown) shown->SetActive(false);
        });
    manage->encodeUI = panel;
    panel->SetActive(false);
}

void BuildBuildSelect(Scene&) {
    GameObject* canvas = MakeCanvas("UICanvas", 0);
    BuildMenuBackground(canvas);

    GameObject* panel = Fill("menuPanel", canvas);
    Button* back = IconButton("back", panel, ArrowSprite(), {150, -130}, 170, Colors::secondary, {0, 1});
    Label("Title", panel, "自制关卡", 100, Colors::ink, {0, -130}, {1200, 150}, TextAnchor::MiddleCenter,
          true);
    Rt(panel->transform()->Find("Title")->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});

    GameObject* controller = GameObject::Create("BuildLevelManage");
    auto* manage = controller->AddComponent<BuildLevelManage>();
    BuildList(panel, manage);
    BuildPasteBox(panel, controller);
    BuildDetails(canvas, manage);
    BuildMenuSurvivors();

    auto* flow = GameObject::Create("GameManage")->AddComponent<GameManage>();
    flow->menuPanel = Rt(panel);
    Ref<GameManage> switcher(flow);
    back->onClick.AddListener([switcher] {
        if (switcher) switcher->SwitchScene("Start");
    });
}
} // namespace

void RegisterBuildSelectScene() {
    SceneManager::RegisterScene("BuildSelect", BuildBuildSelect);
}
