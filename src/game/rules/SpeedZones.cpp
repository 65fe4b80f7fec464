// Speed-check zones and the display that follows them.
#include "game/rules/SpeedZones.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace parkwell {

std::vector<SpeedCheckZone*>& SpeedCheckZone::live() {
  static std::vector<SpeedCheckZone*> zones;
  return zones;
}

void SpeedCheckZone::OnEnable() { live().push_back(this); }

void SpeedCheckZone::OnDisable() {
  std::erase(live(), this);
  inside_.clear();  // a zone switched off holds nothing; the car is counted afresh when it comes back on
}

void SpeedCheckZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.emplace_back(&other);
}

void SpeedCheckZone::OnTriggerExit(engine::Collider& other) { std::erase(inside_, engine::Ref<engine::Collider>(&other)); }

bool SpeedCheckZone::AnyHoldsTheCar(const engine::World& world) {
  return std::any_of(live().begin(), live().end(), [&](const SpeedCheckZone* z) {
    if (&z->world() != &world) return false;
    // A collider that went away (the car replaced) no longer counts.
    return std::any_of(z->inside_.begin(), z->inside_.end(),
                       [](const auto& c) { return c && c->sceneObject().activeInHierarchy(); });
  });
}

void SpeedZoneDisplay::Update() {
  if (!display) return;
  const bool shown = SpeedCheckZone::AnyHoldsTheCar(world());
  if (display->activeSelf() != shown) display->SetActive(shown);
}

ENGINE_REGISTER_TYPE(SpeedCheckZone) {}
ENGINE_REGISTER_TYPE(SpeedZoneDisplay) { type.Field("display", &SpeedZoneDisplay::display); }

}  // namespace parkwell
