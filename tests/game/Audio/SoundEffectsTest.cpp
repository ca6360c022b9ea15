/*
 * Plays numbered sound effects and checks which one is heard. MakePlayer builds a manager with its
 * own source and a list of clips, where the clip at index n is named "effect" plus n. Sounding
 * reads that name back from the source, so a test compares the number it asked for with the name
 * still playing. Requests go in by three ways: the manager's own method, its static call and the
 * separate entry component.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"
#include "tests/support/EngineFixture.h"

namespace {

AudioClipPtr Clip(int number) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = Str("effect", number);
    // The clip must outlast a frame: NewEffectCutsTheOneStillSounding runs one and still expects
    // it to be playing.
    clip->samples.assign(4410, 0.1f);
    return clip;
}

class SoundEffectsTest : public EngineTest {
protected:
    SoundEffectManager* MakePlayer(int clips) {
        ConstructionScope scope;
        GameObject* go = GameObject::Create("SoundEffects");
        auto* player = go->AddComponent<SoundEffectManager>();
        player->audioSource = go->AddComponent<AudioSource>();
        for (int i = 0; i < clips; ++i)
            player->soundEffectsList.push_back(Clip(i));
        return player;
    }
    static std::string Sounding(const SoundEffectManager* player) {
        AudioSource* source = player->audioSource.get();
        return source && source->isPlaying() && source->clip() ? source->clip()->name : "";
    }
};

TEST_F(SoundEffectsTest, NewEffectCutsTheOneStillSounding) {
    SoundEffectManager* player = MakePlayer(12);
    auto* entry = GameObject::Create("entry")->AddComponent<Audio::SoundEffectInterface>();
    entry->Play(2);
    entry->Play(7);
    EXPECT_EQ(Sounding(player), "effect7");
    Frames(1);
    EXPECT_EQ(Sounding(player), "effect7");
}

TEST_F(SoundEffectsTest, NumbersOutsideTheListAreIgnored) {
    SoundEffectManager* player = MakePlayer(4);
    player->PlaySoundEffect(1);
    // Four clips make 0 to 3 valid, so -1 and 4 lie just outside either end. Effect 1 must also
    // survive the calls, so an ignored number may not stop the source either.
    for (int number : {-1, 4, 12})
        SoundEffectManager::PlaySound(number);
    EXPECT_EQ(Sounding(player), "effect1");
}

TEST_F(SoundEffectsTest, LaterPlayerRemovesItselfAndTheFirstKeepsItsListAndSource) {
    SoundEffectManager* first = MakePlayer(3);
    EXPECT_EQ(first->gameObject()->scene(), &engine.persistentScene());
    SoundEffectManager* second = MakePlayer(1);
    // Fetched before the frame, because the second manager removes itself during it and its
    // pointer must not be used afterwards.
    GameObject* secondObject = second->gameObject();
    Frames(1);
    EXPECT_EQ(SoundEffectManager::Instance.get(), first);
    EXPECT_EQ(secondObject->GetComponent<SoundEffectManager>(), nullptr);
    EXPECT_TRUE(secondObject->IsAlive());
    EXPECT_EQ(first->soundEffectsList.size(), 3u);
    // Index 2 exists only in the first player's list of three, so hearing effect2 shows which
    // player answered.
    SoundEffectManager::PlaySound(2);
    EXPECT_EQ(Sounding(first), "effect2");
}

TEST_F(SoundEffectsTest, EntryPointWithoutAPlayerStaysSilent) {
    auto* entry = GameObject::Create("entry")->AddComponent<Audio::SoundEffectInterface>();
    EXPECT_EQ(Audio::SoundEffectInterface::Instance.get(), entry);
    entry->Play(1);
    auto* newer = GameObject::Create("newer")->AddComponent<Audio::SoundEffectInterface>();
    EXPECT_EQ(Audio::SoundEffectInterface::Instance.get(), newer);
}

} // namespace
