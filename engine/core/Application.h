#pragma once
// Ending the application from game code (the quit buttons). A front end that can
// close installs a handler; without one the request is only remembered, which is
// what a browser page or a headless run can do with it.
//
//   Application::SetQuitHandler([&window] { window.Close(); });   // a front end
//   Application::Quit();                                          // the game
#include <functional>

namespace Application {
void Quit();
bool quitRequested();
void SetQuitHandler(std::function<void()> handler);
// Forgets an earlier request (tests, a new run in the same process).
void ResetQuit();
} // namespace Application
