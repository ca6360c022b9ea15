/*
 * Checks the level catalogue against a table of expected line counts and against the rules for
 * deadlines and prices. The first test pairs table and catalogue by index, so a level that is
 * added or moved needs its row changed in the same place. The second walks the catalogue in order,
 * since a price depends on the levels before it.
 */
#include "content/shell/LevelCatalogue.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {
using Level::LevelTags;

// Lines each level's script marks (goals, bans) and the comments it picks.
struct Expected {
    const char* scene;
    size_t goals, bans, comments;
    bool forSale;
};
const Expected kLevels[] = {
    {"NeedCat", 2, 0, 1, false},    {"CatBox", 1, 0, 1, false},  {"BadCat", 1, 2, 3, false},
    {"Balcony", 3, 0, 1, false},    {"Thirsty", 3, 0, 2, false}, {"CatCar", 2, 1, 0, true},
    {"Performance", 3, 1, 4, true}, {"NewOne", 3, 1, 2, false},  {"NewTwoCat", 3, 1, 2, false},
    {"SP1", 0, 0, 0, true},
};

TEST(CatalogueContentTest, EveryLevelCarriesTheLinesItsScriptMarksAndPicks) {
    const auto levels = LevelCatalogue();
    ASSERT_EQ(levels.size(), std::size(kLevels));
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level::Level& l = *levels[i];
        const Expected& e = kLevels[i];
        SCOPED_TRACE(e.scene);
        EXPECT_EQ(l.level, static_cast<int>(i));
        EXPECT_EQ(l.levelName, e.scene);
        EXPECT_FALSE(l.standLevelName.empty());
        EXPECT_FALSE(l.levelMes.empty());
        EXPECT_EQ(l.goals.size(), e.goals);
        EXPECT_EQ(l.bans.size(), e.bans);
        EXPECT_EQ(l.passText.size(), e.comments);
        EXPECT_EQ(l.isPurchased, e.forSale);
        // A price above zero and the for-sale flag have to go together.
        EXPECT_EQ(l.value > 0.0f, e.forSale);
        EXPECT_EQ(l.gread, -1);
        // In a fresh catalogue only the first level is open.
        EXPECT_EQ(l.isLocked, i > 0);
        EXPECT_FALSE(l.isCompleted);
        for (const std::string& text : l.goals)
            EXPECT_FALSE(text.empty());
    }
}

TEST(CatalogueContentTest, OnlyTheTimedLevelsHaveADeadlineAndEveryPriceCanBeEarnedInTime) {
    const auto levels = LevelCatalogue();
    int reachable = 0; // stars the levels before each one can give
    for (const auto& l : levels) {
        const bool timed = std::find(l->tags.begin(), l->tags.end(), LevelTags::有计时) != l->tags.end();
        EXPECT_EQ(l->deadLine < 999.0f, timed) << l->levelName;
        if (l->isPurchased) {
            // Five levels with goals precede CatCar, so its price may be at most 5 * 3 = 15 stars.
            EXPECT_LE(l->value, static_cast<float>(reachable)) << l->levelName;
        }
        if (!l->goals.empty()) reachable += 3;
    }
    EXPECT_EQ(levels[4]->goals[2], "？？？");
}
} // namespace
