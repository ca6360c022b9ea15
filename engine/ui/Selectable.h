#pragma once
// The base of the controls a player works: state (normal, highlighted, pressed,
// selected, disabled), interactable, and the colour tint its target graphic is
// drawn with. The tint is read when drawing, so changing `colors` shows at once.
//
//   button->colors.normalColor = selectedColor;   // a script's explicit tint
//   button->SetInteractable(false);
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.961f, 0.961f, 0.961f, 1.0f);
    Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1.0f);
    Color selectedColor = Color(0.961f, 0.961f, 0.961f, 1.0f);
    Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.502f);
    float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable, live, and not switched off by a CanvasGroup above it.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an Image (a button's background), or null.
    Image* image() const;

    State currentState() const;
    Color CurrentTint() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }
    // Makes this the event system's selected object.
    void Select();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }

private:
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
    int _pressPointer = -1;
};
