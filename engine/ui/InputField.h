#pragma once
// A one-line (or multi-line) text field. A tap focuses it; while focused it takes
// the typed text (Chinese through the IME or the page's text box arrives as whole
// characters), backspace and delete, the arrow keys, Home and End, and Ctrl+V
// pastes the clipboard. Enter ends a single-line edit; a tap elsewhere does too.
//
//   InputField* name = go->AddComponent<InputField>();
//   name->textComponent = label;            // shows the text
//   name->placeholder = hint;               // shown while empty
//   name->onEndEdit.AddListener([](const std::string& s) { ... });
//   name->text();                            // UTF-8
//
// Caret positions count characters, not bytes. Pasted or typed bytes that are not
// valid UTF-8 arrive as U+FFFD.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include <string>

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class LineType { SingleLine, MultiLineNewline };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0; // characters; 0 is no limit
    bool readOnly = false;

    const std::string& text() const { return _text; }
    // Replaces the text (cut to the limit), moves the caret to its end, reports a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Inserts at the caret as typing would (limit and line type apply).
    void InsertText(std::string_view utf8);

    // The focused field of the current engine, or null: the browser front end
    // opens its text box over it.
    static InputField* Focused();

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

private:
    void Backspace();
    void DeleteForward();
    void Changed();
    void ShowText();
    std::string _text;
    int _caret = 0; // characters
    bool _focused = false;
};
