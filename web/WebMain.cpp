// The browser build's entry point: the game's content on the web front end.
// The page may pick the first scene with ?scene=NAME.
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/web/WebApp.h"

int main() {
    RegisterContent();
    WebAppOptions options;
    options.scene = SceneManager::IsRegistered("Start") ? "Start" : "Sandbox";
    WebApp::Start(options);
    return 0;
}
