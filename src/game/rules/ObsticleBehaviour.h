// The player vehicle's reaction to what it hits: an object tagged "Hurdle" costs health, shakes the camera,
// pulses the lights, and starts a grace period in which the vehicle is invincible and the obstacle flashes.
// Its trigger volumes: "Death" fails the level; "Career" and "Parking" (the open world's entrances) offer that
// kind of challenge on the play screen; inside a "ParkingPoint" hits do not count.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/CameraShake.h"
#include "engine/render/MeshRenderer.h"

namespace parkwell {

class VehicleLightsBlink;

class ObsticleBehaviour : public engine::Behaviour {
 public:
  float damage = 0.2f;
  bool reactEveryCollision = false;
  engine::Color obstacleCollisionColor{1, 0.2f, 0.2f, 1};
  float transparency = 0.5f;
  float duration = 1;
  float timerDuration = 5;
  bool useCollision = true;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Sequence Hit(engine::Ref<engine::SceneObject> other);
  void Shake();

  engine::Ref<engine::CameraShake> shake_;
  engine::Ref<VehicleLightsBlink> lights_;
  engine::Ref<engine::MeshRenderer> meshRenderer_;
  engine::Color defaultColor_;
  std::string defaultShader_;
};

}  // namespace parkwell
