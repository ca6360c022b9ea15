#pragma once
// Where sound goes. The mixer decides what plays, by the game clock, and hands the
// back end the list of voices once per frame; the back end makes them audible. A
// front end installs one (OpenAL on the desktop and in the browser); without a
// device, or headless, the null back end keeps everything silent.
#include "engine/audio/AudioClip.h"
#include <cstdint>
#include <memory>
#include <vector>

struct AudioVoice {
    uint64_t id = 0; // stable while the source (or one-shot) lives
    AudioClipPtr clip;
    uint64_t playSerial = 0; // changes whenever playback restarts
    double position = 0.0;   // seconds into the clip, at the time of Submit
    float gain = 1.0f;       // volume × bus × master, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when there is no device; the mixer then falls back to silence.
    virtual bool Open() = 0;
    virtual void Close() {}
    // The voices that should sound now; voices missing from the list stop.
    virtual void Submit(const std::vector<AudioVoice>& voices) = 0;
    // Browsers allow sound only after a touch; front ends call this on the first one.
    virtual void Resume() {}
    virtual const char* name() const = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    bool Open() override { return true; }
    void Submit(const std::vector<AudioVoice>& voices) override { lastVoices = voices; }
    const char* name() const override { return "null"; }
    std::vector<AudioVoice> lastVoices; // what would sound, for tests
};
