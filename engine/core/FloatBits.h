#pragma once
// A float's bit pattern as an integer, for keys and change signatures that must
// tell -0 from 0 and compare exactly. (std::bit_cast is not in every standard
// library the game is built with.)
#include <cstdint>
#include <cstring>
#include <type_traits>

inline uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Whether two plain values (floats, vectors, quaternions, matrices) hold exactly
// the same bits: -0 and 0 differ, a NaN equals the same NaN.
template <typename T> bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "compared as raw bytes: no padding, no pointers");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
