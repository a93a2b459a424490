/*
 * Steps a 64-bit linear congruential state and scrambles each old state into 32 output bits. The
 * float and int draws all go through next, so the seed and the order of calls fix the sequence.
 */
#include "base/random.h"

namespace eng {

void Random::setSeed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full 2^64 period.
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

std::uint32_t Random::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined and due when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
    // 2^24 + 1 evenly spaced values so that both 0 and 1 come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uint32_t v = next() % (kSteps + 1u);
    return static_cast<float>(v) / static_cast<float>(kSteps);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // For span 6 the limit is 4294967292, so the top four draws are thrown away.
    std::uint32_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace eng
