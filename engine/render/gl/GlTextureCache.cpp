/*
 * Maps bitmap addresses to GL textures, uploading on a miss and stamping each hit with the
 * caller's frame number. The weak reference in an entry tells whether the address still belongs to
 * the same bitmap without keeping that bitmap alive. Sweep uses the reference and the stamp to
 * decide what to free, so Get and Sweep must be given the same frame counter. Uploads and
 * deletions, the destructor's included, need the GL context current.
 */
#include "engine/render/gl/GlTextureCache.h"
#include <vector>

GlTextureCache::~GlTextureCache() {
    for (auto& [bitmap, entry] : _entries)
        glDeleteTextures(1, &entry.texture.id);
}

void GlTextureCache::UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba,
                                bool premultiply) {
    if (!texture) glGenTextures(1, &texture);
    std::vector<uint8_t> pixels(rgba, rgba + static_cast<size_t>(width) * height * 4);
    if (premultiply)
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            const unsigned a = pixels[i + 3];
            for (size_t c = 0; c < 3; ++c)
                pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v = 0 is the bitmap's first row, as sprites expect.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const GlTexture* GlTextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap, int64_t frame) {
    if (!bitmap || bitmap->empty()) return nullptr;
    // A deferred picture is painted here, the first time it is drawn.
    const std::vector<uint8_t>& pixels = bitmap->Pixels();
    // Checked before the map is touched, so a bitmap with too few pixels leaves no entry behind.
    if (pixels.size() < static_cast<size_t>(bitmap->width) * bitmap->height * 4) return nullptr;
    Entry& entry = _entries[bitmap.get()];
    // A different bitmap now living at a freed one's address.
    if (entry.texture.id && entry.source.lock() != bitmap) {
        glDeleteTextures(1, &entry.texture.id);
        entry = Entry();
    }
    if (!entry.texture.id) {
        UploadRgba(entry.texture.id, bitmap->width, bitmap->height, pixels.data(), true);
        entry.texture.width = bitmap->width;
        entry.texture.height = bitmap->height;
        entry.source = bitmap;
    }
    entry.lastUsed = frame;
    // The pointer stays valid as the map grows, but not after Sweep or the destructor removes the
    // entry.
    return &entry.texture;
}

// With the default age, an entry last used in frame 100 survives frame 400 and goes in frame 401.
void GlTextureCache::Sweep(int64_t frame, int64_t maxAge) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired() || frame - it->second.lastUsed > maxAge) {
            glDeleteTextures(1, &it->second.texture.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
