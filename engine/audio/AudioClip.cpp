#include "engine/audio/AudioClip.h"
#include <cassert>

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, size_t sampleCount,
                                                     std::function<std::vector<float>()> render) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->_deferredCount = sampleCount;
    clip->_render = std::move(render);
    return clip;
}

const std::vector<float>& AudioClip::Pcm() const {
    if (!_render) return samples;
    std::function<std::vector<float>()> render = std::move(_render);
    _render = nullptr;
    samples = render();
    assert(samples.size() == _deferredCount);
    // The length was promised before the samples existed and playback already ran by it: keep it.
    samples.resize(_deferredCount, 0.0f);
    return samples;
}
