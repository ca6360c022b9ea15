/*
 * Checks the background music player: which track it picks, how it fades from one to the next and
 * how it reacts to a list that is too short. Tracks belong to pairs by index, 0 with 1 and 2 with
 * 3, and a scene's controller picks the pair through its state, 0 for the first and 1 for the
 * second. Some tests call the player directly instead. They step frames and then read the clip and
 * volume of the audio source, or the warnings in the log.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/Audio/MusicController.h"
#include "game/Audio/MusicManager.h"
#include "tests/game/LogLines.h"
#include "tests/support/EngineFixture.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
// These texts must match the logged warnings, because the tests find the lines by them.
const char* kFirstPairShort = "音乐列表中没有足够的音乐来选择0~1范围！";
const char* kSecondPairShort = "音乐列表中没有足够的音乐来选择2~3范围！";

AudioClipPtr Track(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // A low rate keeps the silent clips small while their length stays right: 60 seconds need 6000
    // samples, 2 seconds need 200.
    clip->sampleRate = 100;
    clip->samples.assign(static_cast<size_t>(seconds * 100), 0.0f);
    return clip;
}

class MusicTest : public EngineTest {
protected:
    MusicManager* MakePlayer(int tracks, float seconds = 60.0f) {
        GameObject* go = GameObject::Create("MusicManager");
        // Each call points the member at the newest source, so after a second player is made it no
        // longer refers to the first one.
        source = go->AddComponent<AudioSource>();
        source->bus = AudioBus::Music;
        auto* music = go->AddComponent<MusicManager>();
        music->audioSource = source;
        for (int i = 0; i < tracks; ++i)
            music->musicList.push_back(Track("track" + std::to_string(i), seconds));
        return music;
    }
    void Controller(int state) {
        GameObject::Create("MusicController")->AddComponent<MusicController>()->state = state;
    }
    // Finds the track by comparing clip pointers and gives -1 if the source holds no clip from the
    // list.
    int PlayingTrack(MusicManager* music) const {
        for (size_t i = 0; i < music->musicList.size(); ++i)
            if (source->clip() == music->musicList[i]) return static_cast<int>(i);
        return -1;
    }
    // Adding 0.5 rounds to the nearest whole frame, as the cast alone could drop one: 1.1 seconds
    // become 66 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    AudioSource* source = nullptr;
};

TEST_F(MusicTest, ASceneOfTheFirstPairFadesATrackOfThatPairInToItsVolume) {
    // A fixed seed makes the random choice within the pair the same in each run.
    Random::InitState(3);
    MusicManager* music = MakePlayer(4);
    Controller(0);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LE(PlayingTrack(music), 1);
    EXPECT_LT(source->volume(), 0.05f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(source->volume(), MusicManager::kVolume);
}

TEST_F(MusicTest, SwitchingPairsFadesOutStopsThenFadesTheNewTrackIn) {
    Random::InitState(5);
    MusicManager* music = MakePlayer(4);
    music->PlayByIndex(0, 1.0f);
    Seconds(1.2f);
    ASSERT_FLOAT_EQ(source->volume(), 0.2f);

    music->PlayFromTwoToThree(1.0f);
    // The index names the new track at once, while the source keeps the old clip until its
    // fade-out has ended.
    EXPECT_TRUE(music->currentIndex == 2 || music->currentIndex == 3);
    Seconds(0.5f);
    EXPECT_EQ(PlayingTrack(music), 0) << "the old track fades out first";
    EXPECT_GT(source->volume(), 0.0f);
    EXPECT_LT(source->volume(), 0.2f);
    // The one-second fade-out is over at 1.05 seconds, so the new clip has just begun and is still
    // almost silent. Its own fade-in needs another second, which makes a full switch last two.
    Seconds(0.55f);
    EXPECT_EQ(PlayingTrack(music), music->currentIndex);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->volume(), 0.05f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(MusicTest, AScenePairAlreadyPlayingKeepsItsTrackWithoutABreak) {
    MusicManager* music = MakePlayer(4);
    music->PlayByIndex(1, 1.0f);
    Seconds(1.2f);
    // Track 1 already belongs to this pair, so nothing restarts; a new fade would show as a lower
    // volume after one frame.
    music->PlayFromZeroToOne(1.0f);
    Frames(1);
    EXPECT_EQ(PlayingTrack(music), 1);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(MusicTest, TooFewTracksForAPairWarnAndChangeNothing) {
    struct Case {
        int tracks;
        int state;
        const char* warning;
        bool firstPairPlays;
    };
    // The second pair needs index 3, so three tracks are still too few. The first pair plays in
    // those cases because the player starts it by itself, whatever the controller asks; with a
    // single track even that is refused.
    const Case cases[] = {
        {2, 1, kSecondPairShort, true}, {3, 1, kSecondPairShort, true}, {1, 0, kFirstPairShort, false}};
    for (const Case& c : cases) {
        // Each case gets its own engine, so the player of the case before does not count as the
        // existing one. Its frames are stepped directly for the same reason.
        Engine fresh;
        LogCapture log;
        MusicManager* music = MakePlayer(c.tracks);
        Controller(c.state);
        for (int i = 0; i < 10; ++i)
            fresh.Frame(kDt);
        EXPECT_TRUE(HasLine(log, c.warning, LogLevel::Warning)) << c.tracks << " tracks, state " << c.state;
        EXPECT_EQ(source->isPlaying(), c.firstPairPlays) << c.tracks << " tracks";
        if (c.firstPairPlays) {
            EXPECT_LE(PlayingTrack(music), 1);
        }
    }
}

TEST_F(MusicTest, AnEmptyListWarnsOnceOnTheFirstFrame) {
    LogCapture log;
    MakePlayer(0);
    // No controller is present, so the warning comes from the player alone, and 30 frames show
    // that it is not repeated.
    Frames(30);
    EXPECT_EQ(CountLines(log, kFirstPairShort), 1);
}

TEST_F(MusicTest, AnIndexOutsideTheListWarnsAndKeepsTheTrack) {
    MusicManager* music = MakePlayer(4);
    music->PlayByIndex(2, 0.5f);
    Frames(1);
    // Capturing starts after the valid call, so the count covers just the two bad indices, one on
    // each side of the range 0 to 3.
    LogCapture log;
    for (int index : {-1, 4}) {
        music->PlayByIndex(index, 0.5f);
        EXPECT_EQ(music->currentIndex, 2);
    }
    EXPECT_EQ(CountLines(log, "播放的音乐索引超出范围！", LogLevel::Warning), 2);
    EXPECT_EQ(PlayingTrack(music), 2);
}

TEST_F(MusicTest, AFinishedTrackIsFollowedByOneOfItsPair) {
    Random::InitState(11);
    MusicManager* music = MakePlayer(4, 2.0f);
    music->PlayByIndex(3, 0.2f);
    // The 2-second track has ended by now, and the next must again come from the pair of track 3.
    Seconds(2.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(music->currentIndex == 2 || music->currentIndex == 3);
}

TEST_F(MusicTest, ASecondPlayerInANewSceneRemovesItselfAndTheFirstPlaysOn) {
    SceneManager::RegisterScene("MusicTest.Menu", [this](Scene&) {
        MakePlayer(4);
        Controller(0);
    });
    engine.LoadSceneNow("MusicTest.Menu");
    Frames(2);
    MusicManager* first = MusicManager::Instance();
    // Kept separately because building the scene again calls MakePlayer, which points the source
    // member at the second player's source.
    AudioSource* firstSource = first->audioSource;
    AudioClipPtr playing = firstSource->clip();

    SceneManager::LoadScene("MusicTest.Menu");
    Frames(3);
    EXPECT_EQ(MusicManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_TRUE(firstSource->isPlaying());
    EXPECT_EQ(firstSource->clip(), playing);
}

TEST_F(MusicTest, WithoutAPlayerOneIsMadeThatPlaysNothing) {
    MusicManager* made = MusicManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "MusicManager");
    EXPECT_EQ(made->gameObject()->scene(), &engine.persistentScene());
    // The player made on demand has an empty list, so this call has no track to choose and must
    // leave the player in place.
    made->PlayFromZeroToOne(1.0f);
    Frames(2);
    EXPECT_EQ(MusicManager::Instance(), made);
}
} // namespace
