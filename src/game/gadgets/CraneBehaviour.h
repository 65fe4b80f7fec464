// A crane that seems to lift and set down a load: its animation calls PickupProp and PutDownProp at the
// moments the hook takes and leaves the load, which show and hide the load the crane carries.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class CraneBehaviour : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> propObjs;
  int propIndex = 0;  // must name an element of propObjs; anything else is logged as a scene error

  void PickupProp();
  void PutDownProp();

 private:
  void ShowProp(bool shown);
};

}  // namespace parkwell
