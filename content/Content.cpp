#include "content/Content.h"
#include "content/scenes/Scenes.h"

void RegisterContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterSandboxScene();
}
