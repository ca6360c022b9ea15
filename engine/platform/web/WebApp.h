#pragma once
// The browser front end: the same engine and game as on the desktop, driven by
// the page's animation frames. It brings a WebGL 2 context for the GL ES 3
// renderer, fingers and the mouse from html5.h events, the page's keyboard and
// clipboard, a real DOM text box over an edited InputField (phone keyboards and
// Chinese input methods only type into the page), glyphs drawn by the browser's
// own canvas (no font download), saves in an IndexedDB-backed folder written
// back after every save, and sound that starts with the first touch.
//
//   int main() {
//       RegisterContent();
//       WebAppOptions options;  options.scene = "Start";
//       WebApp::Start(options);   // returns at once; the page keeps it running
//   }
//
// The page (web/index.html) learns that the first frame was drawn from the
// global `dotcatFirstFrameDrawn` and the event "dotcat-first-frame".
#include <functional>
#include <string>

class Engine;

struct WebAppOptions {
    std::string scene; // the first scene; the page's ?scene= wins
    std::string canvasSelector = "#canvas";
    std::string dataDir = "/data"; // mounted on IndexedDB
    // Longest canvas side in pixels: phones have dense screens and slow GPUs.
    int maxCanvasSide = 2640;
    // Called with the engine once it exists and before the first scene loads.
    std::function<void(Engine&)> onEngineReady;
};

namespace WebApp {
// Mounts the data folder, waits for its saved files, then starts the loop.
void Start(const WebAppOptions& options);
// The value of `name` in the page's query string, or empty.
std::string QueryParameter(const std::string& name);
} // namespace WebApp
