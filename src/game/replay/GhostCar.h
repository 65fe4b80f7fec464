// The ghost: the best run kept for the level drives beside the player, a see-through copy of the player's car
// moved from the recorded poses. It has no body, collider or trigger, so it never touches the car, the level or
// a sensor ray. The setting "Ghost car" (stored as GhostCar, on unless switched off) shows it.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/replay/Replay.h"

namespace parkwell {

class GhostCar : public engine::Behaviour {
 public:
  static constexpr const char* kSettingKey = "GhostCar";

  engine::Color tint{0.55f, 0.85f, 1.0f, 0.38f};
  bool hiddenForReplay = false;  // while the replay view plays the run just finished

  // The copy of the car, once a best run to follow has been found (null before, and when there is none).
  engine::SceneObject* car() const { return car_.get(); }
  const Replay* best() const { return best_ ? &*best_ : nullptr; }

  void LateUpdate() override;

 private:
  void MakeCopies(bool withTrailer);
  // Finds the best run of the level being played and makes the copies; false while there is no level yet.
  bool Begin();

  std::optional<Replay> best_;
  engine::Ref<engine::SceneObject> car_, trailer_;
  bool looked_ = false;
  long long levelStartStep_ = 0;
};

}  // namespace parkwell
