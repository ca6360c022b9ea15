#include "engine/ui/LayoutInputs.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <typeinfo>

void LayoutInputs::Add(float value) {
    Add(static_cast<uint64_t>(FloatBits(value)));
}

void LayoutInputs::AddText(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    _texts.append(text);
}

void LayoutInputs::AddElement(RectTransform* rect) {
    Add(rect);
    if (!rect) return;
    Add(rect->layoutStamp());
    GameObject* go = rect->gameObject();
    const auto* element = go->GetComponent<LayoutElement>();
    Add(element);
    if (element) {
        Add(element->enabled());
        Add(element->ignoreLayout);
        for (float v : {element->minWidth, element->minHeight, element->preferredWidth,
                        element->preferredHeight, element->flexibleWidth, element->flexibleHeight})
            Add(v);
    }
    // An enabled group gathers its own inputs as one of the layout components.
    const auto* group = go->GetComponent<LayoutGroup>();
    Add(group);
    if (group) Add(group->enabled());
    const auto* text = go->GetComponent<Text>();
    Add(text);
    if (text) {
        Add(text->enabled());
        Add(text->fontSize);
        Add(static_cast<int>(text->fontStyle));
        Add(static_cast<int>(text->alignment));
        Add(static_cast<int>(text->horizontalOverflow));
        Add(static_cast<int>(text->verticalOverflow));
        Add(text->lineSpacing);
        Add(text->supportRichText);
        Add(text->resizeTextForBestFit);
        Add(text->resizeTextMinSize);
        Add(text->resizeTextMaxSize);
        Add(text->font.get());
        AddText(text->text);
    }
}

void LayoutInputs::AddChildren(const Transform* parent) {
    if (!parent) return;
    Add(static_cast<uint64_t>(parent->childCount()));
    for (Transform* child : parent->children()) {
        GameObject* go = child->gameObject();
        Add(child);
        Add(go->activeSelf());
        Add(go->isDestroying());
        // RectTransform is final, so its exact type tells, for less than a cast costs.
        AddElement(typeid(*child) == typeid(RectTransform) ? static_cast<RectTransform*>(child) : nullptr);
    }
}
