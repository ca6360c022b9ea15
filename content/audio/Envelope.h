#pragma once
// Amplitude and parameter shapes over time, in seconds.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Synth {
// Attack, decay to a sustain level while the key is held, release after it.
// The release starts from wherever the curve is when the key lets go, so a
// note shorter than its attack does not jump.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;

    float Held(float t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) return 1.0f + (sustain - 1.0f) * (t / decay);
        return sustain;
    }
    float At(float t, float gate) const {
        if (t < 0.0f) return 0.0f;
        if (t < gate) return Held(t);
        const float r = (t - gate) / release;
        return r >= 1.0f ? 0.0f : Held(gate) * (1.0f - r) * (1.0f - r);
    }
    float Length(float gate) const { return gate + release; }
};

// An exponential fall computed by one multiplication per sample.
struct Decay {
    float level = 1.0f;
    float factor = 1.0f;
    Decay(float seconds, float sampleRate) : factor(std::exp(-1.0f / (seconds * sampleRate))) {}
    float Next() {
        const float now = level;
        level *= factor;
        return now;
    }
};

// A value drawn through breakpoints (time, value), linear between them and
// held beyond the ends: pitch glides, formant movement, loudness contours.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<float, float>> points) : _points(points) {}
    float At(float t) const {
        if (_points.empty()) return 0.0f;
        if (t <= _points.front().first) return _points.front().second;
        for (size_t i = 1; i < _points.size(); ++i) {
            if (t <= _points[i].first) {
                const auto& a = _points[i - 1];
                const auto& b = _points[i];
                const float span = b.first - a.first;
                return span > 0.0f ? a.second + (b.second - a.second) * (t - a.first) / span : b.second;
            }
        }
        return _points.back().second;
    }
    float EndTime() const { return _points.empty() ? 0.0f : _points.back().first; }

private:
    std::vector<std::pair<float, float>> _points;
};
} // namespace Synth
