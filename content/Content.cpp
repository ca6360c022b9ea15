/*
 * Fills the engine's registries with the game's scenes and templates by calling one registration
 * function after another. A static flag makes every later call return at once, so callers need not
 * know whether it already ran. The flag is set before the first registration, so a nested call
 * would return too.
 */
#include "content/Content.h"
#include "content/cat/CatTemplate.h"
#include "content/level/AttentionGauge.h"
#include "content/level/ControlLayout.h"
#include "content/level/Vectory.h"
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
    RegisterNeedCatScene();
    RegisterThirstyScene();
    RegisterSP1Scene();
    RegisterBuildScene();
    RegisterBuildSelectScene();
    RegisterBuildTemplateScene();
    RegisterNewOneScene();
    RegisterNewTwoCatScene();
    RegisterCatLabScene();
    RegisterCatBoxScene();
    RegisterBadCatScene();
    RegisterBalconyScene();
    RegisterCatCarScene();
    RegisterPerformanceScene();
    RegisterControlLayoutTemplate();
    RegisterVectoryTemplate();
    RegisterAttentionGaugeTemplate();
}
