#pragma once
// The size of what is drawn, in pixels. Front ends write it when the window or
// the page resizes; headless runs keep the 2640 x 1200 reference, so script
// coordinates and screen pixels coincide there.
struct Screen {
    static int width;
    static int height;
    static float dpi; // pixels per inch as the platform reports it; 0 when unknown
    static bool fullScreen;
    static constexpr int kHeadlessWidth = 2640;
    static constexpr int kHeadlessHeight = 1200;
    static void SetResolution(int w, int h);
    static void Reset(); // back to the headless reference size
};
