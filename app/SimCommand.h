#pragma once
// `dotcat sim`: runs a scene headless with a fixed frame time and prints one
// JSON summary line last. Exit 0 on success, 1 when the script fails (a timed
// out "until"), 2 on bad arguments, an unknown scene or a bad script.
#include "engine/io/Json.h"
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Modules that have something to say in the summary or the trace (the cat's
// state machine, the level run) register a reporter.
struct SimReporter {
    // Fills or overwrites fields of the summary at the end of the run.
    std::function<void(Json& summary)> summarise;
    // After every frame; prints the trace lines of the channels asked for.
    std::function<void(std::ostream& out, const std::set<std::string>& channels)> afterFrame;
    // Before the scene loads: forget what an earlier run saw.
    std::function<void()> reset;
};

namespace SimReporters {
void Register(SimReporter reporter);
// Registers the reporters the game knows; safe to call more than once.
void RegisterAll();
std::vector<SimReporter>& All();
} // namespace SimReporters
