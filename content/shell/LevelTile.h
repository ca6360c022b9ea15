#pragma once
// One tile of the level grid with its LevelButton wired: picture, number, name,
// stars, and the lock and price marks.
class GameObject;
namespace Level {
class LevelButton;
}

Level::LevelButton* BuildLevelTile(GameObject* grid, int index);
