// A garage material that flickers: it rests at one colour for two to four seconds, flashes another for 0.3.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace parkwell {

class GarageLightEffect : public engine::Behaviour {
 public:
  engine::MaterialPtr _garageMaterial;
  engine::Color defaultColor = engine::Color::White();
  engine::Color changeColor = engine::Color::White();

  void Start() override;

 private:
  engine::Sequence Flicker();
};

}  // namespace parkwell
