// Free play as a player has it: from the title screen through the level list,
// bought with the stars of the levels before it and entered, completed at once
// with no results; the cat led to the feeder until the food shows, the dot held
// on the board until the door has opened, closed and opened again, and the
// player leaves with the display's back button. At 30 and 60 frames a second,
// with two seeds; each check reads the sim's own output.
#include "tests/game/levels/ScriptedPlay.h"
#include <regex>

namespace {
constexpr size_t kFreePlay = 9;

// The log lines that carry `text`, in order.
std::vector<std::string> LinesWith(const std::string& out, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

} // namespace

TEST(FreePlayPlaythroughTest, BoughtEnteredPlayedAndLeft) {
    const std::vector<Level::LevelPtr> catalogue = LevelCatalogue();
    ASSERT_GT(catalogue.size(), kFreePlay);
    ASSERT_EQ(catalogue[kFreePlay]->levelName, "SP1");
    ASSERT_TRUE(catalogue[kFreePlay]->isPurchased) << "free play is for sale";
    ASSERT_LE(catalogue[kFreePlay]->value, 3.0f * kFreePlay);

    ScriptedPlay::Folder folder("freeplay");
    for (int fps : {60, 30}) {
        for (int seed : {1, 7}) {
            SCOPED_TRACE(testing::Message() << "sp1_free_play.json at " << fps << " fps, seed " << seed);
            folder.Clear();
            // The stars of the nine levels before free play, all played with three, pay its price.
            ScriptedPlay::WritePlayedCatalogue(folder.dir, kFreePlay);
            std::string out;
            const Json summary =
                ScriptedPlay::Run(folder.dir, "sp1_free_play.json", fps, seed, out, "goals,log");
            ASSERT_TRUE(summary.contains("level")) << out;
            EXPECT_EQ(summary["scene"], "SelectGame") << "left with the back button\n" << out;
            const Json& level = summary["level"];
            EXPECT_EQ(level["name"], "SP1");
            EXPECT_EQ(level["completed"], true) << out;
            EXPECT_EQ(level["grade"], 3) << out;
            EXPECT_EQ(level["goals_reached"], 0) << out;
            EXPECT_EQ(level["bans_triggered"], 0) << out;
            EXPECT_EQ(level["comment"], "") << out;
            EXPECT_EQ(LinesWith(out, "Bought level 9").size(), 1u) << out;
            EXPECT_EQ(LinesWith(out, "completed SP1 grade 3").size(), 1u) << out;

            // Three seconds on the board: open, closed, open again.
            std::vector<std::string> door;
            for (const std::string& line : LinesWith(out, "The board "))
                door.push_back(line.find("opens") != std::string::npos ? "open" : "closed");
            EXPECT_EQ(door, (std::vector<std::string>{"open", "closed", "open"})) << out;

            EXPECT_EQ(LinesWith(out, "The feeder gives food.").size(), 1u) << out;
            // Interested in the feeder, the cat is asked for the short play: two
            // seconds of it, then the waiting pose.
            EXPECT_FALSE(LinesWith(out, "and playState:2").empty()) << out;
            EXPECT_FALSE(LinesWith(out, "两秒之期已到！").empty()) << out;

            auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
            ASSERT_TRUE(saved.has_value());
            ASSERT_GT(saved->levels.size(), kFreePlay);
            EXPECT_FALSE(saved->levels[kFreePlay]->isPurchased) << "bought";
            EXPECT_EQ(saved->levels[kFreePlay]->gread, 3) << "played";
        }
    }
}
