#pragma once
// Ties a volume slider to a mixer bus: the settings panel's music and effect
// sliders set what is heard, from the saved value on and at every change.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Slider;

class BusVolumeBinding : public Behaviour {
public:
    Ref<Slider> slider;
    AudioBus bus = AudioBus::Music;

    void Awake() override;
    void Start() override;

private:
    void Apply(float volume);
};
