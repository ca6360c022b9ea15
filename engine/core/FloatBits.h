#pragma once
// A float's bit pattern as an integer, for keys and change signatures that must
// tell -0 from 0 and compare exactly. (std::bit_cast is not in every standard
// library the game is built with.)
#include <cstdint>
#include <cstring>

inline uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
