/*
 * Keeps a copy of the clipboard text in the page's Module object, so that the game can read it
 * synchronously while the browser's own reads finish later. Pastes, finished reads and the game's
 * own copies all overwrite that one text, and the last to arrive wins. Install connects it to
 * Clipboard, and each user gesture may start another read in the background.
 */
#include "engine/platform/web/WebClipboard.h"
#include "engine/io/Clipboard.h"
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <string>

// clang-format off
EM_JS(void, dotcat_clipboard_install, (), {
    Module.dotcatClipboard = "";
    Module.dotcatClipboardReadable = false;
    document.addEventListener("paste", function(e) {
        var t = e.clipboardData && e.clipboardData.getData("text/plain");
        // A paste without plain text, such as an image, leaves the previous text in place.
        if (t) Module.dotcatClipboard = t;
    }, true);
    // Reading never prompts by itself: only once the player has allowed it.
    try {
        // The outer try covers browsers where this API is absent or throws at once, the catch a
        // rejected query. Either way the readable flag stays false, and gestures start no read.
        navigator.permissions.query({name: "clipboard-read"}).then(function(status) {
            Module.dotcatClipboardReadable = status.state === "granted";
            status.onchange = function() { Module.dotcatClipboardReadable = status.state === "granted"; };
        }).catch(function() {});
    } catch (e) {}
});

// With ask set, the read starts even without a known permission, which may make the browser
// prompt. With 0 it starts only once reading is known to be granted.
EM_JS(void, dotcat_clipboard_read, (int ask), {
    if (!navigator.clipboard || !navigator.clipboard.readText) return;
    if (!ask && !Module.dotcatClipboardReadable) return;
    navigator.clipboard.readText().then(function(t) {
        Module.dotcatClipboard = t;
        // A read that succeeded proves the permission, even where the query above could not tell.
        Module.dotcatClipboardReadable = true;
    }).catch(function() {});
});

// The kept text changes at once, so a read straight after a copy returns it whether or not the
// browser accepts the write.
EM_JS(void, dotcat_clipboard_set, (const char* utf8), {
    var text = UTF8ToString(utf8);
    Module.dotcatClipboard = text;
    var fallback = function() {
        var area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        // Selecting needs the element in the document and rendered, hence the transparent box
        // rather than a hidden one.
        document.body.appendChild(area);
        area.select();
        try { document.execCommand("copy"); } catch (e) {}
        document.body.removeChild(area);
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(text).catch(fallback);
    else
        fallback();
});

EM_JS(char*, dotcat_clipboard_get, (), {
    var text = Module.dotcatClipboard || "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

namespace {
bool askedOnce = false;
}

namespace WebClipboard {
void Install() {
    dotcat_clipboard_install();
    Clipboard::InstallBackend({[](const std::string& text) { dotcat_clipboard_set(text.c_str()); },
                               [] {
                                   char* text = dotcat_clipboard_get();
                                   // The JavaScript side allocated this buffer with _malloc; it is
                                   // copied first and then released here.
                                   std::string value(text);
                                   std::free(text);
                                   // The game wants the clipboard (its paste button): ask
                                   // the browser once, so later reads can work.
                                   if (!askedOnce) {
                                       askedOnce = true;
                                       // The answer comes after this function has returned, so
                                       // this call still gives the older text and a later one sees
                                       // the new.
                                       dotcat_clipboard_read(1);
                                   }
                                   return value;
                               },
                               true});
}

void OnUserGesture() {
    dotcat_clipboard_read(0);
}
} // namespace WebClipboard
