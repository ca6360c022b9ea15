/*
 * Keeps one DOM text box and the focused InputField in step. The box's event handlers only set
 * flags; Update polls them once per frame, copies the text into the field, and then places the box
 * over it. Opening, moving and closing all go through Update, with the edited field remembered in
 * between. Install has to run first, because it creates both the box and the state the other calls
 * read.
 */
#include "engine/platform/web/WebTextInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <string>

// clang-format off
EM_JS(void, dotcat_text_install, (), {
    var box = document.createElement("input");
    box.type = "text";
    box.id = "dotcat-text";
    box.autocomplete = "off";
    box.setAttribute("autocapitalize", "off");
    box.setAttribute("enterkeyhint", "done");
    box.style.cssText = "position:fixed;display:none;z-index:10;box-sizing:border-box;border:3px solid #f08a4b;" +
        "border-radius:12px;padding:0 10px;background:#fffaf2;color:#664638;outline:none;font-family:sans-serif;";
    document.body.appendChild(box);
    var state = { box: box, composing: false, changed: false, ended: false, open: false };
    Module.dotcatText = state;
    box.addEventListener("compositionstart", function() { state.composing = true; });
    box.addEventListener("compositionend", function() { state.composing = false; state.changed = true; });
    box.addEventListener("input", function() { if (!state.composing) state.changed = true; });
    box.addEventListener("keydown", function(e) {
        // During composition Enter belongs to the input method, for example to accept a candidate,
        // and must not end the edit.
        if (e.key === "Enter" && !state.composing) { state.ended = true; e.preventDefault(); }
        e.stopPropagation();
    });
    box.addEventListener("blur", function() { if (state.open) state.ended = true; });
});

// Runs every frame during an edit: the position and size are always refreshed, the rest happens
// only on opening. A field 24 CSS pixels high still gets a box of 36 with 16 pixel text, since
// some phone browsers zoom the page in on inputs with smaller text.
EM_JS(void, dotcat_text_open, (double left, double top, double width, double height, const char* value), {
    var s = Module.dotcatText;
    var canvas = document.getElementById("canvas");
    var r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    s.box.style.left = (r.left + left) + "px";
    s.box.style.top = (r.top + top) + "px";
    s.box.style.width = Math.max(width, 120) + "px";
    s.box.style.height = Math.max(height, 36) + "px";
    s.box.style.fontSize = Math.max(16, Math.round(height * 0.5)) + "px";
    if (!s.open) {
        // Set only on opening; rewriting the value each frame would disturb the caret and any
        // composition under way.
        s.box.value = UTF8ToString(value);
        s.changed = false;
        s.ended = false;
        s.open = true;
        s.box.style.display = "block";
        // Comes after the box is displayed, because an element with display none cannot take the
        // focus.
        s.box.focus();
    }
});

// The open flag is cleared before the blur, so the blur handler does not take this for the player
// leaving the box.
EM_JS(void, dotcat_text_close, (), {
    var s = Module.dotcatText;
    s.open = false;
    s.composing = false;
    s.box.style.display = "none";
    s.box.blur();
});

// Does nothing while no box is open or it already has the focus, so it can be called on every
// gesture.
EM_JS(void, dotcat_text_focus, (), {
    var s = Module.dotcatText;
    if (s && s.open && document.activeElement !== s.box) s.box.focus();
});

// 0 nothing new, 1 the text changed, 2 the edit ended (the text may have changed too).
EM_JS(int, dotcat_text_poll, (), {
    var s = Module.dotcatText;
    var r = s.ended ? 2 : (s.changed ? 1 : 0);
    s.changed = false;
    s.ended = false;
    return r;
});

EM_JS(char*, dotcat_text_value, (), {
    var text = Module.dotcatText.box.value;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Being open is not enough: the box must also be the active element. Before Install there is no
// state and the answer is 0.
EM_JS(int, dotcat_text_has_keyboard, (), {
    var s = Module.dotcatText;
    return s && s.open && document.activeElement === s.box ? 1 : 0;
});
// clang-format on

namespace {
const WebCanvas* canvas = nullptr;
// The field the box was opened for; unset while the box is closed.
Ref<InputField> editing;

// Takes over the buffer that dotcat_text_value allocated: copies it, then frees it.
std::string BoxText() {
    char* text = dotcat_text_value();
    std::string value(text);
    std::free(text);
    return value;
}

void Close() {
    editing.reset();
    dotcat_text_close();
}
} // namespace

namespace WebTextInput {
void Install(const WebCanvas& target) {
    canvas = &target;
    dotcat_text_install();
}

void Update() {
    InputField* focused = InputField::Focused();
    // When the focus moves from one field to another, the old edit closes here and the box opens
    // for the new field further down in the same call.
    if (editing.get() && editing.get() != focused) Close();
    if (!focused || focused->readOnly) return;
    // Polling clears the flags, so it is done only during an edit; flags left from before are
    // reset when the box opens.
    const int news = editing.get() ? dotcat_text_poll() : 0;
    if (news != 0) {
        // The box holds the whole text; the field keeps its own limit.
        const std::string text = BoxText();
        // Skipped when both already agree, so the field is not set again to the text it holds.
        if (text != focused->text()) focused->SetText(text);
        // The text was handed over just above, so an edit that ends in the same frame as its last
        // change loses nothing. Returning here keeps the code below from opening the box again.
        if (news == 2) {
            focused->DeactivateInputField();
            Close();
            return;
        }
    }
    // Screen pixels (origin bottom left) to the page's CSS pixels (origin top left).
    auto* rt = focused->gameObject()->GetComponent<RectTransform>();
    if (!rt || !canvas) return;
    const Rect r = rt->worldRect();
    const double sx = canvas->scaleX(), sy = canvas->scaleY();
    const double left = r.x / sx, width = r.width / sx, height = r.height / sy;
    // In a 1200 pixel high buffer at scale 2, a field with y 200 and height 80 gets its top at
    // (1200 - 280) / 2 = 460 CSS pixels. This is relative to the canvas; dotcat_text_open adds the
    // canvas's own offset in the page.
    const double top = (canvas->height() - (r.y + r.height)) / sy;
    dotcat_text_open(left, top, width, height, focused->text().c_str());
    // Set after opening, so the next frame polls the box for this field.
    editing = focused;
}

bool hasKeyboard() {
    return dotcat_text_has_keyboard() != 0;
}

void OnUserGesture() {
    dotcat_text_focus();
}
} // namespace WebTextInput
