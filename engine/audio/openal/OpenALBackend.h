#pragma once
// Sound through OpenAL (the desktop's OpenAL Soft, emscripten's Web Audio
// OpenAL). Lives in its own library, engine_openal, so that the headless engine
// builds without OpenAL; front ends link it and install it on the mixer.
//
//   AudioMixer::Get().SetBackend(std::make_unique<OpenALBackend>());
//
// In a browser nothing is heard before the player's first touch, so the web
// front end makes it silent until Resume(): no voice is made, and no clip
// rendered, before then; what plays by then starts at its place in the clip.
#include "engine/audio/AudioBackend.h"
#include <map>
#include <memory>

class OpenALBackend : public AudioBackend {
public:
    // `silentUntilResumed`: make no voice before the first Resume().
    explicit OpenALBackend(bool silentUntilResumed = false);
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
