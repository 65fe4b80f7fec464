#include "game/menu/showroom/ShowStoredVehicle.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void ShowStoredVehicle::Awake() {
  const int stored = prefs().GetInt(keys::kSelectedVehicle);
  // A choice the showroom does not hold (a store from a bigger vehicle list) shows the first vehicle.
  const int shown = stored >= 0 && stored < static_cast<int>(vehicles.size()) ? stored : 0;
  for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
    if (vehicles[i]) vehicles[i]->SetActive(i == shown);
  }
}

ENGINE_REGISTER_TYPE(ShowStoredVehicle) { type.Field("vehicles", &ShowStoredVehicle::vehicles); }

}  // namespace parkwell
