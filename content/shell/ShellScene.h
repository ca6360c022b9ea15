#pragma once
// What the two menu screens share besides their layout: the surviving holders
// (catalogue, player record, pictures, music, sound effects) and the background.
class GameObject;

// The full-screen background of a menu canvas.
void BuildMenuBackground(GameObject* canvas);
// The survivors; built after the canvas, so the settings panel awakes first.
void BuildMenuSurvivors();
// The banner that tells the player when progress is not being saved (once per
// game: a second call finds the survivor and builds nothing).
void BuildSaveNotice();
