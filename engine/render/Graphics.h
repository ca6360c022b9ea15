#pragma once
// Drawing on demand from game code, through whichever renderer the front end
// runs. Headless there is none and every call reports false, so callers keep
// their placeholder pictures.
//
//   Bitmap preview;
//   if (Graphics::RenderCameraToBitmap(*firstCamera, 512, 232, preview)) cache.Store(level, preview);
#include "engine/render/Bitmap.h"
#include <functional>

class Camera;

namespace Graphics {
struct Backend {
    std::function<bool(Camera& camera, int width, int height, Bitmap& out)> renderCameraToBitmap;
};
// Draws what `camera` sees (3D only, no UI) into `out`, `width` x `height` pixels.
bool RenderCameraToBitmap(Camera& camera, int width, int height, Bitmap& out);
bool available();
void InstallBackend(Backend backend);
void ResetBackend();
} // namespace Graphics
