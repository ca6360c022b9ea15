#pragma once
// The building blocks of the shell's screens, laid out in reference canvas units
// (2640 x 1200; positions are anchored positions, (0, 0) the parent's centre
// unless anchors say otherwise).
//
//   GameObject* canvas = ShellUi::MakeCanvas("UICanvas", 0);
//   Button* start = ShellUi::TextButton("FirstStart", menu, "开始游戏", {0, -90}, {640, 190}, 80);
//   start->onClick.AddListener(gm, &GameManage::FirstStart);
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include <string>

class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;

namespace ShellUi {

// The shell's colours.
namespace Colors {
inline constexpr Color ink = Color::FromBytes(92, 60, 46);
inline constexpr Color softInk = Color::FromBytes(150, 110, 90);
inline constexpr Color primary = Color::FromBytes(244, 132, 70);
inline constexpr Color secondary = Color::FromBytes(86, 178, 170);
inline constexpr Color danger = Color::FromBytes(232, 98, 100);
inline constexpr Color quiet = Color::FromBytes(176, 160, 150);
inline constexpr Color card = Color::FromBytes(255, 250, 242);
inline constexpr Color tile = Color::FromBytes(255, 246, 232);
inline constexpr Color dim = Color(0.16f, 0.1f, 0.08f, 0.55f);
} // namespace Colors

RectTransform* Rt(GameObject* go);
// A UI node of `size` at `position` from the anchor point (both anchors at `anchor`).
GameObject* Node(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                 Vector2 anchor = {0.5f, 0.5f});
// A node covering its parent.
GameObject* Fill(const std::string& name, GameObject* parent);
// A screen root: a canvas scaled to the screen by AdaptivaCanvas.
GameObject* MakeCanvas(const std::string& name, int sortingOrder);

Image* AddImage(GameObject* go, SpritePtr sprite, Color color, bool raycastTarget = false);
// A 9-sliced rounded card.
Image* Card(GameObject* go, Color color, bool raycastTarget = true);
Text* Label(const std::string& name, GameObject* parent, const std::string& text, int fontSize, Color color,
            Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter,
            bool bold = false);
// A rounded button with a white caption, springy (CuteButtonUIAnimation).
Button* TextButton(const std::string& name, GameObject* parent, const std::string& caption, Vector2 position,
                   Vector2 size, int fontSize, Color color = Colors::primary, Vector2 anchor = {0.5f, 0.5f});
// A round button with a white icon.
Button* IconButton(const std::string& name, GameObject* parent, SpritePtr icon, Vector2 position,
                   float diameter, Color color, Vector2 anchor = {0.5f, 0.5f});
Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                   float minValue, float maxValue, Color color);

// The shell's shared sprites.
SpritePtr RoundSprite();
SpritePtr DiscSprite();
SpritePtr BackgroundSprite();
SpritePtr StarSprite(bool filled);
SpritePtr LockSprite();
SpritePtr CoinSprite();
// The cat's face in one of its moods (GameArt::StatusIndex).
SpritePtr CatSprite(int status);
SpritePtr GearSprite();
SpritePtr CrossSprite();
SpritePtr ArrowSprite();
SpritePtr PowerSprite();
SpritePtr LaserSprite();
// The on-screen stick's base and knob.
SpritePtr StickBaseSprite();
SpritePtr StickKnobSprite();
SpritePtr WhiteSprite();

} // namespace ShellUi
