#pragma once
// The background music: one player that survives scene loads and plays a track
// of one of two pairs (0 and 1 for the menus, 2 and 3 for the levels), fading
// between tracks. A track that ends is followed by a random one of its pair.
//
//   MusicManager::Instance()->PlayFromTwoToThree(1.0f); // a level's pair
//
// Fades run on real time, so music changes also during the paused start
// countdown of the timed levels.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include <functional>
#include <vector>

class AudioSource;

class MusicManager : public Behaviour {
public:
    // The live player; made (without tracks, so silent) when a scene has none.
    static MusicManager* Instance();

    Ref<AudioSource> audioSource;
    Tween fadeTween;
    std::vector<AudioClipPtr> musicList;
    int currentIndex = 0;
    bool init = true;

    // The volume every track settles at.
    static constexpr float kVolume = 0.2f;

    void Awake() override;
    void Update() override;

    void PlayByIndex(int index, float fadeDuration);
    void Stop(float fadeDuration, std::function<void()> onComplete);
    void StartPlaying(AudioClipPtr newClip, float fadeDuration);
    void PlayNext(float fadeDuration);
    void PlayFromZeroToOne(float fadeDuration);
    void PlayFromTwoToThree(float fadeDuration);

private:
    bool SourcePlaying() const;
    static inline Ref<MusicManager> _instance;
};
