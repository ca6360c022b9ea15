#include "engine/platform/web/WebStorage.h"
#include "engine/io/Storage.h"
#include <emscripten/emscripten.h>
#include <utility>

// clang-format off
EM_JS(void, dotcat_storage_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    try { FS.mkdir(dir); } catch (e) {}
    var done = function(err) {
        if (err) console.warn("dotcat: saved files could not be read: " + err);
        Module._dotcat_web_storage_ready();
    };
    try {
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, done);
    } catch (e) {
        done(e);
    }
    Module.dotcatSync = { running: false, again: false };
    Module.dotcatFlush = function() {
        var s = Module.dotcatSync;
        if (s.running) { s.again = true; return; }
        s.running = true;
        FS.syncfs(false, function(err) {
            if (err) console.warn("dotcat: saving to IndexedDB failed: " + err);
            s.running = false;
            if (s.again) { s.again = false; Module.dotcatFlush(); }
        });
    };
    // A tab sent to the background may never come back.
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") Module.dotcatFlush();
    });
});

EM_JS(void, dotcat_storage_flush, (), {
    if (Module.dotcatFlush) Module.dotcatFlush();
});
// clang-format on

namespace {
std::function<void()> onReady;
}

extern "C" EMSCRIPTEN_KEEPALIVE void dotcat_web_storage_ready() {
    Storage::SetAfterWriteHook([] { dotcat_storage_flush(); });
    if (onReady) {
        auto ready = std::move(onReady);
        onReady = nullptr;
        ready();
    }
}

namespace WebStorage {
void Mount(const std::string& dir, std::function<void()> ready) {
    onReady = std::move(ready);
    Storage::SetDataDir(dir);
    dotcat_storage_mount(dir.c_str());
}

void Flush() {
    dotcat_storage_flush();
}
} // namespace WebStorage
