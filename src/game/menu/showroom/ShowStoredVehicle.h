// The showroom's turntable shows the player's own vehicle from the first frame, behind the main menu too,
// not only once the vehicle selection has been opened.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class ShowStoredVehicle : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> vehicles;  // the display vehicles, by vehicle index

  void Awake() override;
};

}  // namespace parkwell
