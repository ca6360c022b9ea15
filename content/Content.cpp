#include "content/Content.h"
#include "content/cat/CatTemplate.h"
#include "content/scenes/Scenes.h"
#include "content/shell/TagTemplate.h"

void RegisterContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterSandboxScene();
    RegisterStartScene();
    RegisterSelectGameScene();
    RegisterTagTemplate();
    RegisterCatTemplates();
}
