#include "app/SimCommand.h"

void RegisterCatReporter();   // cat_state, transitions, --trace states
void RegisterLevelReporter(); // level, --trace goals
void RegisterBuildReporter(); // build: the builder's placed objects
void RegisterPoseReporter();  // --trace poses

void SimReporters::RegisterAll() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterCatReporter();
    RegisterLevelReporter();
    RegisterBuildReporter();
    RegisterPoseReporter();
}
