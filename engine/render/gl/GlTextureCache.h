#pragma once
// GPU copies of bitmaps, uploaded on first use with premultiplied alpha (so
// filtering never drags dark fringes out of transparent pixels) and mipmaps.
// Bitmaps are treated as finished pictures: to change one, draw a new bitmap.
// Entries whose bitmap is gone, or that were not drawn for a while, are freed.
#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlApi.h"
#include <memory>
#include <unordered_map>

struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
};

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Null for an empty bitmap.
    const GlTexture* Get(const std::shared_ptr<const Bitmap>& bitmap, int64_t frame);
    void Sweep(int64_t frame, int64_t maxAge = 300);
    size_t size() const { return _entries.size(); }

    // Uploads RGBA rows (top row first) into `texture`, creating it when 0.
    static void UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba, bool premultiply);

private:
    struct Entry {
        GlTexture texture;
        std::weak_ptr<const Bitmap> source;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const Bitmap*, Entry> _entries;
};
