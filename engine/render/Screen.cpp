/*
 * Starts with the headless size and unknown dpi, which Reset restores.
 */
#include "engine/render/Screen.h"

int Screen::width = Screen::kHeadlessWidth;
int Screen::height = Screen::kHeadlessHeight;
float Screen::dpi = 0.0f;

void Screen::Reset() {
    width = kHeadlessWidth;
    height = kHeadlessHeight;
    dpi = 0.0f;
}
