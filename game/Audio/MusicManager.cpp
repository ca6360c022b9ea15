/*
 * Requests for a pair end in PlayByIndex, which fades a playing source out through Stop and then
 * lets StartPlaying swap the clip and fade in. Both fades share fadeTween, so starting either one
 * kills the other. Update waits until the source is silent with no fade active, then asks the
 * current pair for another track.
 */
#include "game/Audio/MusicManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

MusicManager* MusicManager::Instance() {
    if (!_instance) {
        GameObject* go = GameObject::Create("MusicManager");
        go->AddComponent<MusicManager>();
        DontDestroyOnLoad(go);
    }
    return _instance.get();
}

void MusicManager::Awake() {
    if (_instance && _instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
}

bool MusicManager::SourcePlaying() const {
    return audioSource && audioSource->isPlaying();
}

void MusicManager::PlayByIndex(int index, float fadeDuration) {
    if (index < 0 || index >= static_cast<int>(musicList.size())) {
        Log::Warning("播放的音乐索引超出范围！");
        return;
    }
    // Set before the fade-out ends, so a repeated request for the same pair sees the new index and
    // leaves the change alone.
    currentIndex = index;
    AudioClipPtr clip = musicList[static_cast<size_t>(index)];
    if (SourcePlaying()) {
        // The fade may outlast this component; the Ref turns the callback into a no-op once it is
        // destroyed.
        Ref<MusicManager> self(this);
        Stop(fadeDuration, [self, clip, fadeDuration] {
            if (self) self->StartPlaying(clip, fadeDuration);
        });
    } else {
        StartPlaying(clip, fadeDuration);
    }
}

void MusicManager::Stop(float fadeDuration, std::function<void()> onComplete) {
    fadeTween.Kill();
    AudioSource* source = audioSource;
    if (!source) {
        if (onComplete) onComplete();
        return;
    }
    fadeTween = Tween::Volume(
                    source, [source] { return source->volume(); },
                    [source](float v) { source->SetVolume(v); }, 0.0f, fadeDuration)
                    .SetUpdate(true)
                    .OnComplete([source, onComplete = std::move(onComplete)] {
                        // Stop comes before onComplete because the callback may start a new clip
                        // on this same source, which a later Stop would cut.
                        source->Stop();
                        if (onComplete) onComplete();
                    });
}

void MusicManager::StartPlaying(AudioClipPtr newClip, float fadeDuration) {
    AudioSource* source = audioSource;
    if (!source) return;
    fadeTween.Kill();
    source->SetClip(std::move(newClip));
    source->loop = false; // a finished track makes room for the next of its pair
    source->Play();
    source->SetVolume(0.0f);
    fadeTween = Tween::Volume(
                    source, [source] { return source->volume(); },
                    [source](float v) { source->SetVolume(v); }, kVolume, fadeDuration)
                    .SetUpdate(true);
}

void MusicManager::PlayNext(float fadeDuration) {
    if (musicList.empty()) {
        Log::Warning("播放的音乐索引超出范围！");
        return;
    }
    // With four tracks, index 3 gives (3 + 1) % 4 = 0, back to the first.
    currentIndex = (currentIndex + 1) % static_cast<int>(musicList.size());
    PlayByIndex(currentIndex, fadeDuration);
}

void MusicManager::PlayFromZeroToOne(float fadeDuration) {
    if (musicList.size() < 2) {
        Log::Warning("音乐列表中没有足够的音乐来选择0~1范围！");
        return;
    }
    // currentIndex starts at 0, so it is the silence test that lets the first request through.
    if ((currentIndex != 0 && currentIndex != 1) || !SourcePlaying())
        PlayByIndex(Random::Int(0, 1), fadeDuration);
}

void MusicManager::PlayFromTwoToThree(float fadeDuration) {
    if (musicList.size() < 4) {
        Log::Warning("音乐列表中没有足够的音乐来选择2~3范围！");
        return;
    }
    if ((currentIndex != 2 && currentIndex != 3) || !SourcePlaying())
        PlayByIndex(Random::Int(2, 3), fadeDuration);
}

void MusicManager::Update() {
    // With an empty list only the first frame gets past this, so the warning about too few tracks
    // is logged at most once from here.
    if (musicList.empty() && !init) return;
    init = false;
    // A fade to silence is a change of track under way, not a track that ended.
    if (fadeTween.IsActive()) return;
    // An index above 3 belongs to neither pair, so nothing follows such a track when it ends.
    if ((currentIndex == 2 || currentIndex == 3) && !SourcePlaying())
        PlayFromTwoToThree(1.0f);
    else if ((currentIndex == 0 || currentIndex == 1) && !SourcePlaying())
        PlayFromZeroToOne(1.0f);
}
