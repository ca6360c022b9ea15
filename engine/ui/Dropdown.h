#pragma once
// A drop-down list: a caption showing the chosen option; a tap opens the list of
// options above everything on the canvas, a tap on an option chooses it and closes
// the list, a tap beside the list closes it. Every change of the value runs
// onValueChanged (also a change made by code).
//
//   dropdown->AddOptions({"无物理", "物理", "高台"});
//   dropdown->onValueChanged.AddListener(this, &DragAndDropManager::OnDropdownValueChanged);
//   dropdown->SetValue(2);
//   dropdown->options[dropdown->value()].text;
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"
#include <string>
#include <vector>

class Text;
class Image;

struct DropdownOption {
    std::string text;
    SpritePtr image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    UIEvent<int> onValueChanged;
    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;

    // Look of the list it opens.
    float itemHeight = 60.0f;
    int itemFontSize = 28;
    Color listColor = Color::white();
    Color itemTextColor = Color(0.196f, 0.196f, 0.196f, 1.0f);
    Color selectedItemColor = Color(0.85f, 0.92f, 1.0f, 1.0f);

    int value() const { return _value; }
    // Kept within the options (0 when there are none).
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isShowing() const;
    // The open list's object ("Dropdown List"), null while closed.
    GameObject* list() const { return _list.get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class DropdownItem;
    void Choose(int index);
    void Set(int v, bool notify);
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
    int _value = 0;
};
