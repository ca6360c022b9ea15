#pragma once
// The goal and ban lists as both level screens show them: headings with an icon,
// and line containers that stack the rules' lines. Laid out in the small units of
// a panel that is shown scaled up (the lines keep font size 25).
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include <string>

class GameObject;

namespace GoalLines {
// A heading row of `width` units: an icon and a word.
GameObject* Heading(const std::string& name, GameObject* panel, float width, SpritePtr icon, Color tint,
                    const std::string& word);
// A container the level script fills with one text line per goal or ban.
GameObject* LineBox(const std::string& name, GameObject* panel, float width);
// Hides `target` while `container` has no lines.
void HideWhileEmpty(GameObject* host, GameObject* container, GameObject* target);
} // namespace GoalLines
