#pragma once
// Glyph pictures packed into coverage pages (one byte a pixel) as text asks for
// them: shelves of similar height, a new page when one is full, and a fresh
// start once `maxPages` are full, so a game that shows ever new characters
// (typed level names) never runs out. The renderer uploads the dirty rows of
// each page; everything here is plain memory and runs headless.
//
//   const GlyphAtlas::Entry* e = atlas.Find(font, U'猫', 32, false);
//   if (e && e->width > 0) quad from (e->x, e->y) on page e->page
#include "engine/render/text/GlyphSource.h"
#include <cstdint>
#include <unordered_map>
#include <vector>

class GlyphAtlas {
public:
    struct Entry {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0; // pixels on the page, y downward
        int left = 0, top = 0;                   // as GlyphImage
    };
    struct Page {
        std::vector<uint8_t> pixels; // pageSize × pageSize
        int dirtyTop = 0;            // rows [dirtyTop, dirtyBottom) changed since MarkClean
        int dirtyBottom = 0;
    };

    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4);

    // The glyph's place, rendering it on first use; null when the font has no
    // such character. A glyph bigger than a page comes back with no picture.
    const Entry* Find(const GlyphSource& font, char32_t codePoint, int pixelSize, bool bold);

    int pageSize() const { return _pageSize; }
    const std::vector<Page>& pages() const { return _pages; }
    void MarkClean(int page);
    // Bumped whenever the atlas starts over; earlier entries are then void.
    uint64_t generation() const { return _generation; }
    size_t glyphCount() const { return _entries.size(); }

private:
    struct Key {
        const GlyphSource* font;
        char32_t codePoint;
        int pixelSize;
        bool bold;
        bool operator==(const Key& o) const {
            return font == o.font && codePoint == o.codePoint && pixelSize == o.pixelSize && bold == o.bold;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.font);
            h = h * 31 + k.codePoint;
            h = h * 31 + static_cast<size_t>(k.pixelSize);
            return h * 2 + (k.bold ? 1 : 0);
        }
    };
    struct Shelf {
        int page, y, height, x;
    };
    bool Place(int width, int height, int& page, int& x, int& y);
    void StartOver();

    int _pageSize;
    int _maxPages;
    std::vector<Page> _pages;
    std::vector<Shelf> _shelves;
    int _nextShelfY = 0; // on the last page
    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::unordered_map<Key, bool, KeyHash> _missing;
    uint64_t _generation = 1;
};
