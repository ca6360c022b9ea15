// A level built in the builder by a scripted player, from the palette to the
// clipboard: the exported text must decode to exactly the objects in the room.
#include "app/SimCommand.h"
#include "content/build/BuildPalette.h"
#include "engine/io/Clipboard.h"
#include "engine/io/Json.h"
#include "game/Build/LevelTextImport.h"
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct BuildRun {
    int code = 0;
    std::string err;
    Json summary;
};

BuildRun PlayBuild(int seed, int fps, const std::string& script = "builder_three_objects.json") {
    BuildRun r;
    std::ostringstream out, err;
    r.code = RunSimCommand({"--scene", "Build", "--seed", std::to_string(seed), "--fps", std::to_string(fps),
                            "--script", std::string(DOTCAT_SOURCE_DIR "/tests/scripts/") + script},
                           out, err);
    r.err = err.str();
    const std::string text = out.str();
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(TryParseJson(last, r.summary)) << last;
    return r;
}

// A coordinate is written truncated toward zero in steps of 1/256.
void ExpectCoordinate(float decoded, double actual, double slack) {
    EXPECT_LE(std::fabs(decoded), std::fabs(actual) + slack);
    EXPECT_NEAR(decoded, actual, 1.0 / 256.0 + slack);
}

class BuilderScriptTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BuilderScriptTest, ClipboardTextDecodesToTheThreePlacedObjectsWithTheirFlags) {
    const auto [seed, fps] = GetParam();
    Clipboard::SetText("");
    BuildRun run = PlayBuild(seed, fps);
    ASSERT_EQ(run.code, 0) << run.err << run.summary.dump();
    const Json& placed = run.summary["build"]["placed"];
    ASSERT_EQ(placed.size(), 3u) << run.summary.dump();

    const std::string text = Clipboard::GetText();
    auto level = LevelTextImport::ImportFromFile(text, static_cast<int>(BuildPalette::Entries().size()));
    ASSERT_TRUE(level.has_value()) << text;
    EXPECT_TRUE(level->complete);
    EXPECT_EQ(level->name, "小窝");
    ASSERT_EQ(level->objects.size(), 3u);

    for (size_t i = 0; i < 3; ++i) {
        const Json& want = placed[i];
        const ObjectRecord& got = level->objects[i];
        SCOPED_TRACE(want.dump());
        EXPECT_EQ(got.index, want["index"].get<int>());
        // A body under physics may still settle a little between export and the end of the run.
        const double slack = want["physics"].get<bool>() ? 0.03 : 0.0;
        for (int axis = 0; axis < 3; ++axis)
            ExpectCoordinate(got.position[static_cast<size_t>(axis)], want["position"][axis].get<double>(),
                             slack);
        double yawGap = std::fabs(got.yaw - want["yaw"].get<double>());
        yawGap = std::fmin(yawGap, 360.0 - yawGap);
        EXPECT_LE(yawGap, 180.0 / 255.0 + (slack > 0 ? 2.0 : 0.0));
        EXPECT_FLOAT_EQ(got.scale, want["scale"].get<float>());
        EXPECT_EQ(got.physics, want["physics"].get<bool>());
        EXPECT_EQ(got.high, want["high"].get<bool>());
        EXPECT_EQ(got.interest, want["interest"].get<bool>());
    }
    // What the script did: sofa, table and cushion in that order; the sofa moved by
    // the x slider and made a high platform, the cushion given a physics body, the
    // table (high by itself) made interesting.
    EXPECT_EQ(level->objects[0].index, 4);
    EXPECT_EQ(level->objects[1].index, 2);
    EXPECT_EQ(level->objects[2].index, 5);
    EXPECT_NEAR(level->objects[0].position[0], 1.91, 0.05) << "the x slider's value";
    EXPECT_TRUE(level->objects[0].high);
    EXPECT_FALSE(level->objects[0].physics);
    EXPECT_TRUE(level->objects[2].physics);
    EXPECT_TRUE(level->objects[1].interest);
    EXPECT_FALSE(level->objects[0].interest);
    EXPECT_FALSE(level->objects[2].interest);
}

// A placed chair has a part named "back"; the press still goes to the back button.
TEST(BuilderLeaveTest, BackButtonLeavesForTheListEvenWithAPartOfTheSameNameInTheRoom) {
    BuildRun run = PlayBuild(0, 60, "builder_place_chair_and_leave.json");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.summary["scene"], "BuildSelect") << run.summary.dump();
}

INSTANTIATE_TEST_SUITE_P(SeedsAndFrameRates, BuilderScriptTest,
                         ::testing::Values(std::make_pair(0, 60), std::make_pair(1, 60),
                                           std::make_pair(2, 30)));
} // namespace
