#pragma once
// The system clipboard. Front ends install a back end (the desktop window's
// clipboard, the page's clipboard); without one the text is kept in memory.
#include <functional>
#include <string>

namespace Clipboard {
struct Backend {
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
    // The text asked for may arrive a while after GetText was called (a browser
    // reads the clipboard asynchronously, once the player allows it).
    bool answersLate = false;
};
void SetText(const std::string& text);
std::string GetText();
bool AnswersLate();
void InstallBackend(Backend backend);
void ResetBackend();
} // namespace Clipboard
