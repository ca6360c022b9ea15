/*
 * Builds the results panel as a tree of UI objects and registers that builder under the template's
 * path. The root gets its ResultsPanel first; the card, stars, lines and buttons are then created
 * and stored in the panel's fields, so the script has its parts without looking them up by name.
 * Texts that depend on the level start empty.
 */
#include "content/level/Vectory.h"
#include "content/art/Palette.h"
#include "content/level/GoalLines.h"
#include "content/level/LevelArt.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelMesManage/ResultsPanel.h"
#include <string>

using namespace ShellUi;

namespace {
// Doubled by kLinesScale this covers 1120 of the card's 1480 units, so widening it beyond 740
// would overrun the card.
constexpr float kLinesWidth = 560.0f; // layout units, shown doubled

// Each slot keeps its unlit picture visible, and the lit star lies over it, inactive until earned.
// Stars are stored from left to right, so the index in panel->star matches the place on the card.
void BuildStars(GameObject* card, Level::ResultsPanel* panel) {
    const float xs[3] = {-210.0f, 0.0f, 210.0f};
    const float ys[3] = {300.0f, 325.0f, 300.0f};
    const float sizes[3] = {160.0f, 200.0f, 160.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = Node("StarSlot" + std::to_string(i), card, {xs[i], ys[i]}, {sizes[i], sizes[i]});
        AddImage(slot, StarSprite(false), Color::white());
        GameObject* star = Fill("Star" + std::to_string(i), slot);
        AddImage(star, StarSprite(true), Color::white());
        star->SetActive(false);
        panel->star.emplace_back(star);
    }
}

void BuildLines(GameObject* card, Level::ResultsPanel* panel) {
    GameObject* lines = Node("Lines", card, {0, 100}, {kLinesWidth, 100}, {0.5f, 0.5f});
    RectTransform* frame = Rt(lines);
    // With the pivot on the top edge, extra lines grow the block downwards and never push it up
    // into the comment text.
    frame->SetPivot({0.5f, 1.0f});
    frame->SetLocalScale({VectoryTemplate::kLinesScale, VectoryTemplate::kLinesScale, 1});
    auto* stack = lines->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 6;
    stack->childControlHeight = true;
    stack->childForceExpandHeight = false;
    // Takes the height from the stacked children, so the 100 given to the node is only a starting
    // value.
    lines->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GoalLines::Heading("GoalTitle", lines, kLinesWidth, LevelArt::Flag(), Colors::ink, "目标");
    panel->goalText = GoalLines::LineBox("goalText", lines, kLinesWidth);
    GameObject* banTitle =
        GoalLines::Heading("BanTitle", lines, kLinesWidth, LevelArt::NoEntry(), Colors::danger, "禁止事项");
    panel->banText = GoalLines::LineBox("banText", lines, kLinesWidth);
    GoalLines::HideWhileEmpty(lines, panel->banText.get(), banTitle);
}

GameObject* BuildVectory() {
    GameObject* root = GameObject::Create<RectTransform>("Vectory");
    Rt(root)->Stretch();
    auto* panel = root->AddComponent<Level::ResultsPanel>();
    // The level stands still behind the panel; nothing under it takes a tap.
    AddImage(Fill("Dim", root), nullptr, Colors::dim, true);

    // Added after the dim, so it is drawn over it.
    GameObject* card = Node("Card", root, {0, -40}, {1480, 980});
    Card(card, Colors::card, true);
    GameObject* ribbon = Node("Ribbon", card, {0, 470}, {1020, 320});
    AddImage(ribbon, LevelArt::Banner(), Color::white());
    panel->levelNameText = Label("levelNameText", ribbon, "", 76, Color::white(), {0, 24}, {720, 120},
                                 TextAnchor::MiddleCenter, true);
    BuildStars(card, panel);
    panel->levelPass =
        Label("levelPass", card, "", 52, Colors::softInk, {0, 170}, {1300, 90}, TextAnchor::MiddleCenter);
    BuildLines(card, panel);

    // Centres 450 apart and widths of 360 leave gaps of 90; the row reaches 630 to either side,
    // inside the card's 740.
    panel->reset = TextButton("reset", card, "重玩", {-450, -360}, {360, 150}, 64, Colors::secondary);
    panel->back = TextButton("back", card, "返回", {0, -360}, {360, 150}, 64, Colors::quiet);
    panel->nextBtn = TextButton("nextBtn", card, "下一关", {450, -360}, {360, 150}, 64, Colors::primary);
    return root;
}
} // namespace

// Must run before anything asks for the panel by its path.
void RegisterVectoryTemplate() {
    Prefabs::Register(VectoryTemplate::kPath, BuildVectory);
}
