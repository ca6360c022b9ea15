#pragma once
// One tile of the level grid: the picture, the display name, the stars earned,
// and marks for a locked level and for one still to be bought.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/GameManage/LevelManage/Level.h"
#include <vector>

class Button;
class GameObject;
class Image;
class Text;

namespace Level {

class LevelButton : public Behaviour {
public:
    LevelPtr currentLevel;
    Ref<Button> _btn; // its click opens the level page (Choselevel)
    std::vector<Ref<GameObject>> star;
    int levelNum = 0;
    Ref<Text> levelName;
    Ref<Image> img;
    // The tile's own marks; absent marks are simply not shown.
    Ref<GameObject> lockMark;     // while the level is locked
    Ref<GameObject> purchaseMark; // while it still has to be bought
    Ref<Text> priceText;          // the price on the purchase mark

    void InitLevelPf(const LevelPtr& level);
    void Choselevel();

private:
    void Init(const Level& level);
};

} // namespace Level
