/*
 * Builds two parts of a timed level: a hidden countdown text on the canvas and trigger boxes laid
 * on a surface. Showing the text and reacting to the triggers are left to the level.
 */
#include "content/level/TimedStage.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/room/RoomKit.h"
#include "content/shell/ShellUi.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/ui/Text.h"

namespace TimedStage {

// High on the screen: the cat's bubble sits over the cat, in the middle of the follow camera's view.
Text* CountdownLabel(GameObject* canvas) {
    Text* label = ShellUi::Label("countdownText", canvas, "3", 220, ShellUi::Colors::primary, {0, 330},
                                 {700, 300}, TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    label->gameObject()->SetActive(false);
    return label;
}

GameObject* Mark(GameObject* parent, const std::string& name, const Vector3& at, Vector2 size, Color paint,
                 float height) {
    constexpr float kSlab = 0.04f;
    // The test is strict, so the default height of 0.04 stays on "Ignore Raycast".
    GameObject* mark = Place(name, parent, at).Layer(height > kSlab ? "SP2Wall" : "Ignore Raycast").Get();
    auto* box = mark->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->SetSize({size.x, height, size.y});
    box->SetCenter({0, height * 0.5f, 0});
    // The stripe spans 1 to 5 mm above the mark's origin, which keeps it from flickering against
    // the surface below.
    if (paint.a > 0.0f)
        RoomKit::Deco("Stripe", mark, {0, 0.003f, 0}, {size.x, 0.004f, size.y}, MeshPrimitives::UnitCube(),
                      Paint(name + "_stripe", paint, 0.3f));
    return mark;
}

} // namespace TimedStage
