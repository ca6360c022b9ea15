/*
 * Both queries let a key edge from Input through only while the selected UI object, if there is
 * one, carries no InputField.
 */
#include "game/UIManage/DeveloperKeys.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace DeveloperKeys {
namespace {
bool Typing() {
    GameObject* selected = EventSystem::Get().currentSelectedGameObject();
    return selected && selected->GetComponent<InputField>();
}
} // namespace

bool Pressed(KeyCode key) {
    return Input::GetKeyDown(key) && !Typing();
}

bool Released(KeyCode key) {
    return Input::GetKeyUp(key) && !Typing();
}
} // namespace DeveloperKeys
