// Writes the generated art to PNG files: every picture and a contact sheet to
// look them over (`dotcat_art DIR`), or only the web page's icon
// (`dotcat_art --icon FILE [SIZE]`, run by the web build).
#include "content/art/GameArt.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb/stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
// Hands over rows of width * 4 bytes with no padding, so rgba must hold width * height RGBA
// pixels. The library returns 0 on failure, which becomes false here.
bool WritePng(const Bitmap& b, const std::string& path) {
    return stbi_write_png(path.c_str(), b.width, b.height, 4, b.rgba.data(), b.width * 4) != 0;
}

// All pictures side by side on a checked background, so transparency and the
// white outlines both show.
Bitmap ContactSheet(const std::vector<Bitmap>& all) {
    // Works in two passes, because the sheet's height is known only once every picture has a
    // place: the first fills `at`, index for index with `all`, the second draws.
    const int cell = 168, columns = 8;
    int rows = 0, x = 0, rowHeight = cell, height = 0;
    std::vector<std::pair<int, int>> at;
    for (const Bitmap& b : all) {
        // Columns taken, rounded up: a picture 168 wide takes 1, one 200 wide takes (200 + 167) /
        // 168 = 2.
        const int span = std::max(1, (b.width + cell - 1) / cell);
        if (x + span > columns) {
            x = 0;
            height += rowHeight;
            rowHeight = cell;
            ++rows;
        }
        at.push_back({x * cell + 4, height + 4});
        // A row grows to its tallest picture plus 4 pixels above and below, so a 300 high one
        // makes it 308; it is never lower than a cell.
        rowHeight = std::max(rowHeight, b.height + 8);
        x += span;
    }
    // The last row has not been added by the loop. With no pictures this leaves one bare row of
    // 168.
    height += rowHeight;
    Bitmap sheet("sheet", columns * cell, height);
    for (int y = 0; y < sheet.height; ++y)
        for (int xx = 0; xx < sheet.width; ++xx) {
            uint8_t* d = sheet.Pixel(xx, y);
            // Squares of 12 pixels: (0, 0) gives 0 and is dark, (12, 0) gives 1 and is light.
            const bool dark = ((xx / 12) + (y / 12)) % 2 == 0;
            d[0] = dark ? 150 : 185;
            d[1] = dark ? 170 : 200;
            d[2] = dark ? 160 : 190;
            d[3] = 255;
        }
    for (size_t i = 0; i < all.size(); ++i) {
        const Bitmap& b = all[i];
        // A picture wider than the whole sheet is cut off at the right edge instead of writing
        // past the row.
        for (int y = 0; y < b.height && at[i].second + y < sheet.height; ++y)
            for (int xx = 0; xx < b.width && at[i].first + xx < sheet.width; ++xx) {
                const uint8_t* s = b.Pixel(xx, y);
                uint8_t* d = sheet.Pixel(at[i].first + xx, at[i].second + y);
                // Blends by the source alpha in int, since the products do not fit a byte: 200 at
                // alpha 128 over 150 gives (25600 + 19050) / 255 = 175. The sheet's own alpha
                // stays 255.
                const int a = s[3];
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a)) / 255);
            }
    }
    (void)rows;
    return sheet;
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--icon") {
        const int size = args.size() >= 3 ? std::stoi(args[2]) : 192;
        if (!WritePng(GameArt::PageIcon(size), args[1])) {
            std::fprintf(stderr, "dotcat_art: cannot write %s\n", args[1].c_str());
            return 1;
        }
        return 0;
    }
    // Wrong usage exits with 2 and a picture that cannot be written with 1, so a calling script
    // can tell them apart.
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: dotcat_art DIR | dotcat_art --icon FILE [SIZE]\n");
        return 2;
    }
    // The PNG writer only opens files, so the folder has to exist first. A folder that is already
    // there is no error.
    std::filesystem::create_directories(args[0]);
    const std::vector<Bitmap> all = GameArt::All();
    // The picture's name becomes the file name, so names must be unique or a later picture
    // overwrites an earlier one. The first failure ends the run and leaves the files written so
    // far.
    for (const Bitmap& b : all)
        if (!WritePng(b, args[0] + "/" + b.name + ".png")) {
            std::fprintf(stderr, "dotcat_art: cannot write %s\n", b.name.c_str());
            return 1;
        }
    WritePng(ContactSheet(all), args[0] + "/sheet.png");
    std::printf("%zu pictures in %s\n", all.size(), args[0].c_str());
    return 0;
}
