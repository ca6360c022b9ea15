#include "engine/render/Bitmap.h"
#include <cassert>

std::shared_ptr<const Bitmap> Bitmap::Deferred(std::string name, int width, int height,
                                               std::function<Bitmap()> paint) {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->name = std::move(name);
    bitmap->width = width;
    bitmap->height = height;
    bitmap->_paint = std::move(paint);
    return bitmap;
}

const std::vector<uint8_t>& Bitmap::Pixels() const {
    if (!_paint) return rgba;
    // Taken out first: a painter that asks for these pixels again sees an empty picture, not itself.
    std::function<Bitmap()> paint = std::move(_paint);
    _paint = nullptr;
    Bitmap painted = paint();
    assert(painted.width == width && painted.height == height);
    // A picture of another size would be read past its end: keep the promised size, blank.
    if (painted.width == width && painted.height == height)
        rgba = std::move(painted.rgba);
    else
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return rgba;
}
