#include "engine/input/Screen.h"

int Screen::width = Screen::kHeadlessWidth;
int Screen::height = Screen::kHeadlessHeight;
float Screen::dpi = 0.0f;
bool Screen::fullScreen = false;

void Screen::SetResolution(int w, int h) {
    // A minimised window reports 0 x 0; the UI keeps its last layout instead of
    // dividing by nothing.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
}

void Screen::Reset() {
    width = kHeadlessWidth;
    height = kHeadlessHeight;
    dpi = 0.0f;
    fullScreen = false;
}
