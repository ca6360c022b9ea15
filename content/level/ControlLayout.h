#pragma once
// The in-level display as a template, "Prefabs/ControlLayout": restart and back
// in the top left corner, the countdown at the top, the foldable goal and ban
// panel at the top right, the laser stick at the bottom left, and the laser and
// camera buttons at the bottom right. Its LevelLayoutManage does the wiring.
//
// The goal panel is laid out at half size and shown doubled, so its lines keep
// the rules' font size of 25 and still read well on a phone.
namespace ControlLayoutTemplate {
inline constexpr const char* kPath = "Prefabs/ControlLayout";
// Visual size of the goal panel's layout units on the screen.
inline constexpr float kGoalPanelScale = 2.0f;
} // namespace ControlLayoutTemplate

void RegisterControlLayoutTemplate();
