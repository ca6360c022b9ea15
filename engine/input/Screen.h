#pragma once
// The size of what is drawn, in pixels. Front ends write it when the window or
// the page resizes; headless runs keep the 2640 x 1200 reference, so script
// coordinates and screen pixels coincide there.
struct Screen {
    static int width;
    static int height;
    static float dpi;
    static bool fullScreen;
    static void SetResolution(int w, int h);
    static void Reset(); // back to the headless reference size
};
