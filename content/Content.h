#pragma once
// Registers every scene and template of the game with the engine's registries.
// Safe to call more than once.
void RegisterContent();
