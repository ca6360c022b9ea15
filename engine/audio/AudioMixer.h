#pragma once
// The audio server: every live AudioSource registers here. Once per frame (after
// LateUpdate) it advances playback by the unscaled frame time, ends clips that ran
// out, and submits what sounds to the back end. The settings set the bus volumes.
//
//   AudioMixer& mixer = AudioMixer::Get();
//   mixer.SetBusVolume(AudioBus::Music, player.musicVolum);
//   mixer.SetBusVolume(AudioBus::Effects, player.soundVolum);
//   mixer.SetBackend(std::make_unique<OpenALBackend>());  // a front end; silence when it cannot open
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineService.h"
#include <memory>
#include <vector>

class AudioMixer : public EngineService {
public:
    AudioMixer();
    ~AudioMixer() override;
    static AudioMixer& Get();

    float BusVolume(AudioBus bus) const;
    void SetBusVolume(AudioBus bus, float volume); // 0..1
    float masterVolume() const { return _master; }
    void SetMasterVolume(float volume);
    // Pauses every voice (the page or window went to the background).
    void SetPaused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }

    // Takes a back end; one that cannot open is replaced by the null back end and
    // a warning is logged, never an error.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }
    // Voices that sounded at the last submit.
    int playingCount() const { return _lastVoiceCount; }

    int Order() const override { return 100; }
    void AfterLateUpdate() override;

    // Used by AudioSource.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void AddOneShot(AudioSource* owner, AudioClipPtr clip, float volumeScale);
    uint64_t NewVoiceId() { return ++_nextVoiceId; }

private:
    struct OneShot {
        Ref<AudioSource> owner;
        AudioClipPtr clip;
        float volumeScale;
        double position;
        uint64_t id;
    };
    float Gain(const AudioSource& s, float scale) const;

    std::vector<Ref<AudioSource>> _sources;
    std::vector<OneShot> _oneShots;
    std::unique_ptr<AudioBackend> _backend;
    float _bus[2] = {1.0f, 1.0f};
    float _master = 1.0f;
    bool _paused = false;
    int _lastVoiceCount = 0;
    std::vector<AudioVoice> _voices; // the frame's list, kept so a frame allocates nothing
    uint64_t _nextVoiceId = 0;
};
