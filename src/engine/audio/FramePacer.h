// Turns seconds of game time into whole frames of audio without drifting: the remainder carries over.
#pragma once

#include <cmath>

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(int sampleRate) : sampleRate_(sampleRate) {}

  int Take(double seconds) {
    if (!(seconds > 0)) return 0;
    owed_ += seconds * sampleRate_;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<int>(whole);
  }

 private:
  int sampleRate_;
  double owed_ = 0;
};

}  // namespace engine
