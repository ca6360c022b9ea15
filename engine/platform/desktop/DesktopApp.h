#pragma once
// The desktop game loop: one engine frame per displayed frame, real time as
// the frame time, paced to Time::targetFrameRate, drawn by the GL renderer and
// presented in the window, with sound through OpenAL where it is built in.
//
//   DesktopWindow window;  window.Open({}, error);
//   Engine engine;  engine.LoadSceneNow("Start");
//   return RunDesktopLoop(engine, window, {});
#include <cstdint>
#include <string>

class DesktopWindow;
class Engine;

struct DesktopLoopOptions {
    // Stop after this many frames (a smoke test); 0 runs until the window closes.
    int64_t quitAfterFrames = 0;
};

// Everything a front end sets up once the window exists: the renderer, the
// system font for text, the clipboard, and the audio device unless `withAudio`
// is false (a shot makes no sound). False with a reason when the renderer
// cannot start.
bool StartDesktopServices(Engine& engine, DesktopWindow& window, std::string& error, bool withAudio = true);
struct DesktopLoopStats {
    int64_t frames = 0;
    double seconds = 0.0;
};

// Runs until the window closes (or the frames are done); returns the exit status.
int RunDesktopLoop(Engine& engine, DesktopWindow& window, const DesktopLoopOptions& options,
                   DesktopLoopStats* stats = nullptr);
