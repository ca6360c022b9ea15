/*
 * Packs rendered glyph pictures into square pages and remembers where they went, so a repeated
 * request is a map lookup. Find checks the known and the missing glyphs first, then renders, lets
 * Place reserve room on a shelf, copies the coverage in and widens the page's dirty rows. Place
 * may discard all pages when they are full, so whoever keeps entries must compare generation()
 * before using them again.
 */
#include "engine/render/text/GlyphAtlas.h"
#include <algorithm>
#include <cstring>

namespace {
// Empty texels around every glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;
} // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : _pageSize(std::max(pageSize, 16)), _maxPages(std::max(maxPages, 1)) {}

// _missing is kept, because a font's lack of a character does not depend on what the pages hold.
void GlyphAtlas::StartOver() {
    _pages.clear();
    _shelves.clear();
    _entries.clear();
    _nextShelfY = 0;
    ++_generation;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > _pageSize || h > _pageSize) return false;
    // The shortest shelf that is tall enough wastes least.
    Shelf* best = nullptr;
    // A shelf may be a little too tall, but not much: for a 32-pixel glyph h is 33, so heights 33
    // to 43 qualify. Shelves on earlier pages take part too while they have width left.
    for (Shelf& s : _shelves)
        if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= _pageSize &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (_pages.empty() || _nextShelfY + h > _pageSize) {
            if (static_cast<int>(_pages.size()) >= _maxPages) StartOver();
            Page p;
            p.pixels.assign(static_cast<size_t>(_pageSize) * _pageSize, 0);
            _pages.push_back(std::move(p));
            _nextShelfY = 0;
        }
        _shelves.push_back({static_cast<int>(_pages.size()) - 1, _nextShelfY, h, 0});
        _nextShelfY += h;
        best = &_shelves.back();
    }
    page = best->page;
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const GlyphSource& font, char32_t codePoint, int pixelSize,
                                          bool bold) {
    const Key key{&font, codePoint, pixelSize, bold};
    if (auto it = _entries.find(key); it != _entries.end()) return &it->second;
    if (_missing.count(key)) return nullptr;
    GlyphImage image;
    if (!font.RenderGlyph(codePoint, pixelSize, bold, image)) {
        _missing.emplace(key, true);
        return nullptr;
    }
    Entry entry;
    entry.left = image.left;
    entry.top = image.top;
    if (image.width > 0 && image.height > 0) {
        int page = 0, x = 0, y = 0;
        if (Place(image.width, image.height, page, x, y)) {
            Page& p = _pages[static_cast<size_t>(page)];
            for (int row = 0; row < image.height; ++row)
                std::memcpy(&p.pixels[static_cast<size_t>(y + row) * _pageSize + x],
                            &image.coverage[static_cast<size_t>(row) * image.width],
                            static_cast<size_t>(image.width));
            // An empty range needs its own case: after MarkClean both ends are 0, and min would
            // turn rows 40 to 60 into 0 to 60.
            if (p.dirtyBottom <= p.dirtyTop) {
                p.dirtyTop = y;
                p.dirtyBottom = y + image.height;
            } else {
                p.dirtyTop = std::min(p.dirtyTop, y);
                p.dirtyBottom = std::max(p.dirtyBottom, y + image.height);
            }
            entry.page = page;
            entry.x = x;
            entry.y = y;
            entry.width = image.width;
            entry.height = image.height;
        }
    }
    // Stored after Place, which may clear _entries. A glyph too big for a page is kept with width
    // 0, so the next request does not render it again.
    return &_entries.emplace(key, entry).first->second;
}

void GlyphAtlas::MarkClean(int page) {
    if (page < 0 || page >= static_cast<int>(_pages.size())) return;
    _pages[static_cast<size_t>(page)].dirtyTop = 0;
    _pages[static_cast<size_t>(page)].dirtyBottom = 0;
}
