#pragma once
// One placed object as the scene-data bit string carries it. The writer takes it from
// the builder (record and scene object together); the reader gives it back with every
// value rounded to what its bit field can hold.
#include <array>

// Fixed size of one object record in the bit string; there is no header, count or
// separator, so a string of n objects is exactly n records long.
inline constexpr int OBJECT_RECORD_BITS = 71;

// The palette index has four bits.
inline constexpr int PALETTE_CAPACITY = 16;

struct ObjectRecord {
    int index = 0;                      // position of the template in the palette, 0-15
    std::array<float, 3> position = {}; // world position
    float yaw = 0.0f;                   // degrees about the vertical axis
    float scale = 1.0f;                 // uniform factor on the template's own scale
    bool physics = false;               // carries a physics body
    bool high = false;                  // tagged "High": the cat jumps up onto it
    bool interest = false;              // the cat treats it as an interest object
};
