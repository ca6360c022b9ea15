#pragma once
// The start of a timed level: the game stands still (time scale 0) while the
// label counts 3, 2, 1 on real time, then shows "开始", hides itself and lets
// the game run. The whole countdown takes three real seconds; the level's
// stopwatch and the display's countdown bar run on scaled time, so both begin
// only when it ends.
//
//   _countdown = BeginCountdown(*this, countdownText);
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Text;

namespace Level {

class LevelRequirements;

inline constexpr int kCountdownFrom = 3;
inline constexpr const char* kCountdownGo = "开始";

// The sequence alone; the caller pauses the game.
Routine StartCountdown(Ref<Text> label);
// Shows the label, runs the sequence on `owner` and pauses the game.
RoutineHandle BeginCountdown(Behaviour& owner, const Ref<Text>& label);
// A level left during its countdown must not leave the game paused.
void EndCountdownEarly(const RoutineHandle& countdown);
// The level's deadline ban, checked every frame: advances the level's stopwatch
// by play time and tells whether it has reached the record's deadline. The
// frame that starts the countdown was already under way at full speed, so
// nothing counts until the countdown has ended.
bool DeadlinePassed(LevelRequirements& level, const RoutineHandle& countdown);

} // namespace Level
