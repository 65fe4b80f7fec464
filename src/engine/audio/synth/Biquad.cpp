// Biquad coefficients after the well-known audio EQ cookbook formulas.
#include "engine/audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

// Turns a shape, frequency and Q into filter coefficients, all divided by a0 so that Process needs
// no division; the filter's running state is left untouched.
void Biquad::Set(Shape shape, float hz, float q, float sampleRate, float gainDb) {
  // Keeps the frequency above zero and below half the sample rate: at 48 kHz the top is 21600 Hz.
  hz = std::clamp(hz, 10.0f, 0.45f * sampleRate);
  const float w = 2 * std::numbers::pi_v<float> * hz / sampleRate;
  const float cosw = std::cos(w);
  const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (shape) {
    case Shape::kLowPass:
      b0 = b2 = (1 - cosw) / 2;
      b1 = 1 - cosw;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case Shape::kHighPass:
      b0 = b2 = (1 + cosw) / 2;
      b1 = -(1 + cosw);
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case Shape::kBandPass:  // peak gain 1 at the centre
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case Shape::kPeak: {
      // Divided by 40 because the centre gain is a squared: +6 dB gives a = 1.41 and a gain of
      // about 2.
      const float a = std::pow(10.0f, gainDb / 40);
      b0 = 1 + alpha * a, b1 = -2 * cosw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cosw, a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

}  // namespace engine::synth
