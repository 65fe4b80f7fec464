// Seedable random numbers for game logic. The mapping to ranges is our own, so a seed gives the same
// sequence on every platform and library version.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 12345u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value();

  // The generator's whole state, so a recorded run can go on from exactly where its numbers stood; SetState
  // refuses (false, state kept) a list that is not one.
  std::vector<std::uint32_t> State() const;
  bool SetState(const std::vector<std::uint32_t>& state);

 private:
  std::mt19937 engine_;
};

}  // namespace engine
