/*
 * Mirrors the submitted voice list onto OpenAL sources. Submit matches voices by id: it makes a
 * source for a new id, restarts one whose serial or clip changed, passes on pause changes, and
 * releases those absent from the list. Sample buffers are cached per clip until Close, so voices
 * of the same clip share one. A null context means closed, and Submit does nothing then.
 */
#include "engine/audio/openal/OpenALBackend.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cstdint>
#include <vector>

struct OpenALBackend::State {
    struct Voice {
        ALuint source = 0;
        uint64_t serial = 0;
        AudioClipPtr clip;
        bool paused = false;
    };
    struct Buffer {
        AudioClipPtr clip; // keeps the pointer the cache is keyed by alive
        ALuint buffer = 0;
    };
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool silent = false; // until the first Resume()
    std::map<uint64_t, Voice> voices;
    std::map<const AudioClip*, Buffer> buffers;

    // Returns 0 when OpenAL refuses the buffer; nothing is cached then, so a later start tries
    // again.
    ALuint BufferFor(const AudioClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.buffer;
        // A deferred clip is rendered here, the first time it is heard.
        const std::vector<float>& samples = clip->Pcm();
        std::vector<int16_t> pcm(samples.size());
        // Samples are clamped first, so that 1.5 becomes 32767 and does not leave the 16-bit
        // range; 0.5 becomes 16383.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        ALuint buffer = 0;
        // Clears an older error, so that the checks below report on these calls alone.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip.get()] = {clip, buffer};
        return buffer;
    }

    void Release(Voice& v) {
        if (!v.source) return;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }
};

OpenALBackend::OpenALBackend(bool silentUntilResumed) : _state(std::make_unique<State>()) {
    _state->silent = silentUntilResumed;
}

OpenALBackend::~OpenALBackend() {
    Close();
}

bool OpenALBackend::Open() {
    if (_state->context) return true;
    _state->device = alcOpenDevice(nullptr);
    if (!_state->device) return false;
    _state->context = alcCreateContext(_state->device, nullptr);
    if (!_state->context || !alcMakeContextCurrent(_state->context)) {
        // Undoes a half-finished opening and leaves both pointers null, so that Open can be tried
        // again.
        if (_state->context) alcDestroyContext(_state->context);
        alcCloseDevice(_state->device);
        _state->context = nullptr;
        _state->device = nullptr;
        return false;
    }
    return true;
}

void OpenALBackend::Close() {
    if (!_state->context) return;
    // Voices go before buffers, since OpenAL refuses to delete a buffer that a source still uses.
    for (auto& [id, v] : _state->voices)
        _state->Release(v);
    _state->voices.clear();
    for (auto& [clip, b] : _state->buffers)
        alDeleteBuffers(1, &b.buffer);
    _state->buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_state->context);
    alcCloseDevice(_state->device);
    _state->context = nullptr;
    _state->device = nullptr;
}

void OpenALBackend::Resume() {
    _state->silent = false;
    if (_state->context) alcMakeContextCurrent(_state->context);
}

void OpenALBackend::Submit(const std::vector<AudioVoice>& voices) {
    if (!_state->context || _state->silent) return;
    std::vector<uint64_t> live;
    for (const AudioVoice& v : voices) {
        // A clip without samples is left out of live, so a source held under its id is released
        // below.
        if (!v.clip || v.clip->sampleCount() == 0) continue;
        live.push_back(v.id);
        State::Voice& voice = _state->voices[v.id];
        if (!voice.source) {
            alGetError();
            alGenSources(1, &voice.source);
            if (alGetError() != AL_NO_ERROR) {
                // The entry stays with source 0, so the next Submit tries again while the voice is
                // still listed.
                voice.source = 0;
                continue; // out of voices: this one stays silent
            }
            // Fixed at the listener's own position, so distance and direction leave the sound
            // unchanged.
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(voice.source, AL_POSITION, 0, 0, 0);
        }
        alSourcef(voice.source, AL_GAIN, v.gain);
        alSourcef(voice.source, AL_PITCH, v.pitch);
        alSourcei(voice.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        // A new entry has no clip yet and so lands here too. Play on the same clip raises the
        // serial, which restarts it from v.position.
        if (voice.serial != v.playSerial || voice.clip != v.clip) {
            ALuint buffer = _state->BufferFor(v.clip);
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(v.position));
            // With buffer 0 the source stays silent; serial and clip are recorded all the same, so
            // rendering is not retried every frame.
            if (buffer && !v.paused) alSourcePlay(voice.source);
            voice.serial = v.playSerial;
            voice.clip = v.clip;
            voice.paused = v.paused;
        } else if (v.paused != voice.paused) {
            if (v.paused)
                alSourcePause(voice.source);
            else
                alSourcePlay(voice.source);
            voice.paused = v.paused;
        }
    }
    for (auto it = _state->voices.begin(); it != _state->voices.end();) {
        if (std::find(live.begin(), live.end(), it->first) == live.end()) {
            _state->Release(it->second);
            it = _state->voices.erase(it);
        } else {
            ++it;
        }
    }
}
