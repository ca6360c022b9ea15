/*
 * Holds a chosen index into a list of options and builds the open list from ordinary UI objects
 * when tapped. Show creates a blocker over the whole canvas, then the list with one row per
 * option; blocker and rows carry a DropdownItem that reports its index to Choose, which sets the
 * value and hides both. Changes from code and from taps meet in Set, which clamps, updates the
 * caption and notifies. Code that edits the options directly has to call RefreshShownValue for the
 * caption to follow.
 */
#include "engine/ui/Dropdown.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <algorithm>

// One row of an open list (index >= 0), or the blocker behind it (index -1),
// which closes the list when tapped.
class DropdownItem : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = -1;
    void OnPointerClick(PointerEventData&) override {
        // The owner may have been destroyed while its list was open; the tap then does nothing.
        if (Dropdown* d = owner.get()) d->Choose(index);
    }
};

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    // With three options, 7 becomes 2 and -4 becomes 0. A request that clamps to the current value
    // ends at the next line, without an event.
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == _value) return;
    // Stored and shown before the event, so listeners already read the new value from the
    // dropdown.
    _value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly rather than through Set, so clearing does not run onValueChanged.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* shown = _value >= 0 && _value < static_cast<int>(options.size())
                                      ? &options[static_cast<size_t>(_value)]
                                      : nullptr;
    if (Text* caption = captionText.get()) caption->text = shown ? shown->text : "";
    if (Image* image = captionImage.get()) {
        image->sprite = shown ? shown->image : nullptr;
        // An image without a sprite is switched off, so an option with no picture leaves no blank
        // box.
        image->SetEnabled(image->sprite != nullptr);
    }
}

bool Dropdown::isShowing() const {
    return _list.get() != nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (isShowing())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isShowing() || options.empty()) return;
    Canvas* canvas = RectTransformOf(gameObject()) ? RectTransformOf(gameObject())->canvas() : nullptr;
    RectTransform* root = canvas ? canvas->rectTransform() : nullptr;
    RectTransform* self = RectTransformOf(gameObject());
    if (!root || !self) return;

    // Behind the list and above everything else: a tap beside the list closes it.
    GameObject* blocker = GameObject::Create<RectTransform>("Blocker", root);
    // Created before the list, so it is the earlier sibling: the list draws over it and takes the
    // taps inside its own area.
    RectTransformOf(blocker)->Stretch();
    blocker->AddComponent<Image>()->color = Color::clear();
    auto* closer = blocker->AddComponent<DropdownItem>();
    closer->owner = this;
    _blocker = blocker;

    GameObject* list = GameObject::Create<RectTransform>("Dropdown List", root);
    _list = list;
    RectTransform* lrt = RectTransformOf(list);
    // worldRect is in screen pixels while the list is sized in canvas units: a box 300 pixels wide
    // at scale 0.5 needs a width of 600. The fallback of 1 avoids dividing by zero.
    const float scale = root->lossyScale().x > 0 ? root->lossyScale().x : 1.0f;
    const Rect box = self->worldRect();
    const float width = box.width / scale;
    const float height = itemHeight * static_cast<float>(options.size());
    Vector3 below = root->InverseTransformPoint({box.xMin(), box.yMin(), 0});
    Vector3 above = root->InverseTransformPoint({box.xMin(), box.yMax(), 0});
    const Rect canvasRect = root->rect();
    // The corner points are relative to the root's pivot, which Canvas::Layout puts at the centre,
    // so with centre anchors they serve directly as anchored positions.
    lrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lrt->SetSizeDelta({width, height});
    // Opens downward unless that would leave the screen.
    if (below.y - height >= canvasRect.yMin() || above.y + height > canvasRect.yMax()) {
        // The pivot is the list's top left corner, placed on the box's bottom left, so the list
        // hangs down. This is also the choice when neither direction has room.
        lrt->SetPivot({0, 1});
        lrt->SetAnchoredPosition({below.x, below.y});
    } else {
        lrt->SetPivot({0, 0});
        lrt->SetAnchoredPosition({above.x, above.y});
    }
    list->AddComponent<Image>()->color = listColor;

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create<RectTransform>(Str("Item ", i, ": ", options[i].text), lrt);
        RectTransform* irt = RectTransformOf(item);
        // Rows span the list's width and hang from its top edge: at a height of 60, row 2 starts
        // 120 below it.
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, itemHeight});
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>()->color = static_cast<int>(i) == _value ? selectedItemColor : listColor;
        auto* row = item->AddComponent<DropdownItem>();
        row->owner = this;
        row->index = static_cast<int>(i);
        GameObject* labelObject = GameObject::Create<RectTransform>("Item Label", irt);
        RectTransform* label = RectTransformOf(labelObject);
        label->Stretch();
        label->SetOffsetMin({20, 0});
        label->SetOffsetMax({-20, 0});
        auto* text = labelObject->AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // Leaves the tap to the image of the row beneath the label.
        text->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&_list, &_blocker})
        if (GameObject* go = part->get()) {
            // Inactive objects are neither drawn nor collected, so the list vanishes at once,
            // whenever the destruction takes place. Clearing the Ref makes isShowing false
            // straight away and a repeated Hide harmless.
            go->SetActive(false);
            Destroy(go);
            part->reset();
        }
}

void Dropdown::Choose(int index) {
    // A listener run by SetValue may destroy this dropdown, so Hide is called only if it is still
    // there. The blocker's index of -1 skips the value and just closes.
    Ref<Dropdown> self(this);
    if (index >= 0) SetValue(index);
    if (self) Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker and list hang under the canvas root, not under this object, so they would stay
    // on screen if not removed here.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}
