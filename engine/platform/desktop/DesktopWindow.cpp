/*
 * Wraps one GLFW window and its OpenGL ES context, and turns its events into calls on the current
 * engine's Input. Open stores the object in the window's user pointer, and the static callbacks
 * get it back through Self, so the object has to stay at one address while the window is open.
 * Events are dropped while no engine exists. Close undoes what Open and InstallClipboard set up,
 * and most methods do nothing or return a neutral value when there is no window.
 */
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Clipboard.h"
#include "engine/io/Utf8.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {
// GLFW (and with it the GL driver) stays loaded once started, until the
// process ends: terminating and starting again per window (each test, each
// shot) costs a driver load each time, and an unloaded driver leaves its
// process-lifetime allocations without a name the leak checker can place.
bool StartGlfw() {
    // Becomes true only on success, so a failed start is tried again at the next Open.
    static bool started = false;
    if (!started) started = glfwInit() == GLFW_TRUE;
    return started;
}

// Translates a GLFW key to the engine's code, or None for a key the engine does not use. The three
// ranges are mapped by offset and so need KeyCode to list its letters, digits and F1 to F12
// consecutively in the same order: GLFW_KEY_C is 2 past A and becomes KeyCode::A + 2.
KeyCode MapKey(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - GLFW_KEY_0));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - GLFW_KEY_F1));
    switch (key) {
    case GLFW_KEY_SPACE:
        return KeyCode::Space;
    case GLFW_KEY_ENTER:
        return KeyCode::Return;
    // Both Enter keys share one code, so the game cannot tell them apart.
    case GLFW_KEY_KP_ENTER:
        return KeyCode::Return;
    case GLFW_KEY_ESCAPE:
        return KeyCode::Escape;
    case GLFW_KEY_BACKSPACE:
        return KeyCode::Backspace;
    case GLFW_KEY_TAB:
        return KeyCode::Tab;
    case GLFW_KEY_DELETE:
        return KeyCode::Delete;
    case GLFW_KEY_INSERT:
        return KeyCode::Insert;
    case GLFW_KEY_HOME:
        return KeyCode::Home;
    case GLFW_KEY_END:
        return KeyCode::End;
    case GLFW_KEY_PAGE_UP:
        return KeyCode::PageUp;
    case GLFW_KEY_PAGE_DOWN:
        return KeyCode::PageDown;
    case GLFW_KEY_LEFT:
        return KeyCode::LeftArrow;
    case GLFW_KEY_RIGHT:
        return KeyCode::RightArrow;
    case GLFW_KEY_UP:
        return KeyCode::UpArrow;
    case GLFW_KEY_DOWN:
        return KeyCode::DownArrow;
    case GLFW_KEY_LEFT_SHIFT:
        return KeyCode::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT:
        return KeyCode::RightShift;
    case GLFW_KEY_LEFT_CONTROL:
        return KeyCode::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL:
        return KeyCode::RightControl;
    case GLFW_KEY_LEFT_ALT:
        return KeyCode::LeftAlt;
    case GLFW_KEY_RIGHT_ALT:
        return KeyCode::RightAlt;
    case GLFW_KEY_LEFT_SUPER:
        return KeyCode::LeftCommand;
    case GLFW_KEY_RIGHT_SUPER:
        return KeyCode::RightCommand;
    case GLFW_KEY_MINUS:
        return KeyCode::Minus;
    case GLFW_KEY_EQUAL:
        return KeyCode::Equals;
    case GLFW_KEY_COMMA:
        return KeyCode::Comma;
    case GLFW_KEY_PERIOD:
        return KeyCode::Period;
    case GLFW_KEY_SLASH:
        return KeyCode::Slash;
    default:
        return KeyCode::None;
    }
}

DesktopWindow* Self(GLFWwindow* w) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
}

// Events arrive only while an engine exists to take them.
Input* CurrentInput() {
    return Engine::CurrentOrNull() ? &Input::Instance() : nullptr;
}
} // namespace

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const DesktopWindowOptions& options, std::string& error) {
    // An object can be opened again; the earlier window, and its clipboard backend if installed,
    // go first.
    Close();
    if (!StartGlfw()) {
        const char* reason = nullptr;
        // The text belongs to GLFW, so it is copied into error at once. It can be null, in which
        // case the message goes without a reason.
        glfwGetError(&reason);
        error = std::string("no display for a window") + (reason ? std::string(": ") + reason : "");
        return false;
    }
    // Hints are global to GLFW and persist between windows, so they are reset before this window's
    // own are set. The retry below relies on the same persistence and changes just the sample
    // count.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
    _window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!_window && options.samples > 0) {
        // Some drivers refuse multisampled windows; a plain one still plays.
        glfwWindowHint(GLFW_SAMPLES, 0);
        _window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    }
    if (!_window) {
        const char* reason = nullptr;
        glfwGetError(&reason);
        error =
            std::string("cannot create an OpenGL ES 3.0 window") + (reason ? std::string(": ") + reason : "");
        return false;
    }
    _windowedW = options.width;
    _windowedH = options.height;
    // Has to be set before events are delivered, since the callbacks dereference what Self
    // returns.
    glfwSetWindowUserPointer(_window, this);
    // The renderer's GL calls, and SetSwapInterval, act on the context that is current on the
    // calling thread.
    glfwMakeContextCurrent(_window);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetCharCallback(_window, OnChar);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetCursorPosCallback(_window, OnCursor);
    glfwSetWindowFocusCallback(_window, OnFocus);
    return true;
}

void DesktopWindow::Close() {
    if (!_window) return;
    // Comes before the window is destroyed because the clipboard functions hold its raw handle.
    // The flag keeps a window that never installed a backend from removing another's.
    if (_clipboardInstalled) Clipboard::ResetBackend();
    _clipboardInstalled = false;
    glfwDestroyWindow(_window);
    // Makes a second Close a no-op, which the destructor relies on after an explicit Close.
    _window = nullptr;
}

bool DesktopWindow::shouldClose() const {
    // A window that is not open counts as closing, so a loop on this condition ends instead of
    // spinning.
    return !_window || glfwWindowShouldClose(_window);
}

void DesktopWindow::RequestClose() {
    if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

void DesktopWindow::PollEvents() {
    // Runs the static callbacks below before it returns, so Input is up to date for the frame that
    // follows.
    glfwPollEvents();
}

void DesktopWindow::SwapBuffers() {
    if (_window) glfwSwapBuffers(_window);
}

void DesktopWindow::SetSwapInterval(int interval) {
    if (_window) glfwSwapInterval(interval);
}

int DesktopWindow::refreshRate() const {
    // GLFW names a monitor only for a full-screen window; in windowed mode the primary monitor's
    // rate is used.
    GLFWmonitor* monitor = _window ? glfwGetWindowMonitor(_window) : nullptr;
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? mode->refreshRate : 0;
}

void DesktopWindow::ToggleFullscreen() {
    if (!_window) return;
    if (!_fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // Without a video mode the window stays as it is and the flag is unchanged.
        if (!mode) return;
        // The place and size have to be read before the switch, because they are what the way back
        // restores.
        glfwGetWindowPos(_window, &_windowedX, &_windowedY);
        glfwGetWindowSize(_window, &_windowedW, &_windowedH);
        glfwSetWindowMonitor(_window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        _fullscreen = true;
    } else {
        // A null monitor means windowed mode, for which GLFW ignores the refresh rate, hence the
        // 0.
        glfwSetWindowMonitor(_window, nullptr, _windowedX, _windowedY, _windowedW, _windowedH, 0);
        _fullscreen = false;
    }
}

int DesktopWindow::framebufferWidth() const {
    int w = 0, h = 0;
    // The size stays 0 without a window, and is 0 for a minimised one on some platforms;
    // RunDesktopLoop takes that as a sign to wait.
    if (_window) glfwGetFramebufferSize(_window, &w, &h);
    return w;
}

int DesktopWindow::framebufferHeight() const {
    int w = 0, h = 0;
    if (_window) glfwGetFramebufferSize(_window, &w, &h);
    return h;
}

void DesktopWindow::InstallClipboard() {
    if (!_window) return;
    // The functions capture the handle by value, not this object, so they are valid exactly as
    // long as the GLFW window; Close removes them first.
    GLFWwindow* window = _window;
    Clipboard::InstallBackend(
        {[window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); },
         [window]() {
             // GLFW returns null when the clipboard is empty or holds no text, which becomes an
             // empty string. The result is copied because GLFW owns the buffer.
             const char* text = glfwGetClipboardString(window);
             return std::string(text ? text : "");
         }});
    _clipboardInstalled = true;
}

void DesktopWindow::ToPixels(double x, double y, float& px, float& py) const {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(_window, &ww, &wh);
    glfwGetFramebufferSize(_window, &fw, &fh);
    // The ratio is 2 on a display with two pixels per screen unit. A window of size 0 gets 1.0
    // instead of a division by zero.
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    px = static_cast<float>(x * sx);
    // Flips the vertical axis after scaling. With a 1280x720 window and a 2560x1440 framebuffer,
    // the cursor at (100, 50) becomes (200, 1340).
    py = static_cast<float>(fh - y * sy);
}

void DesktopWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    // Handled before the engine check, so it works without an engine. It reacts to the press
    // alone, since a held key also sends repeats that would toggle back and forth. The key still
    // goes on to Input as F11.
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) Self(w)->ToggleFullscreen();
    Input* input = CurrentInput();
    const KeyCode code = MapKey(key);
    if (!input || code == KeyCode::None) return;
    if (action == GLFW_PRESS || action == GLFW_REPEAT)
        input->KeyDown(code);
    else if (action == GLFW_RELEASE)
        input->KeyUp(code);
}

// Carries typed text, after keyboard layout and composition, apart from the key codes that OnKey
// reports. Each code point arrives alone and is passed on as UTF-8.
void DesktopWindow::OnChar(GLFWwindow*, unsigned int codePoint) {
    Input* input = CurrentInput();
    if (!input) return;
    std::string text;
    Utf8::Append(text, static_cast<char32_t>(codePoint));
    input->TextInput(text);
}

void DesktopWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    // The left button is the finger; the others have no meaning on a phone.
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    DesktopWindow* self = Self(w);
    Input* input = CurrentInput();
    if (!input) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    float px = 0, py = 0;
    self->ToPixels(x, y, px, py);
    // The flag pairs each PointerDown with at most one PointerUp. A release whose press was never
    // reported, or was already ended by OnFocus, is ignored.
    if (action == GLFW_PRESS && !self->_mouseDown) {
        self->_mouseDown = true;
        input->PointerDown(0, {px, py});
    } else if (action == GLFW_RELEASE && self->_mouseDown) {
        self->_mouseDown = false;
        input->PointerUp(0, {px, py});
    }
}

void DesktopWindow::OnCursor(GLFWwindow* w, double x, double y) {
    Input* input = CurrentInput();
    if (!input) return;
    float px = 0, py = 0;
    Self(w)->ToPixels(x, y, px, py);
    // Moves are reported whether or not the button is held.
    input->PointerMove(0, {px, py});
}

void DesktopWindow::OnFocus(GLFWwindow* w, int focused) {
    if (focused) return;
    // Cleared along with ReleaseAll, so a button release arriving after the focus is lost does not
    // send a second PointerUp.
    Self(w)->_mouseDown = false;
    if (Input* input = CurrentInput()) input->ReleaseAll();
}
