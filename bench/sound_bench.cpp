// Cost of synthesising the game's sounds at start-up: every effect, each
// music track, and the whole set as the game makes it.
#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"
#include <benchmark/benchmark.h>

namespace {
// One iteration makes twelve clips: six single effects, two meows and four chirps. DoNotOptimize
// keeps the compiler from dropping results that nothing reads.
void BM_AllSoundEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundEffects::MakeClick());
        benchmark::DoNotOptimize(SoundEffects::MakePop());
        benchmark::DoNotOptimize(SoundEffects::MakeShutter());
        benchmark::DoNotOptimize(SoundEffects::MakeLaserOn());
        benchmark::DoNotOptimize(SoundEffects::MakeLaserOff());
        benchmark::DoNotOptimize(SoundEffects::MakeJingle());
        for (int v = 0; v < 2; ++v)
            benchmark::DoNotOptimize(SoundEffects::MakeMeow(v));
        for (int v = 0; v < 4; ++v)
            benchmark::DoNotOptimize(SoundEffects::MakeChirp(v));
    }
}
BENCHMARK(BM_AllSoundEffects)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
    // The benchmark argument indexes this table. DenseRange includes both ends, so 0 to 3 covers
    // the four songs; a fifth needs an entry here and a wider range there.
    Music::Song (*const songs[])() = {Songs::SunnyWindowsill, Songs::AfternoonNap, Songs::ChaseTheDot,
                                      Songs::PawsParade};
    // The song is composed once, outside the loop, so only Music::Render is timed.
    const Music::Song song = songs[state.range(0)]();
    double seconds = 0.0;
    for (auto _ : state) {
        AudioClipPtr clip = Music::Render(song);
        seconds = clip->length();
        benchmark::DoNotOptimize(clip);
    }
    state.SetLabel(song.name);
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Here make() runs inside the loop, so composing each song is timed along with rendering it. The
// jingle is the one sound effect included.
void BM_AllGameSoundsFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundEffects::MakeJingle());
        for (auto make : {Songs::SunnyWindowsill, Songs::AfternoonNap, Songs::ChaseTheDot, Songs::PawsParade})
            benchmark::DoNotOptimize(Music::Render(make()));
    }
}
BENCHMARK(BM_AllGameSoundsFromScratch)->Unit(benchmark::kMillisecond);
} // namespace
