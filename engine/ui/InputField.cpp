/*
 * Keeps an edited UTF-8 string with a caret counted in decoded characters, and shows it through a
 * Text and a placeholder. Edits decode the string, change it at the caret and encode it again, so
 * no character is split, then refresh the display and tell listeners. Focus follows the
 * EventSystem's selection: OnSelect takes it, OnDeselect gives it up, and OnUpdateSelected feeds
 * in the keyboard while it lasts. Listeners run in the middle of that input, so it checks
 * repeatedly that the field still exists and is focused.
 */
#include "engine/ui/InputField.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Clipboard.h"
#include "engine/io/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include <algorithm>

namespace {
// Cuts from the end; a limit of zero or less leaves the text whole.
std::u32string Limited(std::u32string chars, int limit) {
    if (limit > 0 && static_cast<int>(chars.size()) > limit) chars.resize(static_cast<size_t>(limit));
    return chars;
}
} // namespace

InputField* InputField::Focused() {
    Engine* engine = Engine::CurrentOrNull();
    EventSystem* events = engine ? engine->FindService<EventSystem>() : nullptr;
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // Being selected is not enough: a read-only or non-interactable field can be selected without
    // taking focus.
    return field && field->_focused ? field : nullptr;
}

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

void InputField::SetTextWithoutNotify(std::string value) {
    std::u32string chars = Utf8::Decode(value);
    if (lineType == LineType::SingleLine)
        chars.erase(
            std::remove_if(chars.begin(), chars.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }),
            chars.end());
    // Cut after the line breaks are gone, so they don't use up the limit: "a", newline, "bc" with
    // limit 2 gives "ab", not "a".
    chars = Limited(std::move(chars), characterLimit);
    _text = Utf8::Encode(chars);
    _caret = static_cast<int>(chars.size());
    ShowText();
}

void InputField::SetText(std::string value) {
    std::string before = _text;
    SetTextWithoutNotify(std::move(value));
    // Compares the stored result, not the argument, so a value that is cut back to the old text
    // reports nothing.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, static_cast<int>(Utf8::Length(_text)));
}

void InputField::ActivateInputField() {
    // Focus itself is set in OnSelect, which may refuse it.
    Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    Engine* engine = Engine::CurrentOrNull();
    EventSystem* events = engine ? engine->FindService<EventSystem>() : nullptr;
    // While this object is the selected one, the selection has to be cleared too, or the
    // EventSystem would go on treating it as selected. Otherwise only the field's own state needs
    // ending.
    if (events && events->currentSelectedGameObject() == gameObject())
        events->SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (!IsInteractable() || readOnly) return;
    _focused = true;
    _caret = static_cast<int>(Utf8::Length(_text));
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!_focused) return;
    // Cleared before the listeners run, so one that calls DeactivateInputField returns at once
    // instead of ending the edit twice.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    // An edit under way ends here with onEndEdit, so a disabled field does not keep the focus.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!_focused) ActivateInputField();
}

void InputField::InsertText(std::string_view utf8) {
    if (readOnly) return;
    std::u32string add = Utf8::Decode(utf8);
    if (lineType == LineType::SingleLine)
        add.erase(std::remove_if(add.begin(), add.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }),
                  add.end());
    std::u32string chars = Utf8::Decode(_text);
    if (characterLimit > 0) {
        // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2.
        int room = characterLimit - static_cast<int>(chars.size());
        if (room <= 0) return;
        if (static_cast<int>(add.size()) > room) add.resize(static_cast<size_t>(room));
    }
    if (add.empty()) return;
    _caret = std::clamp(_caret, 0, static_cast<int>(chars.size()));
    chars.insert(static_cast<size_t>(_caret), add);
    // The caret moves before Changed, so listeners see it already behind the inserted text.
    _caret += static_cast<int>(add.size());
    _text = Utf8::Encode(chars);
    Changed();
}

void InputField::Backspace() {
    std::u32string chars = Utf8::Decode(_text);
    _caret = std::clamp(_caret, 0, static_cast<int>(chars.size()));
    // Nothing before the caret: no change and no notification.
    if (_caret == 0) return;
    chars.erase(static_cast<size_t>(_caret - 1), 1);
    --_caret;
    _text = Utf8::Encode(chars);
    Changed();
}

void InputField::DeleteForward() {
    std::u32string chars = Utf8::Decode(_text);
    _caret = std::clamp(_caret, 0, static_cast<int>(chars.size()));
    if (_caret >= static_cast<int>(chars.size())) return;
    chars.erase(static_cast<size_t>(_caret), 1);
    _text = Utf8::Encode(chars);
    Changed();
}

// Listeners come last because one may set the text again or destroy the field; no member is
// touched after them.
void InputField::Changed() {
    ShowText();
    onValueChanged.Invoke(_text);
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) {
        t->supportRichText = false; // what the player typed is shown as typed
        t->text = _text;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
}

void InputField::OnUpdateSelected() {
    if (!_focused || readOnly) return;
    // Tells, after a callback, whether this field was destroyed by it.
    Ref<InputField> self(this);
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
                         Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
    const std::string typed = Input::inputString();
    std::string run;
    // Plain characters are collected and inserted in one go, so a run causes one onValueChanged.
    // Typing "ab", backspace, "c" in one frame inserts "ab", removes "b", then inserts "c".
    auto flush = [&] {
        if (!run.empty()) InsertText(run);
        run.clear();
    };
    size_t i = 0;
    while (i < typed.size() && self && _focused) {
        char c = typed[i];
        if (c == '\b') {
            // Pending characters go in first, so the backspace removes the one typed just before
            // it.
            flush();
            Backspace();
            ++i;
        } else if (c == '\n' && lineType == LineType::SingleLine) {
            // onEndEdit must receive what was typed before Enter; anything after it in this frame
            // is dropped.
            flush();
            DeactivateInputField();
            return;
        } else {
            size_t length = 1;
            Utf8::DecodeAt(typed, i, length);
            run.append(typed, i, length);
            i += length;
        }
    }
    if (!self || !_focused) return;
    flush();
    if (!self || !_focused) return;
    if (control && Input::GetKeyDown(KeyCode::V)) InsertText(Utf8::Sanitize(Clipboard::GetText()));
    if (Input::GetKeyDown(KeyCode::Delete)) DeleteForward();
    // Measured after paste and delete, so the caret moves below stay within the new text.
    const int length = static_cast<int>(Utf8::Length(_text));
    if (Input::GetKeyDown(KeyCode::LeftArrow)) _caret = std::max(0, _caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) _caret = std::min(length, _caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) _caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) _caret = length;
}
