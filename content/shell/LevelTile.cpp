/*
 * Builds one tile as a tree of UI objects and hands the parts that change to its LevelButton. The
 * tile comes back without a picture or name, with stars, lock and price switched off, so its final
 * look depends on what is later done through those fields. Siblings are made from back to front,
 * and that order decides what covers what.
 */
#include "content/shell/LevelTile.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelButton.h"

using namespace ShellUi;

Level::LevelButton* BuildLevelTile(GameObject* grid, int index) {
    GameObject* tile = Node("Level" + std::to_string(index), grid, {0, 0}, {440, 400});
    Card(tile, Colors::tile);
    auto* button = tile->AddComponent<Button>();
    auto* entry = tile->AddComponent<Level::LevelButton>();
    entry->_btn = button;
    entry->levelNum = index;
    button->onClick.AddListener(entry, &Level::LevelButton::Choselevel);

    GameObject* frame = Node("Frame", tile, {0, 62}, {404, 232});
    Card(frame, Color::white(), false);
    GameObject* picture = Node("img", frame, {0, 0}, {388, 216});
    entry->img = AddImage(picture, nullptr, Color::white());

    entry->levelName =
        Label("levelName", tile, "", 46, Colors::ink, {0, -96}, {420, 64}, TextAnchor::MiddleCenter, true);
    for (int i = 0; i < 3; ++i) {
        // Centres at -84, 0 and 84; with slots 74 wide this leaves 10 between neighbours.
        const Vector2 at{-84.0f + 84.0f * static_cast<float>(i), -156.0f};
        GameObject* slot = Node("StarSlot" + std::to_string(i), tile, at, {74, 74});
        AddImage(slot, StarSprite(false), Color::white());
        // The filled star is a child of the empty one and has the same size, so switching it on
        // covers the outline and switching it off reveals it.
        GameObject* star = Node("Star" + std::to_string(i), slot, {0, 0}, {74, 74});
        AddImage(star, StarSprite(true), Color::white());
        star->SetActive(false);
        entry->star.emplace_back(star);
    }

    // Made after picture, name and stars so that its wash lies over them; at 0.72 opacity they
    // still show through. The price mark follows later and stays clear of the wash.
    GameObject* lock = Fill("lockMark", tile);
    Card(lock, Color(1.0f, 0.98f, 0.95f, 0.72f), false);
    GameObject* lockIcon = Node("Lock", lock, {0, 62}, {150, 150});
    AddImage(lockIcon, LockSprite(), Color::white());
    lock->SetActive(false);
    entry->lockMark = lock;

    GameObject* price = Node("purchaseMark", tile, {-70, -62}, {170, 84}, {1, 1});
    Card(price, Color::FromBytes(255, 236, 170), false);
    GameObject* coin = Node("Coin", price, {-46, 0}, {70, 70});
    AddImage(coin, StarSprite(true), Color::white());
    entry->priceText =
        Label("priceText", price, "0", 44, Colors::ink, {28, 2}, {90, 80}, TextAnchor::MiddleCenter, true);
    price->SetActive(false);
    entry->purchaseMark = price;
    return entry;
}
