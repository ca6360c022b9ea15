// The thirsty cat's kitchen played through the sim command as a player would:
// from the title screen through the level list into the kitchen, the cat led to
// the feeder with the laser (and, for three stars, to the doll with the hidden
// camera first, so its goal line turns green with its new text), then back to the list. Each play runs at 30
// and 60 frames a second and with two seeds, and what the catalogue on disk keeps is checked.
#include "game/GameManage/LevelMesManage/Feeder/ThirstyLevel.h"
#include "tests/game/levels/ScriptedPlay.h"

namespace {
constexpr size_t kThirsty = 4; // its place in the level list: tile "Level4"

struct ThirstyPlay {
    const char* script;
    int grade;
    const char* comment;
    int goals;
    const char* thirdGoal; // the third goal line as the catalogue keeps it afterwards
};

std::ostream& operator<<(std::ostream& out, const ThirstyPlay& p) {
    return out << p.script;
}

class ThirstyPlaythroughTest : public ::testing::TestWithParam<ThirstyPlay> {
protected:
    // A player who has passed the four levels before the kitchen.
    void WritePlayedCatalogue() const {
        folder.Clear();
        ScriptedPlay::WritePlayedCatalogue(folder.dir, kThirsty);
    }
    ScriptedPlay::Folder folder{"thirsty"};
};

TEST_P(ThirstyPlaythroughTest, EndsWithItsGradeAndTheCatalogueKeepsIt) {
    const ThirstyPlay& play = GetParam();
    for (int fps : {30, 60})
        for (int seed : {1, 7}) {
            SCOPED_TRACE(testing::Message() << play.script << " at " << fps << " fps, seed " << seed);
            WritePlayedCatalogue();
            std::string out;
            const Json summary = ScriptedPlay::Run(folder.dir, play.script, fps, seed, out);
            ASSERT_TRUE(summary.contains("level")) << out;
            EXPECT_EQ(summary["scene"], "SelectGame") << out;
            const Json& level = summary["level"];
            EXPECT_EQ(level["name"], "Thirsty") << out;
            EXPECT_EQ(level["completed"], true) << out;
            EXPECT_EQ(level["grade"], play.grade) << out;
            EXPECT_EQ(level["goals_reached"], play.goals) << out;
            EXPECT_EQ(level["comment"], play.comment) << out;
            // The third line is marked reached (green) only when the hidden camera was
            // found, and then with its new text.
            const bool revealed = std::string(play.thirdGoal) == ThirstyLevel::kRevealedGoal;
            EXPECT_EQ(out.find(std::string("goal 2 ") + ThirstyLevel::kRevealedGoal) != std::string::npos,
                      revealed)
                << out;

            auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
            ASSERT_TRUE(saved.has_value());
            const Level::LevelPtr& record = saved->levels[kThirsty];
            EXPECT_EQ(record->gread, play.grade);
            ASSERT_EQ(record->goals.size(), 3u);
            EXPECT_EQ(record->goals[2], play.thirdGoal)
                << "the record's own goal list is what the level rewrote";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, ThirstyPlaythroughTest,
    ::testing::Values(ThirstyPlay{"thirsty_two_stars.json", 2, "猫咪吃饱啦。", 2, "？？？"},
                      ThirstyPlay{"thirsty_three_stars.json", 3, "猫咪吃饱了，还发现了藏起来的摄像头！", 3,
                                  ThirstyLevel::kRevealedGoal}));
} // namespace
