// The snack-box, bad-cat and balcony levels played through the sim command as
// a player would: from the start screen to the level list, the level's tile, the
// play button, the level itself and back, at 30 and 60 frames a second and with
// several seeds; and what the summary says about each ending.
#include "tests/game/levels/ScriptedPlay.h"
#include <cctype>

namespace {
struct Play {
    const char* script;
    int levelsBefore; // levels already passed with three stars
    const char* level;
    int grade;
    const char* comment;
    int goals, bans;
    std::vector<int> seeds;
};

// Names the play in a failure message.
void PrintTo(const Play& play, std::ostream* os) {
    *os << play.script;
}

class HouseLevelsPlaythroughTest : public ::testing::TestWithParam<Play> {
protected:
    // A player who has passed the levels before this one.
    void Played(int levels) const {
        folder.Clear();
        ScriptedPlay::WritePlayedCatalogue(folder.dir, static_cast<size_t>(levels));
    }
    Json Sim(const std::string& script, int fps, int seed, std::string& out) const {
        return ScriptedPlay::Run(folder.dir, script, fps, seed, out);
    }
    ScriptedPlay::Folder folder{"houselevels"};
};

TEST_P(HouseLevelsPlaythroughTest, EndsAsThePlayerMeantAtBothFrameRatesAndEverySeed) {
    const Play& p = GetParam();
    for (int fps : {30, 60})
        for (int seed : p.seeds) {
            SCOPED_TRACE(std::string(p.script) + " at " + std::to_string(fps) + " fps, seed " +
                         std::to_string(seed));
            Played(p.levelsBefore);
            std::string out;
            const Json summary = Sim(p.script, fps, seed, out);
            ASSERT_TRUE(summary.contains("level")) << out;
            EXPECT_EQ(summary["scene"], "SelectGame") << out;
            const Json& level = summary["level"];
            EXPECT_EQ(level["name"], p.level);
            EXPECT_EQ(level["completed"], true) << out;
            EXPECT_EQ(level["grade"], p.grade) << out;
            EXPECT_EQ(level["comment"], p.comment) << out;
            EXPECT_EQ(level["goals_reached"], p.goals) << out;
            EXPECT_EQ(level["bans_triggered"], p.bans) << out;
            EXPECT_NE(out.find(std::string("completed ") + p.level + " grade " + std::to_string(p.grade)),
                      std::string::npos)
                << out;

            // Back in the list, the grade is kept.
            auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->levels[static_cast<size_t>(p.levelsBefore)]->gread, p.grade);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, HouseLevelsPlaythroughTest,
    ::testing::Values(
        Play{"catbox_win.json", 1, "CatBox", 3, "猫咪找到了零食，吃得津津有味！", 1, 0, {1, 2, 3, 4, 5}},
        Play{"badcat_win.json", 2, "BadCat", 3, "猫咪乖乖用了猫砂盆！", 1, 0, {1, 2, 3}},
        Play{"badcat_water_bed.json", 2, "BadCat", 0, "水床遭殃了……", 0, 1, {1, 2, 3, 4, 5}},
        Play{"badcat_water_bowl.json", 2, "BadCat", 0, "水盆被弄脏了……", 0, 1, {1, 2, 3, 4, 5}},
        Play{"balcony_win.json", 3, "Balcony", 3, "猫咪平安回家，门也关好啦！", 3, 0, {1, 2, 3, 4, 5}}),
    [](const ::testing::TestParamInfo<Play>& info) {
        const std::string file = info.param.script;
        std::string name;
        bool upper = true;
        for (char c : file.substr(0, file.find('.'))) {
            if (c == '_') {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        return name;
    });

} // namespace
