/*
 * Runs the seven group registrations, in a fixed order, on the first call only; later calls return
 * at once.
 */
#include "app/ScriptStepGroups.h"

void ScriptSteps::RegisterAll() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterCoreSteps();
    RegisterInputSteps();
    RegisterCatSteps();
    RegisterLeadStep();
    RegisterLureStep();
    RegisterLevelSteps();
    RegisterNamedTargetSteps();
}
