// The spawned vehicle's extras: mud and water effects, light flares, the trailer and the cut-scene cameras.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LensFlare.h"
#include "engine/render/TrailRenderer.h"

namespace parkwell {

class VehicleMisc : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::TrailRenderer>> mudWheelTrailRenderers;
  std::vector<engine::Ref<engine::SceneObject>> mudParticles;
  std::vector<engine::Ref<engine::SceneObject>> tyreMuds;
  std::vector<engine::Ref<engine::SceneObject>> waterParticles;
  float toggleEnterDelay = 0.5f;
  float toggleExitDelay = 0.5f;
  engine::Ref<engine::LensFlare> headLightLensFlare_1, headLightLensFlare_2;
  engine::Ref<engine::LensFlare> brakeLightLensFlare_1, brakeLightLensFlare_2;
  engine::Ref<engine::LensFlare> trailerBrakeLensFlare_1, trailerBrakeLensFlare_2;
  engine::Ref<engine::SceneObject> cutSceneCameraObj;
  engine::Ref<engine::SceneObject> cutSceneTopDownForwardCameraObj;
  engine::Ref<engine::SceneObject> cutSceneTopDownReverseCameraObj;
  engine::Ref<engine::SceneObject> trailerObject;

  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void ToggleCutScene(bool _state, bool _rotateAroundCutSceneState, bool _topDownForwardCutSceneState,
                      bool _topDownReverseCutSceneState);
  void ToggleMudEffects(bool _state, float _delay);
  void ToggleWaterEffects(bool _state);

  // The brightness a light flare of this vehicle has when nothing pulses it: noted the first time a pulse asks,
  // which is before any pulse has touched it, so overlapping pulses from several hurdles all return it there.
  float RestBrightness(const engine::Ref<engine::LensFlare>& flare);

 private:
  engine::Sequence ToggleDelay(bool _state, float _delay);
  std::vector<std::pair<engine::Ref<engine::LensFlare>, float>> restBrightness_;
};

// Mud on one wheel.
class WheelBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::TrailRenderer> wheelTrailRenderer;
  engine::Ref<engine::SceneObject> mudParticle;
  std::vector<engine::Ref<engine::SceneObject>> tyreMuds;

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void ToggleMudEffects(bool _state);
};

// A mud patch's own spray, shown while the player stands in it.
class MudBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> mudParticles;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

// A water surface whose texture scrolls along x.
class WaterBehaviour : public engine::Behaviour {
 public:
  float scrollSpeed = 0.5f;
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Component> renderer_;
};

// A fuel pickup: tops up the player vehicle's tank and goes.
class ReFuelVehicle : public engine::Behaviour {
 public:
  float fuelAmount = 0;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace parkwell
