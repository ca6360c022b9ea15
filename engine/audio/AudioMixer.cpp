/*
 * Turns the registered sources and the running one-shots into one list of voices per frame and
 * hands it to the back end. AudioSource calls Register, AddOneShot and Unregister; AfterLateUpdate
 * then drops dead entries, ages what plays, builds the voices and submits them. Gain is worked out
 * during that step, so a volume change is heard from the next submit. Pausing the mixer stops the
 * ageing but keeps the voices in the list, marked as paused.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cmath>

// A back end is in place from here on, so the other methods use _backend without a null test.
AudioMixer::AudioMixer() : _backend(std::make_unique<NullAudioBackend>()) {
    _backend->Open();
}

AudioMixer::~AudioMixer() {
    _backend->Submit({});
    _backend->Close();
}

AudioMixer& AudioMixer::Get() {
    return Engine::Current().Service<AudioMixer>();
}

float AudioMixer::BusVolume(AudioBus bus) const {
    return _bus[static_cast<int>(bus)];
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    if (!std::isnan(volume)) _bus[static_cast<int>(bus)] = Mathf::Clamp01(volume);
}

void AudioMixer::SetMasterVolume(float volume) {
    if (!std::isnan(volume)) _master = Mathf::Clamp01(volume);
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old output is silenced and closed before the new one opens, so the two are never open
    // together. A null argument gives silence without a warning.
    _backend->Submit({});
    _backend->Close();
    if (backend && backend->Open()) {
        _backend = std::move(backend);
        return;
    }
    if (backend)
        Log::Warning(Str("Audio output '", backend->name(), "' could not be opened; the game runs silent."));
    _backend = std::make_unique<NullAudioBackend>();
    _backend->Open();
}

void AudioMixer::Register(AudioSource* source) {
    for (const Ref<AudioSource>& s : _sources)
        if (s.get() == source) return;
    // Ids start at 1, so 0 means none yet; a source keeps its id when it registers again.
    if (!source->_voiceId) source->_voiceId = NewVoiceId();
    _sources.emplace_back(source);
}

void AudioMixer::Unregister(AudioSource* source) {
    _sources.erase(std::remove_if(_sources.begin(), _sources.end(),
                                  [source](const Ref<AudioSource>& s) { return !s || s.get() == source; }),
                   _sources.end());
}

// The position of -1 marks a shot not yet begun: the next unpaused frame sets it to 0, and the one
// after adds its time, 0.032 for a frame of 0.016 at pitch 2.
void AudioMixer::AddOneShot(AudioSource* owner, AudioClipPtr clip, float volumeScale) {
    _oneShots.push_back(
        {Ref<AudioSource>(owner), std::move(clip), Mathf::Clamp01(volumeScale), -1.0, NewVoiceId()});
}

float AudioMixer::Gain(const AudioSource& s, float scale) const {
    // A muted source keeps its voice and its place, at gain 0.
    if (s.mute) return 0.0f;
    return s._volume * scale * _bus[static_cast<int>(s.bus)] * _master;
}

void AudioMixer::AfterLateUpdate() {
    const double dt = Time::unscaledDeltaTime;
    _sources.erase(
        std::remove_if(_sources.begin(), _sources.end(), [](const Ref<AudioSource>& s) { return !s; }),
        _sources.end());
    if (!_paused) {
        for (const Ref<AudioSource>& ref : _sources)
            if (AudioSource* s = ref.get()) s->Advance(dt);
        for (OneShot& shot : _oneShots)
            shot.position =
                shot.position < 0 ? 0.0 : shot.position + dt * (shot.owner ? shot.owner->_pitch : 1.0f);
    }
    // A one-shot ends with its clip, or with its source.
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                   [](const OneShot& shot) {
                                       // Shots without a live owner go here, which lets the voice
                                       // loop below dereference shot.owner unchecked.
                                       AudioSource* owner = shot.owner.get();
                                       return !owner || !owner->isActiveAndEnabled() ||
                                              shot.position >= shot.clip->length();
                                   }),
                    _oneShots.end());

    std::vector<AudioVoice>& voices = _voices;
    voices.clear();
    int sounding = 0;
    for (const Ref<AudioSource>& ref : _sources) {
        AudioSource* s = ref.get();
        if (!s || !s->_playing) continue;
        AudioVoice v;
        v.id = s->_voiceId;
        v.clip = s->_clip;
        v.playSerial = s->_playSerial;
        v.position = s->_position;
        v.gain = Gain(*s, 1.0f);
        v.pitch = s->_pitch;
        v.loop = s->loop;
        v.paused = s->_paused || _paused;
        if (!v.paused) ++sounding;
        voices.push_back(std::move(v));
    }
    for (const OneShot& shot : _oneShots) {
        AudioVoice v;
        v.id = shot.id;
        v.clip = shot.clip;
        // The serial is constant, as a shot has an id of its own and is started once.
        v.playSerial = 1;
        v.position = std::max(0.0, shot.position);
        v.gain = Gain(*shot.owner, shot.volumeScale);
        v.pitch = shot.owner->_pitch;
        v.paused = _paused;
        if (!v.paused) ++sounding;
        voices.push_back(std::move(v));
    }
    _lastVoiceCount = sounding;
    _backend->Submit(voices);
    voices.clear(); // lets go of the clips
}
