/*
 * Forwards drawing requests to one process-wide set of callbacks that can be installed, replaced
 * or reset; with none installed, requests return false.
 */
#include "engine/render/Graphics.h"

namespace {
Graphics::Backend& CurrentBackend() {
    static Graphics::Backend backend;
    return backend;
}
} // namespace

namespace Graphics {
bool RenderCameraToBitmap(Camera& camera, int width, int height, Bitmap& out) {
    // An empty size is refused here, before the backend runs, and `out` stays untouched.
    if (width <= 0 || height <= 0 || !CurrentBackend().renderCameraToBitmap) return false;
    return CurrentBackend().renderCameraToBitmap(camera, width, height, out);
}
bool available() {
    return static_cast<bool>(CurrentBackend().renderCameraToBitmap);
}
void InstallBackend(Backend backend) {
    CurrentBackend() = std::move(backend);
}
void ResetBackend() {
    CurrentBackend() = {};
}
} // namespace Graphics
