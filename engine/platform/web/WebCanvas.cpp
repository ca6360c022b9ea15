/*
 * Creates the WebGL 2 context on the page's canvas and keeps the drawing buffer in step with the
 * element's CSS size. Create stores the selector that Refresh uses to find the element, so it
 * comes first. Refresh then recomputes the size on each call and touches the element only when the
 * result differs.
 */
#include "engine/platform/web/WebCanvas.h"
#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

bool WebCanvas::Create(const std::string& selector, std::string& error) {
    _selector = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false; // the page behind never shows through
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;
    attributes.premultipliedAlpha = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.failIfMajorPerformanceCaveat = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser cannot give a WebGL 2 context";
        return false;
    }
    _context = static_cast<int>(context);
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "cannot make the WebGL 2 context current";
        return false;
    }
    // Gives the buffer its first size under a loose limit of 16384 pixels; later calls pass their
    // own limit.
    Refresh(1 << 14);
    return true;
}

bool WebCanvas::Refresh(int maxSide) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_selector.c_str(), &cssWidth, &cssHeight);
    // An element without layout reports 0; at least 1 keeps the division by the longest side and
    // the scale factors finite.
    cssWidth = std::max(cssWidth, 1.0);
    cssHeight = std::max(cssHeight, 1.0);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), 2.0);
    const double longest = std::max(cssWidth, cssHeight) * ratio;
    // Both sides shrink by the same factor, so the shape is kept. CSS 1000 x 500 at device ratio 3
    // is first held to 2, making the longest side 2000; with maxSide 1500 the ratio becomes 1.5
    // and the buffer 1500 x 750.
    if (longest > maxSide) ratio *= maxSide / longest;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored before the early return: the CSS size can change while the capped buffer stays the
    // same, and scaleX and scaleY need the new value.
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    if (width == _width && height == _height) return false;
    _width = width;
    _height = height;
    emscripten_set_canvas_element_size(_selector.c_str(), width, height);
    return true;
}
