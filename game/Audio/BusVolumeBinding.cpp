#include "game/Audio/BusVolumeBinding.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"

void BusVolumeBinding::Awake() {
    if (slider) slider->onValueChanged.AddListener(this, &BusVolumeBinding::Apply);
}

void BusVolumeBinding::Start() {
    // The settings panel may have loaded the saved value before this listened.
    if (slider) Apply(slider->value());
}

void BusVolumeBinding::Apply(float volume) {
    AudioMixer::Get().SetBusVolume(bus, volume);
}
