// The walkway levels played through the sim command as a player would: from
// the title screen through the level list into the level, the cat led up onto
// the course and along it with the laser, resting it with the laser off when
// its attention runs low. Each play runs at 30 and 60 frames a second and with
// three seeds.
#include "tests/game/levels/ScriptedPlay.h"

namespace {
struct WalkwayPlay {
    const char* script;
    const char* level;
    int grade;
    int goals;
    int bans;
};

std::ostream& operator<<(std::ostream& out, const WalkwayPlay& p) {
    return out << p.script;
}

class WalkwayPlaythroughTest : public ::testing::TestWithParam<WalkwayPlay> {
protected:
    // A player who has played the first seven levels (and bought the two for sale):
    // both walkways are open in the level list.
    void WritePlayedCatalogue() const {
        folder.Clear();
        ScriptedPlay::WritePlayedCatalogue(folder.dir, 7,
                                           [](Level::LevelList& played) { played.levels[7]->gread = 0; });
    }
    Json Play(const std::string& script, int fps, int seed, std::string& out) const {
        return ScriptedPlay::Run(folder.dir, script, fps, seed, out);
    }
    ScriptedPlay::Folder folder{"walkway"};
};

TEST_P(WalkwayPlaythroughTest, EndsWithItsGrade) {
    const WalkwayPlay& play = GetParam();
    for (int fps : {60, 30}) {
        for (int seed : {1, 5, 7}) {
            SCOPED_TRACE(testing::Message() << play.script << " at " << fps << " fps, seed " << seed);
            WritePlayedCatalogue();
            std::string out;
            const Json summary = Play(play.script, fps, seed, out);
            ASSERT_TRUE(summary.contains("level")) << out;
            const Json& level = summary["level"];
            EXPECT_EQ(level["name"], play.level) << out;
            EXPECT_EQ(level["completed"], true) << out;
            EXPECT_EQ(level["grade"], play.grade) << out;
            EXPECT_EQ(level["goals_reached"], play.goals) << out;
            EXPECT_EQ(level["bans_triggered"], play.bans) << out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plays, WalkwayPlaythroughTest,
                         ::testing::Values(WalkwayPlay{"newone_three_stars.json", "NewOne", 3, 3, 0},
                                           WalkwayPlay{"newone_one_star.json", "NewOne", 1, 1, 0},
                                           WalkwayPlay{"newone_fall.json", "NewOne", 0, 0, 1},
                                           WalkwayPlay{"newtwocat_win.json", "NewTwoCat", 3, 3, 0}));
} // namespace
