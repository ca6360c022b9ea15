/*
 * Keeps one quit flag for the process and runs the installed handler, if there is one, once the
 * flag is set; ResetQuit clears the flag but keeps the handler.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
bool gQuitRequested = false;
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

namespace Application {
void Quit() {
    gQuitRequested = true;
    Log::Info("Quit");
    if (Handler()) Handler()();
}
bool quitRequested() {
    return gQuitRequested;
}
void SetQuitHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}
void ResetQuit() {
    gQuitRequested = false;
}
} // namespace Application
