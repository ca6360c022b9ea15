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

GameObject* Node(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                 Vector2 anchor) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent->transform() : nullptr);
    RectTransform* rt = Rt(go);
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

Image* AddImage(GameObject* go, SpritePtr sprite, Color color, bool raycastTarget) {
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycastTarget;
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
    label->raycastTarget = false;
    if (bold) label->fontStyle = FontStyle::Bold;
    return label;
}

Button* TextButton(const std::string& name, GameObject* parent, const std::string& caption, Vector2 position,
                   Vector2 size, int fontSize, Color color, Vector2 anchor) {
    GameObject* go = Node(name, parent, position, size, anchor);
    Card(go, color, true);
    auto* button = go->AddComponent<Button>();
    Label("Text", go, caption, fontSize, Color::white(), {0, 4}, size, TextAnchor::MiddleCenter, true);
    go->AddComponent<CuteButtonUIAnimation>();
    button->onClick.AddListener([] { SoundEffectManager::PlaySound(0); });
    return button;
}

Button* IconButton(const std::string& name, GameObject* parent, SpritePtr icon, Vector2 position,
                   float diameter, Color color, Vector2 anchor) {
    GameObject* go = Node(name, parent, position, {diameter, diameter}, anchor);
    AddImage(go, DiscSprite(), color, true);
    auto* button = go->AddComponent<Button>();
    GameObject* glyph = Node("Icon", go, {0, 0}, {diameter * 0.62f, diameter * 0.62f});
    AddImage(glyph, std::move(icon), Color::white());
    go->AddComponent<CuteButtonUIAnimation>();
    button->onClick.AddListener([] { SoundEffectManager::PlaySound(5); });
    return button;
}

Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                   float minValue, float maxValue, Color color) {
    GameObject* go = Node(name, parent, position, size);
    AddImage(go, RoundSprite(), Color::FromBytes(236, 222, 204), true);
    GameObject* fillArea = Fill("Fill Area", go);
    GameObject* fill = Fill("Fill", fillArea);
    AddImage(fill, RoundSprite(), color);
    GameObject* handleArea = Fill("Handle Slide Area", go);
    Rt(handleArea)->SetOffsetMin({size.y * 0.5f, 0});
    Rt(handleArea)->SetOffsetMax({-size.y * 0.5f, 0});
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

SpritePtr RoundSprite() {
    return ShellArt::Cached(
        "shell-roundrect", [] { return ShellArt::RoundRect(128); }, 32.0f);
}
SpritePtr DiscSprite() {
    return ShellArt::Cached("shell-disc", [] { return ShellArt::Disc(128); });
}
SpritePtr BackgroundSprite() {
    return ShellArt::Cached("shell-background", [] { return ShellArt::Background(); });
}
SpritePtr StarSprite(bool filled) {
    return filled ? ShellArt::Cached("art-star", [] { return GameArt::Star(true, 128); })
                  : ShellArt::Cached("art-star-empty", [] { return GameArt::Star(false, 128); });
}
SpritePtr LockSprite() {
    return ShellArt::Cached("art-lock", [] { return GameArt::Lock(128); });
}
SpritePtr CoinSprite() {
    return ShellArt::Cached("art-coin", [] { return GameArt::Coin(128); });
}
SpritePtr CatSprite(int status) {
    return ShellArt::Cached("art-cat-" + std::to_string(status),
                            [status] { return GameArt::StatusPicture(status, 512); });
}
SpritePtr GearSprite() {
    return ShellArt::Cached("shell-gear", [] { return ShellArt::Gear(); });
}
SpritePtr CrossSprite() {
    return ShellArt::Cached("shell-cross", [] { return ShellArt::Cross(); });
}
SpritePtr ArrowSprite() {
    return ShellArt::Cached("shell-arrow", [] { return ShellArt::Arrow(); });
}
SpritePtr PowerSprite() {
    return ShellArt::Cached("shell-power", [] { return ShellArt::Power(); });
}
SpritePtr LaserSprite() {
    return ShellArt::Cached("shell-laser", [] { return ShellArt::LaserDot(); });
}
SpritePtr WhiteSprite() {
    return nullptr; // an Image without a sprite is a plain colour
}

} // namespace ShellUi
