// The timed levels played through the sim command as a player would: from the
// title screen through the level list, buying the level, into it, and either
// played to the end or left to run out of time. Each play runs at 30 and 60
// frames a second and with two seeds.
#include "tests/game/levels/ScriptedPlay.h"

namespace {
struct TimedPlay {
    const char* script;
    const char* level;
    int levelsPlayed; // levels before this one, played with three stars and open
    int lowestGrade;  // the grade, or the range a played-through level may end in
    int highestGrade;
    int bans;
    const char* comment; // null: the level's own comment for the grade reached
};

std::ostream& operator<<(std::ostream& out, const TimedPlay& p) {
    return out << p.script;
}

class TimedPlaythroughTest : public ::testing::TestWithParam<TimedPlay> {
protected:
    // A player who has played the levels before this one with three stars: this
    // one is for sale in the level list and the stars pay for it.
    void WritePlayedCatalogue(int levelsPlayed) const {
        folder.Clear();
        ScriptedPlay::WritePlayedCatalogue(folder.dir, static_cast<size_t>(levelsPlayed));
    }
    Json Play(const std::string& script, int fps, int seed, std::string& out) const {
        return ScriptedPlay::Run(folder.dir, script, fps, seed, out);
    }
    ScriptedPlay::Folder folder{"timed"};
};

// The catalogue's comment for a grade of the named level; empty when it has none.
std::string CommentFor(const std::string& name, int grade) {
    for (const Level::LevelPtr& level : LevelCatalogue())
        if (level->levelName == name && grade >= 0 && static_cast<size_t>(grade) < level->passText.size())
            return level->passText[static_cast<size_t>(grade)];
    return {};
}

TEST_P(TimedPlaythroughTest, EndsWithItsGrade) {
    const TimedPlay& play = GetParam();
    for (int fps : {60, 30}) {
        for (int seed : {1, 7}) {
            SCOPED_TRACE(testing::Message() << play.script << " at " << fps << " fps, seed " << seed);
            WritePlayedCatalogue(play.levelsPlayed);
            std::string out;
            const Json summary = Play(play.script, fps, seed, out);
            ASSERT_TRUE(summary.contains("level")) << out;
            const Json& level = summary["level"];
            EXPECT_EQ(level["name"], play.level) << out;
            EXPECT_EQ(level["completed"], true) << out;
            const int grade = level.value("grade", -1);
            EXPECT_GE(grade, play.lowestGrade) << out;
            EXPECT_LE(grade, play.highestGrade) << out;
            EXPECT_EQ(level["bans_triggered"], play.bans) << out;
            EXPECT_EQ(level["comment"], play.comment ? play.comment : CommentFor(play.level, grade)) << out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, TimedPlaythroughTest,
    ::testing::Values(TimedPlay{"catcar_win.json", "CatCar", 5, 3, 3, 0, ""},
                      TimedPlay{"catcar_expire.json", "CatCar", 5, 1, 1, 1, ""},
                      TimedPlay{"performance_expire.json", "Performance", 6, 0, 0, 1, "总算演完了……"},
                      TimedPlay{"performance_win.json", "Performance", 6, 2, 3, 0, nullptr}));
} // namespace
