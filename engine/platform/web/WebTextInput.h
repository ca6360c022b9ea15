#pragma once
// A real text box of the page over the InputField being edited. A canvas gets
// neither a phone's on-screen keyboard nor a Chinese input method; a DOM
// <input> gets both, and the phone's own paste menu too. While it is open it
// owns the keyboard; its text goes into the field as the player types (after
// the input method commits), and Enter or leaving the box ends the edit.
class WebCanvas;

namespace WebTextInput {
void Install(const WebCanvas& canvas);
// Once per frame before the engine's: opens, moves or closes the box to match
// InputField::Focused(), and hands typed text to the field.
void Update();
// True while the box has the keyboard.
bool hasKeyboard();
// Phones open their keyboard only for a focus given inside a touch handler.
void OnUserGesture();
} // namespace WebTextInput
