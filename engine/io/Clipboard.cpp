/*
 * Keeps the last text set in memory and also hands it to the installed back end; reading asks the
 * back end when it has a getter, and otherwise returns the text kept in memory.
 */
#include "engine/io/Clipboard.h"

namespace {
std::string& MemoryText() {
    static std::string text;
    return text;
}
Clipboard::Backend& CurrentBackend() {
    static Clipboard::Backend backend;
    return backend;
}
} // namespace

namespace Clipboard {
void SetText(const std::string& text) {
    MemoryText() = text;
    if (CurrentBackend().set) CurrentBackend().set(text);
}
std::string GetText() {
    if (CurrentBackend().get) return CurrentBackend().get();
    return MemoryText();
}
bool AnswersLate() {
    return CurrentBackend().answersLate;
}
void InstallBackend(Backend backend) {
    CurrentBackend() = std::move(backend);
}
void ResetBackend() {
    CurrentBackend() = {};
}
} // namespace Clipboard
