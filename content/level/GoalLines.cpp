/*
 * Builds the pieces of a goal or ban list: a heading row, a box that stacks lines, and a gate that
 * hides an object while a box is empty. The pieces report their heights through layout components,
 * so the panel they go into should have a layout group that controls its children's height.
 */
#include "content/level/GoalLines.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UIManage/ChildrenGate.h"

using namespace ShellUi;

namespace GoalLines {

namespace {
constexpr float kHeadingHeight = 34.0f;
}

GameObject* Heading(const std::string& name, GameObject* panel, float width, SpritePtr icon, Color tint,
                    const std::string& word) {
    GameObject* row = Node(name, panel, {0, 0}, {width, kHeadingHeight});
    // The row itself has no text or picture to give it a height, so a controlling group would
    // squash it without this.
    row->AddComponent<LayoutElement>()->preferredHeight = kHeadingHeight;
    GameObject* mark = Node("Icon", row, {15, 0}, {30, 30}, {0, 0.5f});
    AddImage(mark, std::move(icon), tint);
    Text* label =
        Label("Text", row, word, 26, tint, {0, 0}, {width, kHeadingHeight}, TextAnchor::MiddleLeft, true);
    RectTransform* frame = Rt(label->gameObject());
    frame->Stretch();
    // The icon covers 0 to 30, so the word starts 10 units after it. The inset follows Stretch,
    // which fits the label to the whole row.
    frame->SetOffsetMin({40, 0});
    return row;
}

GameObject* LineBox(const std::string& name, GameObject* panel, float width) {
    GameObject* box = Node(name, panel, {0, 0}, {width, 0});
    // The box starts at height 0 and gets its height from its lines: three lines of height H need
    // 3H + 8.
    auto* lines = box->AddComponent<VerticalLayoutGroup>();
    lines->spacing = 4;
    lines->padding = {34, 0, 0, 0}; // room for the reached and triggered marks left of the lines
    lines->childControlHeight = true;
    lines->childForceExpandHeight = false;
    return box;
}

void HideWhileEmpty(GameObject* host, GameObject* container, GameObject* target) {
    // `host` should be an object that stays active, not `target`, or hiding the target would
    // switch off the gate's own object too.
    auto* gate = host->AddComponent<ChildrenGate>();
    gate->container = container->transform();
    gate->target = target;
}

} // namespace GoalLines
