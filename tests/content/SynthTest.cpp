/*
 * Checks the synthesizer's building blocks on single values and short buffers. Oscillators, noise,
 * envelopes and curves are asked for one value at a time, while the echo, level, fade and
 * instrument functions change a sample buffer in place. Phase is counted in cycles rather than
 * radians, so 1.0 is a full turn.
 */
#include "content/audio/Synth.h"
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

TEST(SynthTest, TableSineMatchesTheLibrary) {
    const float phases[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 0.999f, 1.3f, -0.2f, 7.62f};
    for (float p : phases)
        EXPECT_NEAR(Synth::Sine(p), std::sin(Synth::TwoPi * p), 2e-6f) << p;
}

TEST(SynthTest, WrapKeepsPhaseInTheUnitInterval) {
    // Negative phases wrap upwards, -0.25 to 0.75, and a whole number gives 0, never 1.
    const float cases[][2] = {{0.0f, 0.0f},   {0.5f, 0.5f},    {1.0f, 0.0f},
                              {1.25f, 0.25f}, {-0.25f, 0.75f}, {-1.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Synth::Wrap01(c[0]), c[1]) << c[0];
}

TEST(SynthTest, BandLimitedSawHasNoOffsetAndStaysInRange) {
    const float rate = 22050.0f, hz = 1234.5f;
    Synth::Phasor p;
    double sum = 0.0;
    float peak = 0.0f;
    const int n = 22050;
    for (int i = 0; i < n; ++i) {
        // The second argument is the phase step per sample, about 0.056 here. The run lasts one
        // second, or 1234.5 cycles, and the odd half cycle shifts the mean far less than the 0.01
        // allowed.
        const float v = Synth::Saw(p.Advance(hz, rate), hz / rate);
        sum += v;
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(sum / n, 0.0, 0.01);
    EXPECT_LE(peak, 1.05f);
}

TEST(SynthTest, NoiseRepeatsForASeedAndStaysInRange) {
    Synth::Noise a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        // Kept in a variable because each call to Next moves the generator on; all three must
        // advance once per round to stay in step.
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(SynthTest, AdsrReleasesFromWhereverItIsWithoutAJump) {
    const Synth::Adsr env{0.1f, 0.2f, 0.5f, 0.3f};
    // Let go during the attack, during the decay and while sustaining.
    for (float gate : {0.05f, 0.2f, 1.0f}) {
        // Compares the level just before and just after letting go. With a gate of 0.2 the decay
        // is still above the sustain level, so a release that started from 0.5 would show as a
        // jump.
        EXPECT_NEAR(env.At(gate - 1e-4f, gate), env.At(gate + 1e-4f, gate), 2e-3f) << gate;
        EXPECT_NEAR(env.At(env.Length(gate), gate), 0.0f, 1e-6f);
    }
    EXPECT_EQ(env.At(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(env.At(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(env.At(0.6f, 1.0f), 0.5f);
}

TEST(SynthTest, CurveInterpolatesAndHoldsBeyondItsEnds) {
    const Synth::Curve curve{{0.0f, 100.0f}, {1.0f, 200.0f}, {2.0f, 0.0f}};
    const float cases[][2] = {{-1.0f, 100.0f}, {0.0f, 100.0f}, {0.5f, 150.0f}, {1.0f, 200.0f},
                              {1.75f, 50.0f},  {2.0f, 0.0f},   {9.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(curve.At(c[0]), c[1]) << c[0];
}

TEST(SynthTest, EchoRepeatsAnImpulseAfterTheDelayAndFades) {
    std::vector<float> b(1000, 0.0f);
    b[0] = 1.0f;
    // At 1000 samples per second the 0.1 second delay is 100 samples, so index 50 must stay
    // silent. The repeats are summed over 100 samples each, since damping spreads them out.
    Synth::ApplyEcho(b, 1000.0f, 0.1f, 0.5f, 0.5f, 450.0f);
    EXPECT_EQ(b[0], 1.0f);
    EXPECT_EQ(b[50], 0.0f);
    EXPECT_GT(b[100], 0.0f); // first repeat, blurred a little by the damping
    float firstRepeat = 0.0f, secondRepeat = 0.0f;
    for (int i = 90; i < 190; ++i)
        firstRepeat += b[static_cast<size_t>(i)];
    for (int i = 190; i < 290; ++i)
        secondRepeat += b[static_cast<size_t>(i)];
    EXPECT_GT(firstRepeat, secondRepeat);
    EXPECT_GT(secondRepeat, 0.0f);
}

TEST(SynthTest, FadeEdgesEndsAtExactlyZeroAndNormalizeHitsThePeak) {
    std::vector<float> b(100, 0.5f);
    b[40] = -2.0f;
    // The loudest sample is the negative one, so the scale is 0.8 / 2 = 0.4 and 0.5 becomes 0.2.
    // Index 50 lies outside both 10 sample fades and still shows that value.
    Synth::Normalize(b, 0.8f);
    EXPECT_FLOAT_EQ(Synth::Peak(b), 0.8f);
    Synth::FadeEdges(b, 10, 10);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_EQ(b.back(), 0.0f);
    EXPECT_FLOAT_EQ(b[50], 0.2f);
    std::vector<float> silent(10, 0.0f);
    // Silence has no peak to scale from and must stay at zero.
    Synth::Normalize(silent, 0.8f);
    EXPECT_EQ(Synth::Peak(silent), 0.0f);
}

TEST(SynthTest, InstrumentsWriteOnlyTheirOwnSpanAndNotPastTheEnd) {
    const float rate = 22050.0f;
    // The buffer holds one second and the notes start halfway, so the 2 second pluck has only half
    // a second of room.
    std::vector<float> b(22050, 0.0f);
    const int start = 11025;
    Synth::AddMarimba(b, rate, start, 440.0f, 0.2f, 1.0f);
    Synth::AddPluck(b, rate, start, 330.0f, 2.0f, 1.0f, 3); // rings past the end: cut, no overrun
    Synth::AddKick(b, rate, b.size() - 10, 1.0f);
    for (int i = 0; i < start; ++i)
        ASSERT_EQ(b[static_cast<size_t>(i)], 0.0f) << i;
    EXPECT_GT(Synth::Peak(b), 0.1f);
}
