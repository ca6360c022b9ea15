/*
 * Checks the game's effects and music on their PCM samples, without playing them. Peak and
 * EdgePeak reduce a clip to its loudest absolute sample, over the whole clip or near one end, and
 * the tests hold the results against limits. Other tests pin which clip sits at which number,
 * since the lists are indexed by number, and build some clips again from SoundEffects and Songs to
 * compare them sample by sample.
 */
#include "content/audio/GameSounds.h"
#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Takes absolute values so that a downward swing counts too: samples 0.2 and -0.7 give 0.7. An
// empty clip gives 0.
float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.Pcm())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// Loudest of the first or last `count` samples of a clip.
float EdgePeak(const AudioClip& clip, size_t count, bool atEnd) {
    // The minimum keeps a clip shorter than count within its bounds. Counting from the end, i = 0
    // is the very last sample.
    const size_t n = std::min(clip.Pcm().size(), count);
    float peak = 0.0f;
    for (size_t i = 0; i < n; ++i)
        peak = std::max(peak, std::fabs(clip.Pcm()[atEnd ? clip.Pcm().size() - 1 - i : i]));
    return peak;
}
} // namespace

TEST(GameSoundsTest, EffectsSitAtTheNumbersTheGamePlays) {
    struct Case {
        int number;
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {GameSounds::ButtonClick, "click", 0.02f, 0.1f},
        {GameSounds::CameraSwitch, "shutter", 0.1f, 0.4f},
        {GameSounds::LaserOn, "laser_on", 0.15f, 0.5f},
        {GameSounds::LaserOff, "laser_off", 0.15f, 0.5f},
        {GameSounds::Celebration, "jingle", 1.0f, 3.0f},
        {GameSounds::SoftPop, "pop", 0.05f, 0.2f},
        {6, "meow_a", 0.5f, 1.5f},
        {7, "meow_b", 0.5f, 1.5f},
        {8, "chirp_0", 0.2f, 0.8f},
        {9, "chirp_1", 0.2f, 0.8f},
        {10, "chirp_2", 0.2f, 0.8f},
        {11, "chirp_3", 0.2f, 0.8f},
    };
    const auto& list = GameSounds::SoundEffects();
    ASSERT_EQ(list.size(), static_cast<size_t>(GameSounds::EffectCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is the index itself, so a clip inserted in the middle of the list shifts the
        // later ones and shows up here as a wrong name.
        const AudioClip& clip = *list[static_cast<size_t>(c.number)];
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(clip.sampleRate, SoundEffects::SampleRate);
        EXPECT_GE(clip.length(), c.minSeconds);
        EXPECT_LE(clip.length(), c.maxSeconds);
    }
}

TEST(GameSoundsTest, EveryClipIsAudibleAndNeverClips) {
    // This is a copy of the list, so adding the tracks to it leaves the one in GameSounds as it
    // was.
    std::vector<AudioClipPtr> all = GameSounds::SoundEffects();
    for (const auto& track : GameSounds::Music())
        all.push_back(track);
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name);
        const float peak = Peak(*clip);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.3f);
        // Needed beside the peak limits: std::max keeps the old peak when it is compared with a
        // NaN, so Peak would pass over such a sample.
        EXPECT_TRUE(
            std::all_of(clip->Pcm().begin(), clip->Pcm().end(), [](float s) { return std::isfinite(s); }));
    }
}

TEST(GameSoundsTest, EveryClipStartsAndEndsInSilenceSoNoEdgeClicks) {
    std::vector<AudioClipPtr> all = GameSounds::SoundEffects();
    for (const auto& track : GameSounds::Music())
        all.push_back(track);
    for (const auto& clip : all) {
        SCOPED_TRACE(clip->name);
        ASSERT_FALSE(clip->Pcm().empty());
        EXPECT_EQ(clip->Pcm().front(), 0.0f);
        EXPECT_EQ(clip->Pcm().back(), 0.0f);
        // The ramps are smooth: nothing loud right next to either edge.
        EXPECT_LT(EdgePeak(*clip, 4, false), 0.05f);
        // The end is held to a longer and stricter stretch than the start, 40 samples against 4,
        // so a sound may begin quickly but has to die away gently.
        EXPECT_LT(EdgePeak(*clip, 40, true), 0.02f);
    }
}

TEST(GameSoundsTest, MusicIsTwoCalmAndTwoLivelyTracksOfAtLeastAMinute) {
    const auto& music = GameSounds::Music();
    ASSERT_EQ(music.size(), static_cast<size_t>(GameSounds::TrackCount));
    for (const auto& track : music) {
        SCOPED_TRACE(track->name);
        EXPECT_GE(track->length(), 60.0f);
        EXPECT_LE(track->length(), 90.0f);
    }
    // The menu pair is slower than the level pair.
    const Music::Song calm[] = {Songs::SunnyWindowsill(), Songs::AfternoonNap()};
    const Music::Song lively[] = {Songs::ChaseTheDot(), Songs::PawsParade()};
    for (const auto& c : calm)
        for (const auto& l : lively)
            EXPECT_LT(c.bpm + 20.0f, l.bpm);
    // The tempo check would not notice two songs swapped within a pair; the names tie each track
    // number to one song.
    EXPECT_EQ(music[GameSounds::MenuFirst]->name, calm[0].name);
    EXPECT_EQ(music[GameSounds::MenuSecond]->name, calm[1].name);
    EXPECT_EQ(music[GameSounds::LevelFirst]->name, lively[0].name);
    EXPECT_EQ(music[GameSounds::LevelSecond]->name, lively[1].name);
}

TEST(GameSoundsTest, MusicKeepsPlayingThroughTheTrackWithoutGaps) {
    // A renderer fault (a bar placed wrongly, an instrument writing nothing)
    // shows as a stretch of silence in the middle of a song.
    for (const auto& track : GameSounds::Music()) {
        SCOPED_TRACE(track->name);
        const size_t window = static_cast<size_t>(track->sampleRate); // one second
        // The subtraction is unsigned, so a track must be at least three seconds long or the
        // result wraps to a huge number. A track of exactly 60 seconds leaves 57 windows to check.
        const size_t end = track->Pcm().size() - 3 * window;          // before the ring-out
        for (size_t start = 0; start + window <= end; start += window) {
            double energy = 0.0;
            for (size_t i = start; i < start + window; ++i)
                energy += static_cast<double>(track->Pcm()[i]) * track->Pcm()[i];
            // Root mean square of the window: a steady sine with a peak of 0.03 gives about 0.021
            // and just passes. Windows lie end to end, so a silence is sure to fill a whole one
            // only once it lasts about two seconds.
            EXPECT_GT(std::sqrt(energy / static_cast<double>(window)), 0.02) << "second " << start / window;
        }
    }
}

TEST(GameSoundsTest, SynthesisIsDeterministic) {
    const auto& effects = GameSounds::SoundEffects();
    const AudioClipPtr again[] = {SoundEffects::MakeClick(), SoundEffects::MakeShutter(),
                                  SoundEffects::MakeMeow(1), SoundEffects::MakeChirp(2)};
    // Matches the array above by position: meows start at 6, so MakeMeow(1) is effect 7, and
    // chirps start at 8, so MakeChirp(2) is effect 10.
    const int numbers[] = {0, 1, 7, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again[i]->Pcm(), effects[static_cast<size_t>(numbers[i])]->Pcm()) << again[i]->name;
    EXPECT_EQ(Music::Render(Songs::ChaseTheDot())->Pcm(), GameSounds::Music()[GameSounds::LevelFirst]->Pcm());
}

TEST(GameSoundsTest, VariantsReallyDiffer) {
    const auto& e = GameSounds::SoundEffects();
    for (int a = 6; a <= 11; ++a)
        for (int b = a + 1; b <= 11; ++b)
            EXPECT_NE(e[static_cast<size_t>(a)]->Pcm(), e[static_cast<size_t>(b)]->Pcm()) << a << " vs " << b;
}
