#pragma once
// The size of the surface the game is shown on, in pixels. Front ends write it
// whenever the window or canvas changes; headless runs keep the reference
// layout's size, 2640 x 1200, so canvas units and pixels map 1:1 in scripts.
struct Screen {
    static int width;
    static int height;
    // Pixels per inch as the platform reports it; 0 when unknown.
    static float dpi;

    static constexpr int kHeadlessWidth = 2640;
    static constexpr int kHeadlessHeight = 1200;
    static void Reset();
};
