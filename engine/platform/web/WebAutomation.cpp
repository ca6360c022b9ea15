/*
 * Lets page scripts look into the running game: a script asks where a UI element is, and the game
 * publishes its scene name and its count of presses as window globals. A query runs from
 * window.dotcatLocate through buffers on the wasm heap into dotcat_web_locate, which converts the
 * rectangle with the canvas that Install stored. Install creates the globals, so it comes before
 * the first query.
 */
#include "engine/platform/web/WebAutomation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/ui/RectTransform.h"
#include <emscripten/emscripten.h>
#include <string>

// clang-format off
EM_JS(void, dotcat_automation_install, (), {
    window.dotcatScene = "";
    window.dotcatPointerDowns = 0;
    window.dotcatLocate = function(name) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        var out = _malloc(16);
        var found = Module._dotcat_web_locate(text, out);
        // HEAPF32 is indexed in floats, so the byte address is divided by 4: a buffer at byte 1024
        // starts at index 256. The values are copied out before the buffer is freed.
        var r = found ? { x: HEAPF32[out >> 2], y: HEAPF32[(out >> 2) + 1],
                          width: HEAPF32[(out >> 2) + 2], height: HEAPF32[(out >> 2) + 3] } : null;
        _free(text);
        _free(out);
        return r;
    };
});

EM_JS(void, dotcat_automation_pointer_down, (), {
    window.dotcatPointerDowns = (window.dotcatPointerDowns || 0) + 1;
});

EM_JS(void, dotcat_automation_scene, (const char* name), {
    window.dotcatScene = UTF8ToString(name);
});
// clang-format on

namespace {
// Borrowed, not owned: the canvas given to Install has to outlive every later query.
const WebCanvas* canvas = nullptr;
std::string published;
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int dotcat_web_locate(const char* name, float* out) {
    if (!canvas || !Engine::CurrentOrNull()) return 0;
    GameObject* go = GameObject::Find(name);
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return 0;
    // Screen pixels, origin bottom left, to page pixels, origin top left.
    const Rect r = rt->worldRect();
    // With a 1600 pixel high buffer at scale 2, a rect with y 100 and height 200 has its top edge
    // at 300 from the bottom, which gives (1600 - 300) / 2 = 650 CSS pixels from the top.
    const double sx = canvas->scaleX(), sy = canvas->scaleY();
    out[0] = static_cast<float>(r.x / sx);
    out[1] = static_cast<float>((canvas->height() - (r.y + r.height)) / sy);
    out[2] = static_cast<float>(r.width / sx);
    out[3] = static_cast<float>(r.height / sy);
    return 1;
}

namespace WebAutomation {
void Install(const WebCanvas& target) {
    canvas = &target;
    dotcat_automation_install();
}

void CountPointerDown() {
    dotcat_automation_pointer_down();
}

void AfterFrame(Engine& engine) {
    const std::string& name = engine.activeScene().name;
    // Comparing first keeps an unchanged name from crossing into JavaScript on every frame.
    if (name == published) return;
    published = name;
    dotcat_automation_scene(name.c_str());
}
} // namespace WebAutomation
