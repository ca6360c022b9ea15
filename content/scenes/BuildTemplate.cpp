// "buildTemplate": where a self-made level is played. The template room the
// builder furnishes, with the cat and the laser; the importer builds the level
// handed over by the list screen into it on the first frame. The player looks the
// room over, then "开始玩" brings up the laser's controls. Two cameras of the room
// itself look in from the front and from a back corner; camera poses placed in
// the level come after them.
#include "content/build/BuildPalette.h"
#include "content/build/TemplateRoom.h"
#include "content/cat/CatTemplate.h"
#include "content/level/ControlLayout.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelStage.h"
#include "content/scenes/Scenes.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Build/BuildToPlay.h"
#include "game/Build/LevelImporter.h"
#include "game/Cat/CatAttention.h"
#include "game/UIAnimation/CuteButtonUIAnimation.h"

using namespace ShellUi;

namespace {
// In front of the room's middle, facing the back wall with the window. A level
// that builds something here moves the cat to the nearest free floor.
constexpr Vector3 kCatSpot{0.0f, 0.0f, -0.9f};

void BuildScreen(GameObject* canvas, BuildToPlay* play) {
    GameObject* back = Node("back", canvas, {120, -120}, {170, 170}, {0, 1});
    AddImage(back, LevelArt::Back(), Color::white(), true);
    back->AddComponent<CuteButtonUIAnimation>();
    back->AddComponent<Button>()->onClick.AddListener([] { SceneManager::LoadScene("BuildSelect"); });

    GameObject* titleCard = Node("TitleCard", canvas, {0, -100}, {900, 130}, {0.5f, 1});
    Card(titleCard, Color(1, 0.98f, 0.95f, 0.92f), false);
    play->levelTitle = Label("levelTitle", titleCard, "", 64, Colors::ink, {0, 2}, {860, 120},
                             TextAnchor::MiddleCenter, true);

    GameObject* notice = Node("noticeBox", canvas, {0, -270}, {1700, 160}, {0.5f, 1});
    Card(notice, Color::FromBytes(255, 236, 228), false);
    play->importNotice = Label("importNotice", notice, "", 46, Colors::danger, {0, 0}, {1620, 140},
                               TextAnchor::MiddleCenter, true);
    play->noticeBox = notice;

    GameObject* start = Node("startPanel", canvas, {0, 200}, {1500, 260}, {0.5f, 0});
    Card(start, Color(1, 0.98f, 0.95f, 0.92f), false);
    Label("Hint", start, "看看房间，准备好了就开始吧！", 48, Colors::softInk, {-250, 0}, {900, 200},
          TextAnchor::MiddleCenter);
    TextButton("ToPlay", start, "开始玩", {470, 0}, {440, 170}, 72)
        ->onClick.AddListener(play, &BuildToPlay::ToPlay);
    play->startPanel = start;
    play->canvas = canvas->transform();
    play->controls = Prefabs::Load(ControlLayoutTemplate::kPath);
}

void BuildPlayScene(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    TemplateRoom::Build();

    GameObject* dot = LevelStage::MakeLaserDot({0.0f, 0.0f, 0.6f}, false);
    LevelStage::MakeLaser(
        dot, {{{0.0f, 2.2f, -2.75f}, {38.0f, 0.0f, 0}}, {{2.6f, 2.3f, 2.6f}, {38.0f, -135.0f, 0}}}, 60.0f,
        Color::FromBytes(58, 48, 42));
    LevelStage::MakeSceneServices();

    GameObject* cat = PlaceCat(kCatSpot, 0.0f, canvas->GetComponent<Canvas>());
    LevelStage::WatchDot(cat, dot);

    auto* importer = GameObject::Create("LevelImporter")->AddComponent<LevelImporter>();
    importer->cat = cat->GetComponentInChildren<Cat::CatAttention>();
    importer->objectTemplates = BuildPalette::Templates();

    auto* play = GameObject::Create("BuildToPlay")->AddComponent<BuildToPlay>();
    play->levelImporter = importer;
    play->cat = cat->transform();
    BuildScreen(canvas, play);
}
} // namespace

void RegisterBuildTemplateScene() {
    SceneManager::RegisterScene("buildTemplate", BuildPlayScene);
}
