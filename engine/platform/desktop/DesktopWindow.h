#pragma once
// The desktop front end's window: GLFW with an OpenGL ES 3.0 context, so the
// renderer runs the same GL as in the browser. Its events go into Input as the
// game expects them: the mouse is the primary pointer and touch 0, positions in
// framebuffer pixels with the origin at the bottom left; F11 toggles full screen.
//
//   DesktopWindow window;
//   if (!window.Open({}, error)) ...;          // "dotcat", 16:9, resizable
//   while (!window.shouldClose()) { window.PollEvents(); ...; window.SwapBuffers(); }
//
// A hidden window (visible = false) is only a GL context: shots and GL tests
// draw into offscreen framebuffers with it.
#include <string>

struct GLFWwindow;

struct DesktopWindowOptions {
    std::string title = "dotcat";
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool resizable = true;
    // Multisampling of the window's own framebuffer.
    int samples = 4;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False (with a reason) when there is no display or no GLES 3 context.
    bool Open(const DesktopWindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return _window != nullptr; }

    bool shouldClose() const;
    void RequestClose();
    // Delivers the window's events into Input (of the current engine).
    void PollEvents();
    void SwapBuffers();
    // 0 for no vertical sync, 1 for every refresh, 2 for every second one.
    void SetSwapInterval(int interval);
    // Refresh rate of the monitor the window is on, or 0 when unknown.
    int refreshRate() const;

    void ToggleFullscreen();
    bool fullscreen() const { return _fullscreen; }
    int framebufferWidth() const;
    int framebufferHeight() const;

    // Makes the system clipboard the engine's clipboard while the window lives.
    void InstallClipboard();

    GLFWwindow* handle() const { return _window; }

private:
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* w, unsigned int codePoint);
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnFocus(GLFWwindow* w, int focused);
    // Window coordinates (top-left origin, screen units) to framebuffer pixels
    // (bottom-left origin), which differ on high-density displays.
    void ToPixels(double x, double y, float& px, float& py) const;

    GLFWwindow* _window = nullptr;
    bool _fullscreen = false;
    bool _mouseDown = false;
    bool _clipboardInstalled = false;
    int _windowedX = 0, _windowedY = 0, _windowedW = 1280, _windowedH = 720;
};
