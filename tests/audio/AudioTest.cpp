/*
 * Steps the engine frame by frame and checks which voices the audio mixer hands to its output.
 * Sources are started, stopped or changed, the next frame makes the mixer submit its voices, and
 * RecordingBackend copies them into the fixture's list, so a test has to run a frame before it
 * looks there. Playing time is counted in frames of 1/60 s and not by a sound device, which lets
 * the tests work out when a clip ends.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#ifdef DOTCAT_HAS_OPENAL
#include "engine/audio/openal/OpenALBackend.h"
#endif

namespace {
// Makes a clip of constant samples whose count sets its length: 0.5 s at a rate of 1000 gives 500
// samples. The low default rate keeps the clips small.
AudioClipPtr Clip(const std::string& name, float seconds, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<size_t>(seconds * rate), 0.25f);
    return clip;
}

// Keeps what the mixer hands over; `opens` decides whether there is a device.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(std::vector<AudioVoice>* out, bool opens = true) : _out(out), _opens(opens) {}
    bool Open() override { return _opens; }
    // Replaces the list at each submit, so it shows the latest frame only and is empty once
    // nothing plays.
    void Submit(const std::vector<AudioVoice>& voices) override { *_out = voices; }
    const char* name() const override { return "recording"; }

private:
    // Not owned; the list must outlive this backend.
    std::vector<AudioVoice>* _out;
    bool _opens;
};
} // namespace

class AudioTest : public EngineTest {
protected:
    void SetUp() override { AudioMixer::Get().SetBackend(std::make_unique<RecordingBackend>(&voices)); }
    // The recorder writes into `voices`, which goes before the engine does.
    void TearDown() override { AudioMixer::Get().SetBackend(nullptr); }
    AudioSource* MakeSource(AudioBus bus = AudioBus::Effects) {
        auto* s = GameObject::Create("audio")->AddComponent<AudioSource>();
        s->bus = bus;
        return s;
    }
    std::vector<AudioVoice> voices;
};

TEST_F(AudioTest, ASourceStopsOnceItsClipHasPlayedOutEvenWhilePaused) {
    AudioSource* src = MakeSource();
    src->SetClip(Clip("meow", 0.5f));
    src->Play();
    Time::timeScale = 0; // sound follows real time: a paused game still hears it end
    Frames(29);          // the first frame starts it; 28 more are 0.467 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(voices.size(), 1u);
    // Brings the play time to 31/60 s, or 0.517, just past the 0.5 s clip.
    Frames(3);
    Time::timeScale = 1;
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(voices.empty());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioTest, ANewClipOnASourceCutsTheOldOne) {
    AudioSource* src = MakeSource();
    AudioClipPtr first = Clip("camera", 2), second = Clip("laser", 2);
    src->SetClip(first);
    src->Play();
    Frames(10);
    // Copied out, because the next frame replaces the list. The serial tells two plays on one
    // source apart, and it has to change when the second clip starts.
    const uint64_t serial = voices.at(0).playSerial;
    src->SetClip(second);
    EXPECT_FALSE(src->isPlaying()); // changing the clip silences the old one at once
    src->Play();
    Frames(1);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, second);
    EXPECT_NE(voices[0].playSerial, serial);
    // The frame that starts a clip reports it at its beginning; time is added from the next frame
    // on.
    EXPECT_EQ(voices[0].position, 0.0);
    // Two effects asked for in one frame: only the second sounds.
    src->Stop();
    src->SetClip(first);
    src->Play();
    src->Stop();
    src->SetClip(second);
    src->Play();
    // Both plays happened between two frames, and the mixer submits only what the source holds
    // when the frame runs.
    Frames(1);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, second);
}

TEST_F(AudioTest, LoopingWrapsAndPlayFromTheStartRestarts) {
    AudioSource* src = MakeSource(AudioBus::Music);
    src->SetClip(Clip("track", 0.25f));
    src->loop = true;
    src->Play();
    // The first frame starts the track and 30 more make 0.5 s, two full rounds of 0.25 s, so the
    // time is back near 0.
    Frames(1 + 30); // half a second of play
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.0f, 0.02f);
    src->Pause();
    Frames(10);
    EXPECT_FALSE(src->isPlaying());
    // A paused source keeps its voice, marked as paused, while a stopped one drops out of the
    // list.
    EXPECT_TRUE(voices.at(0).paused);
    src->UnPause();
    src->Play();
    EXPECT_EQ(src->time(), 0.0f);
    src->SetTime(99);
    // A time past the end is held at the clip's length.
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
}

TEST_F(AudioTest, BusAndMasterVolumesReachTheOutput) {
    AudioSource* music = MakeSource(AudioBus::Music);
    AudioSource* sfx = MakeSource(AudioBus::Effects);
    music->SetClip(Clip("m", 5));
    sfx->SetClip(Clip("s", 5));
    music->SetVolume(0.2f);
    sfx->SetVolume(3); // kept within 0..1
    music->Play();
    sfx->Play();
    AudioMixer& mixer = AudioMixer::Get();
    mixer.SetBusVolume(AudioBus::Music, 0.5f);
    mixer.SetBusVolume(AudioBus::Effects, 0.25f);
    mixer.SetMasterVolume(0.8f);
    mixer.SetBusVolume(AudioBus::Music, NAN); // ignored
    Frames(1);
    ASSERT_EQ(voices.size(), 2u);
    // Gain is source times bus times master: 0.2 * 0.5 * 0.8 = 0.08. It also shows that the NAN
    // left the bus at 0.5. The effects voice below gives 1 * 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.2f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(voices[1].gain, 1.0f * 0.25f * 0.8f);
    sfx->mute = true;
    Frames(1);
    // Muting only brings the gain to 0; the source keeps its voice and still counts as playing.
    EXPECT_EQ(voices[1].gain, 0.0f);
    EXPECT_EQ(mixer.playingCount(), 2);
}

TEST_F(AudioTest, SwitchedOffSourcesAreSilentAndOneShotsEndWithTheirClip) {
    AudioSource* src = MakeSource();
    src->SetClip(Clip("a", 5));
    src->Play();
    Frames(1);
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play(); // an inactive source does not start
    Frames(1);
    EXPECT_TRUE(voices.empty());
    src->gameObject()->SetActive(true);
    src->PlayOneShot(Clip("chirp", 0.1f), 0.5f);
    src->PlayOneShot(nullptr);
    Frames(1);
    // The single voice is the chirp. Switching the object back on did not resume the 5 s clip, and
    // the null one-shot added nothing.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
    // The chirp's 0.1 s are 6 frames, so 8 more after the one that started it are enough.
    Frames(8);
    EXPECT_TRUE(voices.empty());
    DestroyImmediate(src->gameObject());
    Frames(1);
    EXPECT_TRUE(voices.empty());
}

TEST_F(AudioTest, ADeferredClipPlaysForItsLengthWithoutBeingRenderedUntilASoundDeviceAsks) {
    int renders = 0;
    // The length comes from the two numbers alone, 500 samples at a rate of 1000, so it is known
    // before the function has run.
    AudioClipPtr song = AudioClip::Deferred("song", 1000, 500, [&renders] {
        ++renders;
        return std::vector<float>(500, 0.25f);
    });
    EXPECT_FLOAT_EQ(song->length(), 0.5f);
    AudioSource* src = MakeSource(AudioBus::Music);
    src->SetClip(song);
    src->Play();
    // The same frames as an eagerly made clip of that length: it ends on time, unheard.
    Frames(29);
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, song);
    Frames(3);
    EXPECT_FALSE(src->isPlaying());
    // The recording backend never reads samples, so playing the clip to its end must not have
    // called the function.
    EXPECT_EQ(renders, 0);
    EXPECT_FALSE(song->rendered());
    // A device reads the samples: rendered once, the length unchanged.
    EXPECT_EQ(song->Pcm().size(), 500u);
    EXPECT_EQ(song->Pcm()[499], 0.25f);
    // Still 1 after two calls to Pcm, so the samples are kept after the first.
    EXPECT_EQ(renders, 1);
    EXPECT_FLOAT_EQ(song->length(), 0.5f);
}

TEST_F(AudioTest, NoDeviceMeansSilenceAndAWarningNeverAnError) {
    // Created before the backend is set, because the warning comes out during that call.
    LogCapture log;
    std::vector<AudioVoice> unused;
    // The false makes Open fail, and the mixer then puts its own "null" backend in place of this
    // one.
    AudioMixer::Get().SetBackend(std::make_unique<RecordingBackend>(&unused, false));
    EXPECT_STREQ(AudioMixer::Get().backend().name(), "null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "silent"));
    AudioSource* src = MakeSource();
    src->SetClip(Clip("a", 0.2f));
    src->Play();
    // The clip lasts 12 frames, so 20 leave room to spare.
    Frames(20);
    EXPECT_FALSE(src->isPlaying()); // the clock runs on without a device
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

#ifdef DOTCAT_HAS_OPENAL
TEST_F(AudioTest, OpenALPlaysOrFallsBackToSilence) {
    LogCapture log;
    AudioMixer::Get().SetBackend(std::make_unique<OpenALBackend>());
    const std::string name = AudioMixer::Get().backend().name();
    // Either name is right, since the machine running the test may have no sound device.
    EXPECT_TRUE(name == "openal" || name == "null") << name;
    AudioSource* src = MakeSource();
    src->SetClip(Clip("tone", 0.1f, 22050));
    src->Play();
    Frames(3);
    // Only 2/60 s of the 0.1 s tone has passed, so the backend has to change clips in the middle
    // of playing.
    src->SetClip(Clip("other", 0.05f, 22050));
    src->Play();
    // The second clip lasts 3 frames at 0.05 s, so it has ended by now whichever backend is in
    // use.
    Frames(10);
    EXPECT_FALSE(src->isPlaying());
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
#endif
