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
    // Left of the display's goal panel (top right) and below its reset and back
    // buttons (top left), so the card covers neither.
    GameObject* card = Node("guideUI", canvas, kGuideCardCentre, kGuideCardSize);
    Card(card, Colors::card, true);
    GameObject* panel = card;
    Label("Title", card, title, 72, Colors::ink, {0, 255}, {1100, 100}, TextAnchor::MiddleCenter, true);
    GameObject* picture = Node("image", card, {-330, 10}, {480, 288});
    guide->image = AddImage(picture, first.picture, Color::white());
    guide->spriteA = first.picture;
    guide->text =
        Label("text", card, first.text, 46, Colors::softInk, {250, 10}, {640, 380}, TextAnchor::MiddleLeft);
    guide->text->lineSpacing = 1.25f;

    Button* close = TextButton("backBtn", card, "知道了", {0, -250}, {400, 130}, 60);
    Ref<GameObject> shown = panel;
    close->onClick.AddListener([shown] {
        if (GameObject* p = shown.get()) p->SetActive(false);
    });
    guide->backBtn = close;

    if (second) {
        guide->spriteB = second->picture;
        guide->left = IconButton("left", card, ArrowSprite(), {-500, -250}, 120, Colors::secondary);
        Button* next = IconButton("right", card, ArrowSprite(), {500, -250}, 120, Colors::secondary);
        next->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, 180});
        guide->right = next;
    }
    guide->guideUI = panel;
    panel->SetActive(false);
    return guide;
}
