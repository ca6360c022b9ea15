// "CatLab": a bare room for trying out the cat's animation on a desktop. The
// cat's brain is switched off and `inputSimulate` drives its body from the keys:
// 0, 1, 2, 4 pick the speed class toward the target marker (a click on the floor
// moves it), Space jumps, W waits, P plays (Q/E the play animation), S sits,
// L lies down, A turns head tracking on the ball on and off.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/LevelStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "content/shell/ShellUi.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/inputSimulate.h"
#include <string>

namespace {

// The lab's keys, and a line on the screen that shows what the driver is doing.
class CatLabKeys : public Behaviour {
public:
    Ref<inputSimulate> driver;
    Ref<Text> status;

    void Update() override {
        inputSimulate* d = driver.get();
        if (!d) return;
        const std::pair<KeyCode, float> speeds[] = {{KeyCode::Alpha0, 0.0f},
                                                    {KeyCode::Alpha1, 1.0f},
                                                    {KeyCode::Alpha2, 2.0f},
                                                    {KeyCode::Alpha4, 4.0f}};
        for (const auto& [key, speed] : speeds)
            if (Input::GetKeyDown(key)) d->speed = speed;
        if (Input::GetKeyDown(KeyCode::W)) d->isWaitting = !d->isWaitting;
        if (Input::GetKeyDown(KeyCode::P)) d->isPlaying = !d->isPlaying;
        if (Input::GetKeyDown(KeyCode::Q)) d->a = d->a > 0 ? d->a - 1 : 0;
        if (Input::GetKeyDown(KeyCode::E)) ++d->a;
        if (Input::GetKeyDown(KeyCode::S)) d->isSit = !d->isSit;
        if (Input::GetKeyDown(KeyCode::L)) d->isLying = !d->isLying;
        if (Input::GetKeyDown(KeyCode::A)) d->_isAttention = !d->_isAttention;
        MoveTarget(d);
        if (Text* line = status.get())
            line->text = Str("速度 ", d->speed, "  等待 ", d->isWaitting ? "开" : "关", "  玩耍 ",
                             d->isPlaying ? "开" : "关", " (", d->a, ")  坐 ", d->isSit ? "开" : "关",
                             "  趴 ", d->isLying ? "开" : "关", "  注视 ", d->_isAttention ? "开" : "关");
    }

private:
    static void MoveTarget(inputSimulate* d) {
        GameObject* marker = d->target.get();
        const Camera* camera = Camera::main();
        if (!marker || !camera || !Input::GetMouseButtonDown(0)) return;
        const Vector2 p = Input::mousePosition();
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit))
            marker->transform()->SetPosition(hit.point);
    }
};

void BuildCatLab(Scene&) {
    using namespace RoomKit;
    Room room = BuildRoom({.size = {6.0f, 6.0f}, .hasAccent = true, .accent = Side::Back});
    Window(room, Side::Left, 0.5f);
    Sunlight({48, 120, 0});

    auto* camera =
        Place("Main Camera", nullptr, {0, 2.2f, -2.8f}).Tag("MainCamera").Euler({32, 0, 0}).Add<Camera>();
    camera->fieldOfView = 55.0f;

    GameObject* canvas = LevelStage::MakeCanvas();
    GameObject* cat = PlaceCat({0, 0, 0.5f}, 180.0f, canvas->GetComponent<Canvas>());
    // The lab drives the body by hand: the brain stays out of it.
    if (auto* brain = cat->GetComponent<Cat::CatController>()) brain->SetEnabled(false);

    GameObject* marker = Place("target", nullptr, {0, 0, -1.2f}).Get();
    ShowMesh(Place("mark", marker, {0, 0.005f, 0}).Scale({0.2f, 0.01f, 0.2f}).Get(),
             MeshPrimitives::UnitCylinder(), Paint("target_mark", Color::FromBytes(240, 138, 75)));
    GameObject* ball = Place("attentionObject", nullptr, {0.8f, 0.6f, -0.6f}).Get();
    ShowMesh(Place("ball", ball).Scale({0.12f, 0.12f, 0.12f}).Get(), MeshPrimitives::UnitSphere(),
             Paint("lab_ball", Color::FromBytes(226, 120, 150)));

    auto* driver = Place("inputSimulate").Add<inputSimulate>();
    driver->catAnimation = cat->GetComponent<Cat::CatAnimation>();
    driver->target = marker;
    driver->attentionObject = ball;

    auto* keys = driver->gameObject()->AddComponent<CatLabKeys>();
    keys->driver = driver;
    keys->status = ShellUi::Label("status", canvas, "", 40, ShellUi::Colors::ink, {0, 540}, {2400, 80});
    ShellUi::Label(
        "help", canvas,
        "0 1 2 4 速度 · 空格 跳 · W 等待 · P 玩耍 (Q/E) · S 坐 · L 趴 · A 注视 · 点击地面 移动目标", 34,
        ShellUi::Colors::softInk, {0, 470}, {2400, 70});
    LevelStage::MakeSceneServices();
}
} // namespace

void RegisterCatLabScene() {
    SceneManager::RegisterScene("CatLab", BuildCatLab);
}
