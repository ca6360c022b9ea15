#pragma once
// One of the builder's two lift buttons: held down, it lifts ("up") or lowers
// ("down") the flying body at `flySpeed`; the button's object name picks which.
//
//   auto* lift = upButton->gameObject()->AddComponent<UpAndDown>();
//   lift->player = body; lift->btn = upButton;
//
// The body stops at the floor and the ceiling: a step that would pass through
// something solid ends just short of it, so a slow frame never carries the body
// through the floor.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

class Button;
class GameObject;

class UpAndDown : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<GameObject> player;
    float flySpeed = 5.0f;
    Ref<Button> btn;

    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

    void PlayerUp();
    void PlayerDown();
    bool isFlying() const { return _isFlying; }

private:
    void Lift(float speed);
    bool _isFlying = false;
};
