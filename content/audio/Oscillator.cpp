/*
 * Tabulates one sine cycle in double precision; the extra closing entry lets Sine() interpolate
 * after index 4095 without wrapping.
 */
#include "content/audio/Oscillator.h"

namespace Synth::detail {
std::array<float, SineTableSize + 1> MakeSineTable() {
    std::array<float, SineTableSize + 1> table{};
    for (int i = 0; i <= SineTableSize; ++i)
        table[static_cast<size_t>(i)] =
            static_cast<float>(std::sin(6.283185307179586 * i / static_cast<double>(SineTableSize)));
    return table;
}
} // namespace Synth::detail
