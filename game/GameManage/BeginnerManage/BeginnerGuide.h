#pragma once
// A guide panel shown once per player: how to use the laser ("NeedCat"), how to
// switch cameras ("CatBox", paused while open) and, on two pages, bans and
// switching the laser off ("BadCat", paused while open). Closing it clears the
// guide's flag in the player record and saves it, so it never shows again.
//
// The panel hides itself through its close button's own listener; FinishGuide
// only clears the flag and lets time run again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

class Button;
class GameObject;
class Image;
class Text;
namespace player {
class PlayerManage;
}

namespace Level {

class BeginnerGuide : public Behaviour {
public:
    Ref<GameObject> guideUI; // inactive until shown (scene-set)
    Ref<Button> backBtn;     // closes the guide
    Ref<Button> right;       // to the second page ("BadCat")
    Ref<Button> left;        // back to the first page ("BadCat")
    Ref<Text> text;
    Ref<Image> image;
    SpritePtr spriteA; // first page's picture
    SpritePtr spriteB; // second page's picture

    static inline const char* const kPageOneText =
        "尽可能避免触发“禁止事项”吧\r\n使用左上角的“重置按钮”重开本关";
    static inline const char* const kPageTwoText =
        "猫对激光聚精会神，也许会错过什么\r\n试试看关闭激光，让猫关注周围的事物吧";

    void Awake() override;

private:
    void FinishGuide();
    void RightBtn();
    void LeftBtn();
    void Show();

    Ref<player::PlayerManage> _player;
};

} // namespace Level
