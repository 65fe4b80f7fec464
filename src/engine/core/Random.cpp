// Range mapping for the world's random numbers.
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // 64-bit multiply-shift: unbiased enough for game use and identical everywhere.
  const std::uint64_t r = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
  return minInclusive + static_cast<int>(r);
}

float Random::value() { return static_cast<float>(engine_() / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
