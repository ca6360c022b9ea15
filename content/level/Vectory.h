#pragma once
// The results panel as a template, "Prefabs/Vectory": a dimmed screen, and on a
// card the level's name on a ribbon, three star places, the comment, the goal
// and ban lines, and the buttons "reset" (play again), "back" (the level list)
// and "nextBtn" (the level list on the next level's page).
namespace VectoryTemplate {
inline constexpr const char* kPath = "Prefabs/Vectory";
inline constexpr float kLinesScale = 2.0f; // the lines keep font size 25 and are shown doubled
} // namespace VectoryTemplate

void RegisterVectoryTemplate();
