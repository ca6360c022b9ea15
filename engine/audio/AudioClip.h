#pragma once
// A sound: mono 32-bit float PCM at a sample rate. Clips are made by our own
// synthesiser; nothing is loaded from files.
//
// A deferred clip knows its length at once but renders its samples only when
// they are first asked for (the first time it is heard), so music a run never
// plays is never made. Playback follows the length, so a headless run, which
// never asks for samples, times its clips exactly as a run with sound does:
//
//   auto song = AudioClip::Deferred("song", 22050, 22050 * 90, [] { return RenderSong(); });
//   song->length();  // 90 s, nothing rendered yet
//   song->Pcm();     // renders once, then returns the same samples
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    // Mono, -1..1; empty in a deferred clip until Pcm() renders it.
    mutable std::vector<float> samples;

    size_t sampleCount() const { return _render ? _deferredCount : samples.size(); }
    float length() const {
        return sampleRate > 0 ? static_cast<float>(sampleCount()) / static_cast<float>(sampleRate) : 0.0f;
    }

    // `render` must return exactly `sampleCount` samples; it runs at most once.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, size_t sampleCount,
                                                     std::function<std::vector<float>()> render);
    // The samples, rendered first when the clip is deferred and not rendered yet.
    const std::vector<float>& Pcm() const;
    bool rendered() const { return !_render; }

private:
    mutable std::function<std::vector<float>()> _render;
    size_t _deferredCount = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
