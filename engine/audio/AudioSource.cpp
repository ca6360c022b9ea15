/*
 * Keeps the play state of one clip and moves it along as the mixer calls Advance; no sound is made
 * here. Enabling a source registers it with the mixer, and disabling it stops and unregisters it.
 * Play raises _playSerial, which tells both Advance and the back end that playback began anew.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include <cmath>

namespace {
// Gives null when no engine exists, where AudioMixer::Get() would assert; the teardown callbacks
// rely on that.
AudioMixer* ExistingMixer() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindService<AudioMixer>() : nullptr;
}
} // namespace

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    AudioMixer::Get().Register(this);
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioMixer* mixer = ExistingMixer()) mixer->Unregister(this);
}

void AudioSource::OnDestroy() {
    if (AudioMixer* mixer = ExistingMixer()) mixer->Unregister(this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the clip already in place leaves it playing.
    if (clip == _clip) return;
    // A source plays one clip: changing it silences the old one.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    _volume = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    _pitch = Mathf::Clamp(pitch, 0.05f, 3.0f);
}

void AudioSource::Play() {
    // Nothing to play, or a source that is switched off: stays silent.
    if (!_clip || _clip->length() <= 0.0f || !isActiveAndEnabled()) {
        Stop();
        return;
    }
    _playing = true;
    _paused = false;
    _position = 0.0;
    ++_playSerial;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _position = 0.0;
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    // Without a clip the length is 0, so the position is held at 0.
    const double length = _clip ? _clip->length() : 0.0;
    _position = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->length() <= 0.0f || !isActiveAndEnabled()) return;
    AudioMixer::Get().AddOneShot(this, std::move(clip), volumeScale);
}

void AudioSource::Advance(double seconds) {
    if (!_playing || _paused) return;
    // A clip started this frame begins sounding now; it ages from the next frame.
    if (_advancedSerial != _playSerial) {
        _advancedSerial = _playSerial;
        return;
    }
    const double length = _clip ? _clip->length() : 0.0;
    _position += seconds * _pitch;
    if (length <= 0.0) {
        Stop();
    } else if (_position >= length) {
        // The overshoot carries into the next round: at length 2.0 a position of 2.05 becomes
        // 0.05, where a reset to 0 would drift.
        if (loop)
            _position = std::fmod(_position, length);
        else
            Stop();
    }
}
