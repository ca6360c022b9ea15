/*
 * Passes RGBA bitmaps to and from PNG files through stb, compiled privately into this unit; both
 * calls report failure by returning false and setting the error text.
 */
#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace PngFile {
bool Write(const Bitmap& bitmap, const std::string& path, std::string& error) {
    // stb trusts the size it is given, so a short buffer would be read past its end; 2 x 3 pixels
    // need 24 bytes.
    if (bitmap.empty() || bitmap.Pixels().size() < static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
        error = "nothing to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.Pixels().data(),
                        bitmap.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Read(const std::string& path, Bitmap& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every picture to RGBA, whatever channel count the file has.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot read " + path;
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}
} // namespace PngFile
