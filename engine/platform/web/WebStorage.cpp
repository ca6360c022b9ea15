#include "engine/platform/web/WebStorage.h"
#include "engine/io/Storage.h"
#include <emscripten/emscripten.h>
#include <utility>

// clang-format off
EM_JS(void, dotcat_storage_mount, (const char* folder), {
    var dir = UTF8ToString(folder);
    // A write-back makes IndexedDB what the folder holds: after a failed read it
    // would delete every stored entry that was not read, so it is never started then.
    Module.dotcatSync = { running: false, again: false, blocked: false };
    var done = function(err) {
        if (err) {
            console.warn("dotcat: saved files could not be read, so nothing will be written back: " + err);
            Module.dotcatSync.blocked = true;
        }
        Module._dotcat_web_storage_ready(err ? 1 : 0);
    };
    try { FS.mkdir(dir); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, done);
    } catch (e) {
        done(e);
    }
    Module.dotcatFlush = function() {
        var s = Module.dotcatSync;
        if (s.blocked) return;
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
bool loadFailed = false;
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dotcat_web_storage_ready(int failed) {
    loadFailed = failed != 0;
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

bool LoadFailed() {
    return loadFailed;
}
} // namespace WebStorage
