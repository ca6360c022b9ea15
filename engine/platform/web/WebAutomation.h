#pragma once
// What a test or a developer's console can read from the running page, as
// the headless build's scripts can: `window.dotcatScene` (the active scene)
// and `window.dotcatLocate(name)`, the page rectangle {x, y, width, height} in
// CSS pixels of the active UI element of that name (or path ending), or null.
// Automation then taps it with real touch events, through the same input path
// as a finger; `window.dotcatPointerDowns` counts the fingers and clicks that
// reached the game's input.
class Engine;
class WebCanvas;

namespace WebAutomation {
void Install(const WebCanvas& canvas);
// After every frame: publishes the scene name when it changed.
void AfterFrame(Engine& engine);
// Called by the input front end for every finger or button that goes down.
void CountPointerDown();
} // namespace WebAutomation
