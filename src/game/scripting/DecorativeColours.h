// Colour effects for scenery: a slow cycle through the rainbow and a pulse between two colours.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace parkwell {

// An 8-bit colour, each channel 0..255.
struct Color32 {
  ENGINE_RECORD;
  int r = 0, g = 0, b = 0, a = 255;
  engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Blends its own material from each rainbow colour to the next, a thousandth of the way per frame, so one step
// takes about a thousand frames whatever the frame time.
class Rainbow : public engine::Behaviour {
 public:
  engine::MaterialPtr mt;       // replaced by its own mesh renderer's material before the first frame
  std::vector<Color32> colors;  // replaced by the rainbow table before the first frame

  // Red, orange, yellow, green, blue, indigo, violet.
  static const std::vector<Color32>& RainbowTable();

  void Start() override;

 private:
  engine::Sequence Cycle();
};

// Pulses its material between the colour it had and `newColor` and back, `duration` seconds each way, updated
// only on every `interval`-th frame.
class LerpColors : public engine::Behaviour {
 public:
  engine::Color defaultColor = engine::Color::White();  // taken from the material before the first frame
  engine::Color newColor = engine::Color::White();
  float duration = 5;
  engine::Ref<engine::MeshRenderer> renderer;  // its own
  int interval = 3;

  void Start() override;
  void Update() override;
};

}  // namespace parkwell
