/*
 * Draws one tile from a Level record and, on a click, hands that same shared record to the scene's
 * LevelManage, which opens the page for it. A tile given a null record keeps its former look and
 * ignores clicks.
 */
#include "game/GameManage/LevelManage/LevelButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelManage.h"
#include "game/UIManage/ImageCache.h"
#include <cmath>

namespace Level {

void LevelButton::InitLevelPf(const LevelPtr& level) {
    currentLevel = level;
    if (level) Init(*level);
}

void LevelButton::Init(const Level& level) {
    if (levelName) levelName->text = level.standLevelName;
    // A grade of 2 lights star[0] and star[1]; 0 and -1 light none.
    for (int i = 0; i < level.gread && i < static_cast<int>(star.size()); ++i)
        if (star[static_cast<size_t>(i)]) star[static_cast<size_t>(i)]->SetActive(true);
    if (img && ImageCache::Instance) img->sprite = ImageCache::Instance->Picture(level.level);
    if (lockMark) lockMark->SetActive(level.isLocked);
    if (purchaseMark) purchaseMark->SetActive(level.isPurchased);
    // Rounded up, so a price of 2.5 reads 3, the whole stars needed.
    if (priceText) priceText->text = std::to_string(static_cast<int>(std::ceil(level.value)));
}

void LevelButton::Choselevel() {
    auto* manage = FindObjectOfType<LevelManage>();
    if (!manage || !currentLevel) return;
    manage->GetLevelInfo(currentLevel);
    manage->OpenLevelInfoPage();
}

} // namespace Level
