#pragma once
// A feedback delay whose repeats get darker, and a small room reverb made of
// comb and all-pass filters. Both work on whole buffers in place and let their
// tails ring only as long as the buffer is: callers leave room at the end.
#include <vector>

namespace Synth {
// Adds repeats of `signal` every `delaySeconds`, each `feedback` times the last,
// mixed in at `wet`.
void ApplyEcho(std::vector<float>& signal, float sampleRate, float delaySeconds, float feedback, float wet,
               float dampingHz = 3000.0f);

// A soft room: `size` 0..1 sets the tail length, `wet` the level of the tail.
void ApplyReverb(std::vector<float>& signal, float sampleRate, float size, float wet);
} // namespace Synth
