#pragma once
// The sound synthesiser: everything the game hears is made here, the first time it is heard.
//
//   #include "content/audio/Synth.h"
//   Synth::Buffer b(Synth::SecondsToSamples(0.5f, 44100));
//   Synth::AddGlockenspiel(b, 44100, 0, Synth::MidiToHz(72), 0.8f);
//   Synth::ApplyReverb(b, 44100, 0.5f, 0.3f);
//   Synth::Normalize(b, 0.8f);
//   AudioClipPtr clip = Synth::MakeClip("ding", 44100, std::move(b));
//
// Pieces: Oscillator.h (table sine, band-limited saw and square), Noise.h,
// Envelope.h (ADSR, decays, breakpoint curves), Filter.h (one-pole, state
// variable), Echo.h (delay and room), Instruments.h (notes and drum hits),
// CatVoice.h (formant voice), SampleOps.h (normalise, fades, clips).
// The game's own clips: SoundEffects.h, Song.h and Songs.h, and GameSounds.h
// which numbers them the way the game's code plays them.
#include "content/audio/CatVoice.h"
#include "content/audio/Echo.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Instruments.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/SampleOps.h"
