#include "content/level/GuidePanel.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/BeginnerManage/BeginnerGuide.h"

using namespace ShellUi;

Level::BeginnerGuide* BuildBeginnerGuide(const std::string& title, const GuidePage& first,
                                         const std::optional<GuidePage>& second) {
    GameObject* canvas = MakeCanvas("GuideCanvas", 30);
    auto* guide = canvas->AddComponent<Level::BeginnerGuide>();

    // Only the card: taps beside it still reach the level, which the first guide does not pause.
    GameObject* card = Node("guideUI", canvas, {0, 40}, {1640, 760});
    Card(card, Colors::card, true);
    GameObject* panel = card;
    Label("Title", card, title, 76, Colors::ink, {0, 300}, {1400, 110}, TextAnchor::MiddleCenter, true);
    GameObject* picture = Node("image", card, {-420, 20}, {660, 396});
    guide->image = AddImage(picture, first.picture, Color::white());
    guide->spriteA = first.picture;
    guide->text =
        Label("text", card, first.text, 54, Colors::softInk, {360, 20}, {800, 420}, TextAnchor::MiddleLeft);
    guide->text->lineSpacing = 1.3f;

    Button* close = TextButton("backBtn", card, "知道了", {0, -290}, {440, 150}, 64);
    Ref<GameObject> shown = panel;
    close->onClick.AddListener([shown] {
        if (GameObject* p = shown.get()) p->SetActive(false);
    });
    guide->backBtn = close;

    if (second) {
        guide->spriteB = second->picture;
        guide->left = IconButton("left", card, ArrowSprite(), {-620, -290}, 130, Colors::secondary);
        Button* next = IconButton("right", card, ArrowSprite(), {620, -290}, 130, Colors::secondary);
        next->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, 180});
        guide->right = next;
    }
    guide->guideUI = panel;
    panel->SetActive(false);
    return guide;
}
