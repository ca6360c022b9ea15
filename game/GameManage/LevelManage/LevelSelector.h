#pragma once
// Keeps the level grid's cells at their designed size on screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class GameObject;
class GridLayoutGroup;
namespace GameSystem {
class AdaptivaCanvas;
}

namespace Level {

class LevelSelector : public Behaviour {
public:
    Ref<GameObject> content; // carries the grid layout
    int levelNum = 0;
    Ref<GameSystem::AdaptivaCanvas> _adaptivaCanvas;

    void Start() override;

private:
    void GridAdaptive();

    Ref<GridLayoutGroup> _grid;
    Vector2 _startPos;
    Vector2 _endPos;
};

} // namespace Level
