#pragma once
// Audio: clips (AudioClip.h), sources on objects (AudioSource.h), the mixer with
// its music and effect buses (AudioMixer.h), and the back ends (AudioBackend.h;
// OpenAL in engine/audio/openal, linked by the front ends).
//
//   auto* sfx = go->AddComponent<AudioSource>();
//   sfx->SetClip(clips[2]); sfx->Play();
//   AudioMixer::Get().SetBusVolume(AudioBus::Effects, 0.5f);
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
