#pragma once
// Sound through OpenAL (the desktop's OpenAL Soft, emscripten's Web Audio
// OpenAL). Lives in its own library, engine_openal, so that the headless engine
// builds without OpenAL; front ends link it and install it on the mixer.
//
//   AudioMixer::Get().SetBackend(std::make_unique<OpenALBackend>());
#include "engine/audio/AudioBackend.h"
#include <map>
#include <memory>

class OpenALBackend : public AudioBackend {
public:
    OpenALBackend();
    ~OpenALBackend() override;
    bool Open() override;
    void Close() override;
    void Submit(const std::vector<AudioVoice>& voices) override;
    void Resume() override;
    const char* name() const override { return "openal"; }

private:
    struct State;
    std::unique_ptr<State> _state;
};
