#pragma once
// Clips the elements below it to its rectangle: outside it they are neither drawn
// nor hit by a pointer (a scroll view's viewport).
#include "engine/core/Component.h"

class RectMask2D : public Component {};
