#pragma once
// Each group of script steps registers itself from here.
#include "app/ScriptRunner.h"

void RegisterCoreSteps();
void RegisterInputSteps(); // tap, drag, press, stick, key, type
void RegisterCatSteps();   // dot, laser, camera, until state:
void RegisterLevelSteps(); // until completed, until goal:
void RegisterLeadStep();   // lead (the cat along a route)
void RegisterLureStep();   // lure (the cat's eye to the dot)
// press, tap and drag reaching things by name: text fields, UI elements, 3D objects
void RegisterNamedTargetSteps();
