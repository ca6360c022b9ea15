#include "game/GameManage/LevelManage/LevelSelector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/UIManage/AdaptivaCanvas.h"

namespace Level {

void LevelSelector::Start() {
    if (content) _grid = content->GetComponent<GridLayoutGroup>();
    GridAdaptive();
}

void LevelSelector::GridAdaptive() {
    if (!_grid || !_adaptivaCanvas) return;
    // The grid is meant to appear at the screen factor. A canvas that already
    // scales by that factor has done the work; multiplying the cells again would
    // shrink them twice, to tiles too small to tap on a small phone.
    float applied = 1.0f;
    if (RectTransform* rt = _grid->rectTransform())
        if (Canvas* canvas = rt->canvas()) applied = canvas->scaleFactor();
    const float factor = _adaptivaCanvas->factor / (applied > 0.0f ? applied : 1.0f);
    _grid->cellSize = _grid->cellSize * factor;
    _grid->spacing = _grid->spacing * factor;
}

} // namespace Level
