#include "game/PlayerManage/Build/UpAndDown.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include <cmath>

namespace {
// Clearance kept between the body's collider and what it would run into.
constexpr float kSkin = 0.02f;
} // namespace

void UpAndDown::OnPointerDown(PointerEventData&) {
    _isFlying = true;
}

void UpAndDown::OnPointerUp(PointerEventData&) {
    _isFlying = false;
}

// A button hidden while held gets no release; it must not keep lifting.
void UpAndDown::OnDisable() {
    _isFlying = false;
}

void UpAndDown::Update() {
    const Button* button = btn.get();
    if (!button) return;
    if (button->gameObject()->name == "up") PlayerUp();
    if (button->gameObject()->name == "down") PlayerDown();
}

void UpAndDown::PlayerUp() {
    if (_isFlying) Lift(flySpeed);
}

void UpAndDown::PlayerDown() {
    if (_isFlying) Lift(-flySpeed);
}

void UpAndDown::Lift(float speed) {
    GameObject* body = player.get();
    if (!body) return;
    Transform* t = body->transform();
    const Vector3 direction = t->up() * (speed < 0 ? -1.0f : 1.0f);
    float distance = std::fabs(speed) * Time::deltaTime;
    if (const Collider* own = body->GetComponent<Collider>()) {
        // Cast from the body's centre: the step ends where its collider would touch.
        const Bounds bounds = own->bounds();
        const float reach = std::fabs(Vector3::Dot(bounds.extents, direction));
        for (const RaycastHit& hit :
             Physics::RaycastAll(Ray(bounds.center, direction), reach + distance + kSkin, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore)) {
            if (hit.collider->gameObject() == body || hit.collider->transform()->IsChildOf(t)) continue;
            distance = std::fmin(distance, std::fmax(0.0f, hit.distance - reach - kSkin));
        }
    }
    t->Translate(Vector3(0, speed < 0 ? -distance : distance, 0), Space::Self);
}
