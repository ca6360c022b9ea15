#pragma once
// The scenes the logic-frame benchmarks time, set up the same way for the native
// benchmark (Google Benchmark) and for its WebAssembly twin run under node, so
// both measure the same frames. Each setup builds its scene in `engine`, runs it
// to the state being measured and returns the frame to time; on failure it
// returns an empty function and says why in `error`.
//
//   Engine engine;
//   LogicFrameSetups::Quiet quiet;      // no log output while timing
//   LogicFrameSetups::ScratchData data; // a fresh private data folder
//   std::function<void()> frame = LogicFrameSetups::LevelPlay(engine, error);
//   frame();                            // one frame of level play
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include <functional>
#include <string>
#include <vector>

namespace LogicFrameSetups {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 3000;

// Keeps the log quiet while it lives.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    Log::Sink _previous;
};

// A fresh private data folder while it lives, so no player's save interferes.
class ScratchData {
public:
    ScratchData();
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

private:
    std::string _dir;
};

// The Sandbox with the cat walking round a point (its brain switched off, so no
// decision changes the work).
std::function<void()> SandboxCatWalking(Engine& engine, std::string& error);
// The Sandbox as `dotcat sim` runs it: brain on, nobody at the controls.
std::function<void()> SandboxAsSimulated(Engine& engine, std::string& error);
// The first level being played, entered from the start screen as a player
// does, the laser on.
std::function<void()> LevelPlay(Engine& engine, std::string& error);
// The level list, its entrance over, nobody touching it.
std::function<void()> LevelList(Engine& engine, std::string& error);

// Frame times in microseconds, sorted, and their percentile `p` (0..1).
double Percentile(const std::vector<double>& sortedMicros, double p);
} // namespace LogicFrameSetups
