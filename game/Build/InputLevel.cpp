/*
 * Fills a paste box from the clipboard and hands its text to the next scene through the static
 * inputString. A paste shows what the clipboard holds at once; if answers can come late, it also
 * sets a deadline until which Update keeps asking.
 */
#include "game/Build/InputLevel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

void InputLevel::Start() {
    if (Button* button = pasteButton.get())
        button->onClick.AddListener(this, &InputLevel::PasteFromClipboard);
}

void InputLevel::Update() {
    // A negative deadline means that no late answer is awaited.
    if (_lateUntil < 0.0) return;
    if (Time::realtimeSinceStartup > _lateUntil) {
        _lateUntil = -1.0;
        return;
    }
    InputField* box = inputText.get();
    // The player's own edits since the paste are not overwritten.
    if (!box || box->text() != _pasted) {
        _lateUntil = -1.0;
        return;
    }
    const std::string text = Clipboard::GetText();
    // An empty answer (nothing allowed, nothing copied) never clears a pasted text.
    if (text.empty() || text == _pasted) return;
    _lateUntil = -1.0;
    Show(text);
}

void InputLevel::PasteFromClipboard() {
    Show(Clipboard::GetText());
    if (Clipboard::AnswersLate()) _lateUntil = Time::realtimeSinceStartup + kLatePasteSeconds;
}

void InputLevel::Show(const std::string& text) {
    _pasted = text;
    if (InputField* box = inputText.get()) box->SetText(text);
    Log::Info("Text pasted from clipboard: " + text);
}

void InputLevel::LoadScence() {
    InputField* box = inputText.get();
    // Without a box the optional still holds a value, an empty text, so it does not read as none.
    inputString = box ? box->text() : std::string();
    SceneManager::LoadScene("BuildSelect");
}
