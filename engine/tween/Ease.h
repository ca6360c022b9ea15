#pragma once
// Easing curves: map a cycle's progress t in 0..1 to the share of the way from
// the start value to the end value. Every curve gives exactly 0 at t = 0 and
// exactly 1 at t = 1, so tweens land on their end values; the back curves
// overshoot (leave 0..1) in between.
//
//   float share = Easing::Evaluate(Ease::OutBack, t, 1.5f);
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// The usual amount of overshoot of the back curves (about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;
// t is clamped to 0..1; overshoot only matters to the back curves.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
} // namespace Easing
