// Range mapping for the world's random numbers.
#include "engine/core/Random.h"

#include <sstream>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // 64-bit multiply-shift: unbiased enough for game use and identical everywhere.
  const std::uint64_t r = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
  return minInclusive + static_cast<int>(r);
}

float Random::value() { return static_cast<float>(engine_() / 4294967295.0); }

std::vector<std::uint32_t> Random::State() const {
  // The standard's text form of the generator is a list of numbers (its state words, and in some libraries the
  // place in them).
  std::stringstream text;
  text << engine_;
  std::vector<std::uint32_t> out;
  for (std::uint32_t word; text >> word;) out.push_back(word);
  return out;
}

bool Random::SetState(const std::vector<std::uint32_t>& state) {
  std::stringstream text;
  for (const std::uint32_t word : state) text << word << ' ';
  std::mt19937 restored;
  if (!(text >> restored)) return false;
  engine_ = restored;
  return true;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
