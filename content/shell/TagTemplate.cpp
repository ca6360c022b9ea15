/*
 * Registers a builder under a prefab name; each run of it makes a new, parentless tag with a card
 * and a text child.
 */
#include "content/shell/TagTemplate.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterTagTemplate() {
    Prefabs::Register("Prefabs/Tags", [] {
        using namespace ShellUi;
        GameObject* tag = Node("Tags", nullptr, {0, 0}, {230, 76});
        Card(tag, Color::FromBytes(255, 221, 140), false);
        // Gives a layout group the same 230 x 76 as the node, so change the sizes together.
        auto* size = tag->AddComponent<LayoutElement>();
        size->preferredWidth = 230;
        size->preferredHeight = 76;
        // A Null tag keeps this text: an empty label.
        Label("Text", tag, "", 40, Colors::ink, {0, 2}, {230, 76}, TextAnchor::MiddleCenter, true);
        return tag;
    });
}
