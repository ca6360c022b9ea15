#pragma once
// Every value a layout pass reads, gathered in order: the layout components
// and their settings, each child of a group with its place in the hierarchy
// and its rectangle's stamp, and what an element asks for (its layout element,
// group and text). Two gatherings are equal exactly when those values are, so
// the event system can skip a pass over the same values as a pass that changed
// nothing, and run one whenever anything it reads has changed.
//
//   LayoutInputs now;
//   group->AppendLayoutInputs(now);
//   if (now == settled) return; // the pass would change nothing
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LayoutElement;
class LayoutGroup;
class RectTransform;
class Text;
class Transform;

class LayoutInputs {
public:
    void Clear() {
        _values.clear();
        _texts.clear();
    }
    void Add(uint64_t value) { _values.push_back(value); }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(float value);
    void Add(int value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(bool value) { Add(static_cast<uint64_t>(value)); }
    void AddText(std::string_view text);
    // The components an element asks for its size with.
    struct Parts {
        const Transform* child = nullptr;
        const LayoutElement* element = nullptr;
        const LayoutGroup* group = nullptr;
        const Text* text = nullptr;
    };
    // A group's children's parts, looked up once and kept while no component
    // joins or leaves any object (GameObject::ComponentListStamp), as
    // GetComponent keeps its answers.
    struct PartsCache {
        std::vector<Parts> children;
        uint64_t stamp = 0;
    };
    // A rectangle and what it asks for when a group or a fitter sizes it.
    void AddElement(RectTransform* rect);
    // The children of a group, in order, whether they take part or not.
    void AddChildren(const Transform* parent, PartsCache& cache);

    bool operator==(const LayoutInputs& other) const = default;
    void swap(LayoutInputs& other) {
        _values.swap(other._values);
        _texts.swap(other._texts);
    }

private:
    static Parts LookUp(const Transform* t);
    void AddElement(RectTransform* rect, const Parts& parts);
    std::vector<uint64_t> _values;
    std::string _texts;
};
