// Seeded uniform random numbers (PCG32): floats in [0, 1] inclusive, ints in [a, b).
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    /// Uniform float in [0, 1], both ends reachable.
    float value();
    /// Uniform float in [min, max], both ends reachable.
    float range(float min, float max);
    /// Uniform int in [min, max); returns min when max <= min.
    int range(int min, int max);
    std::uint32_t next();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

}  // namespace eng
