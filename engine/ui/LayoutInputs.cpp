/*
 * Flattens what a layout pass depends on into a list of 64-bit values plus one joined string, so
 * two gatherings compare without knowing what a value means. AddChildren walks a parent's children
 * and hands those with a RectTransform to AddElement, which writes the stamp and then the settings
 * of the components LookUp found. Values carry no tag, so two lists are comparable only because
 * the Add calls run in a fixed order.
 */
#include "engine/ui/LayoutInputs.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LayoutInputs::Add(float value) {
    Add(static_cast<uint64_t>(FloatBits(value)));
}

void LayoutInputs::AddText(std::string_view text) {
    // The length marks where a text ends in the joined string: "ab" then "c" and "a" then "bc"
    // both join to "abc", but record 2, 1 and 1, 2.
    Add(static_cast<uint64_t>(text.size()));
    _texts.append(text);
}

LayoutInputs::Parts LayoutInputs::LookUp(const Transform* t) {
    Parts p;
    p.child = t;
    const GameObject* go = t->gameObject();
    p.element = go->GetComponent<LayoutElement>();
    // An enabled group gathers its own inputs as one of the layout components.
    p.group = go->GetComponent<LayoutGroup>();
    p.text = go->GetComponent<Text>();
    return p;
}

void LayoutInputs::AddElement(RectTransform* rect) {
    Add(rect);
    if (rect) AddElement(rect, LookUp(rect));
}

void LayoutInputs::AddElement(RectTransform* rect, const Parts& parts) {
    Add(rect->layoutStamp());
    if (const LayoutElement* element = parts.element) {
        Add(true);
        Add(element->enabled());
        Add(element->ignoreLayout);
        for (float v : {element->minWidth, element->minHeight, element->preferredWidth,
                        element->preferredHeight, element->flexibleWidth, element->flexibleHeight})
            Add(v);
    } else {
        Add(false);
    }
    Add(parts.group);
    if (parts.group) Add(parts.group->enabled());
    if (const Text* text = parts.text) {
        Add(true);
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
    } else {
        Add(false);
    }
}

void LayoutInputs::AddChildren(const Transform* parent, PartsCache& cache) {
    if (!parent) return;
    const std::vector<Transform*>& children = parent->children();
    Add(static_cast<uint64_t>(children.size()));
    // Kept parts are raw component pointers, so the list is dropped when the component stamp has
    // moved, before an entry is read.
    if (cache.stamp != GameObject::ComponentListStamp()) {
        cache.children.clear();
        cache.stamp = GameObject::ComponentListStamp();
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        GameObject* go = child->gameObject();
        Add(child);
        Add(go->activeSelf());
        Add(go->isDestroying());
        RectTransform* rect = AsRectTransform(child);
        Add(rect);
        if (!rect) continue;
        if (i >= cache.children.size()) cache.children.resize(i + 1);
        // A child that was reordered or replaced no longer matches the entry at its index and is
        // looked up afresh; an entry not yet filled has a null child and never matches.
        if (cache.children[i].child != child) cache.children[i] = LookUp(child);
        AddElement(rect, cache.children[i]);
    }
}
