#pragma once
// Plays one clip at a time on a bus (music or effects) at a volume.
//
//   AudioSource* src = go->AddComponent<AudioSource>();
//   src->bus = AudioBus::Music;
//   src->SetClip(track);   // a different clip stops what was playing
//   src->loop = true;
//   src->Play();           // from the start
//   src->SetVolume(0.2f);
//   if (!src->isPlaying()) ...
//
// Playback follows the engine's unscaled clock (sound goes on at time scale 0):
// a clip that is not looped stops by itself once its length has passed, also
// headless. A disabled or inactive source is silent and stops.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include <cstdint>

enum class AudioBus { Music = 0, Effects = 1 };

class AudioSource : public Component {
public:
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    AudioClipPtr clip() const { return _clip; }
    void SetClip(AudioClipPtr clip);
    float volume() const { return _volume; }
    void SetVolume(float volume); // 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch); // 0.05..3, also the playback speed

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _playing && _paused; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(_position); }
    void SetTime(float seconds);
    // Plays a clip over whatever plays, at volume × volumeScale, to its end.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixer;
    void Advance(double seconds); // by the mixer, once per frame

    AudioClipPtr _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _playing = false;
    bool _paused = false;
    double _position = 0.0;
    uint64_t _playSerial = 0;
    uint64_t _advancedSerial = 0;
    uint64_t _voiceId = 0;
};
