#pragma once
// Each group of script steps registers itself from here.
#include "app/ScriptRunner.h"

void RegisterCoreSteps();
