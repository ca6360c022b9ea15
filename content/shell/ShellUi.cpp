/*
 * Assembles the shell's widgets from GameObjects and components, and names the sprites they draw
 * with. Node and Fill create the rectangles, AddImage and Label put graphics on them, and the
 * button and slider builders combine these and return the component the caller wires up. The
 * sprite functions pair a key and a size with a paint function and leave drawing and sharing to
 * ShellArt::Cached.
 */
#include "content/shell/ShellUi.h"
#include "content/art/GameArt.h"
#include "content/shell/ShellArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/UIAnimation/CuteButtonUIAnimation.h"
#include "game/UIManage/AdaptivaCanvas.h"

namespace ShellUi {

RectTransform* Rt(GameObject* go) {
    return RectTransformOf(go);
}

// A null parent makes a root node, as the tag template needs.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                 Vector2 anchor) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent->transform() : nullptr);
    RectTransform* rt = Rt(go);
    // With both anchors on one point, the size delta is the node's real size. With the anchors
    // apart it would be added to the distance between them, so size would no longer mean what
    // callers expect.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent->transform() : nullptr);
    Rt(go)->Stretch();
    return go;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    go->layer = 5; // "UI"
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<GameSystem::AdaptivaCanvas>();
    return go;
}

// Adds a new Image on each call, so call it once per node; a widget with a second picture, such as
// an icon on a disc, gives that picture its own child node.
Image* AddImage(GameObject* go, SpritePtr sprite, Color color, bool raycastTarget) {
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycastTarget;
    // Reads image->sprite because the parameter was moved from above. A sprite with a border is
    // sliced so its corners keep their shape when stretched; a null or borderless sprite keeps the
    // default type.
    if (image->sprite && !image->sprite->border.empty()) image->type = Image::Type::Sliced;
    return image;
}

Image* Card(GameObject* go, Color color, bool raycastTarget) {
    return AddImage(go, RoundSprite(), color, raycastTarget);
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, int fontSize, Color color,
            Vector2 position, Vector2 size, TextAnchor alignment, bool bold) {
    GameObject* go = Node(name, parent, position, size);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Text takes no pointer hits, so a caption lying over a button leaves the click to the
    // button's own image.
    label->raycastTarget = false;
    if (bold) label->fontStyle = FontStyle::Bold;
    return label;
}

Button* TextButton(const std::string& name, GameObject* parent, const std::string& caption, Vector2 position,
                   Vector2 size, int fontSize, Color color, Vector2 anchor) {
    GameObject* go = Node(name, parent, position, size, anchor);
    // The card must be a raycast target, since it is the surface that receives the button's
    // clicks.
    Card(go, color, true);
    auto* button = go->AddComponent<Button>();
    Label("Text", go, caption, fontSize, Color::white(), {0, 4}, size, TextAnchor::MiddleCenter, true);
    go->AddComponent<CuteButtonUIAnimation>();
    // The click sound is attached before the button is returned, so callers add only their own
    // action and need no sound of their own.
    button->onClick.AddListener([] { SoundEffectManager::PlaySound(0); });
    return button;
}

Button* IconButton(const std::string& name, GameObject* parent, SpritePtr icon, Vector2 position,
                   float diameter, Color color, Vector2 anchor) {
    GameObject* go = Node(name, parent, position, {diameter, diameter}, anchor);
    AddImage(go, DiscSprite(), color, true);
    auto* button = go->AddComponent<Button>();
    // The icon takes 62% of the disc's diameter, leaving a coloured rim: a 100 unit button gets a
    // 62 unit icon. It is no raycast target, so hits go to the disc.
    GameObject* glyph = Node("Icon", go, {0, 0}, {diameter * 0.62f, diameter * 0.62f});
    AddImage(glyph, std::move(icon), Color::white());
    go->AddComponent<CuteButtonUIAnimation>();
    button->onClick.AddListener([] { SoundEffectManager::PlaySound(5); });
    return button;
}

// Builds the bar as the root image, with a stretched area for the fill and another for the handle,
// then hands both moving rectangles to the Slider. The value is not set here; that is left to the
// caller.
Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                   float minValue, float maxValue, Color color) {
    GameObject* go = Node(name, parent, position, size);
    AddImage(go, RoundSprite(), Color::FromBytes(236, 222, 204), true);
    GameObject* fillArea = Fill("Fill Area", go);
    GameObject* fill = Fill("Fill", fillArea);
    AddImage(fill, RoundSprite(), color);
    GameObject* handleArea = Fill("Handle Slide Area", go);
    // Insets the handle's area by half the bar's height at each end. A 600 x 60 bar leaves 30
    // units on either side, so the area is 540 wide, while the fill area keeps the full 600.
    Rt(handleArea)->SetOffsetMin({size.y * 0.5f, 0});
    Rt(handleArea)->SetOffsetMax({-size.y * 0.5f, 0});
    // The knob is wider than the bar is high, 102 units on a 60 unit bar, which makes it easier to
    // grab.
    GameObject* handle = Node("Handle", handleArea, {0, 0}, {size.y * 1.7f, size.y * 1.7f});
    Image* knob = AddImage(handle, DiscSprite(), Color::white(), true);
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = Rt(fill);
    slider->handleRect = Rt(handle);
    slider->SetTargetGraphic(knob);
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    return slider;
}

// The 32 pixel border is a quarter of the 128 pixel picture, as RoundRect draws it; change the two
// together. The border is also what makes AddImage choose slicing.
SpritePtr RoundSprite() {
    return ShellArt::Cached(
        "shell-roundrect", 128, 128, [] { return ShellArt::RoundRect(128); }, 32.0f);
}
SpritePtr DiscSprite() {
    return ShellArt::Cached("shell-disc", 128, 128, [] { return ShellArt::Disc(128); });
}
SpritePtr BackgroundSprite() {
    return ShellArt::Cached("shell-background", 640, 300, [] { return ShellArt::Background(640, 300); });
}
// The two states need two keys: under one key, whichever star was painted first would be shared
// for both.
SpritePtr StarSprite(bool filled) {
    return filled ? ShellArt::Cached("art-star", 128, 128, [] { return GameArt::Star(true, 128); })
                  : ShellArt::Cached("art-star-empty", 128, 128, [] { return GameArt::Star(false, 128); });
}
SpritePtr LockSprite() {
    return ShellArt::Cached("art-lock", 128, 128, [] { return GameArt::Lock(128); });
}
SpritePtr CoinSprite() {
    return ShellArt::Cached("art-coin", 128, 128, [] { return GameArt::Coin(128); });
}
SpritePtr CatSprite(int status) {
    // The status is part of the key, so each mood has its own picture. It is captured by value
    // because painting happens later, when this call has already returned.
    return ShellArt::Cached("art-cat-" + std::to_string(status), 512, 512,
                            [status] { return GameArt::StatusPicture(status, 512); });
}
SpritePtr GearSprite() {
    return ShellArt::Cached("shell-gear", 128, 128, [] { return ShellArt::Gear(128); });
}
SpritePtr CrossSprite() {
    return ShellArt::Cached("shell-cross", 128, 128, [] { return ShellArt::Cross(128); });
}
SpritePtr ArrowSprite() {
    return ShellArt::Cached("shell-arrow", 128, 128, [] { return ShellArt::Arrow(128); });
}
SpritePtr PowerSprite() {
    return ShellArt::Cached("shell-power", 128, 128, [] { return ShellArt::Power(128); });
}
SpritePtr LaserSprite() {
    return ShellArt::Cached("shell-laser", 128, 128, [] { return ShellArt::LaserDot(128); });
}
SpritePtr StickBaseSprite() {
    return ShellArt::Cached("stick_base", 256, 256, [] { return GameArt::JoystickBase(256); });
}
SpritePtr StickKnobSprite() {
    return ShellArt::Cached("stick_knob", 128, 128, [] { return GameArt::JoystickKnob(128); });
}
SpritePtr WhiteSprite() {
    return nullptr; // an Image without a sprite is a plain colour
}

} // namespace ShellUi
