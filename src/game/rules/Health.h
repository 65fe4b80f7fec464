// The player vehicle's health: `chances` is the bar (1.0 full); rules and obstacles take a share of it through
// the shared penalty steps. Also the hit effect of a collision and two generic damageable objects.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/CameraShake.h"

namespace parkwell {

class VehicleLightsBlink;

class Health : public engine::Behaviour {
 public:
  float totalChances = 1;
  float chances = 1;
  bool isInvincible = false;

  // Takes the level's lives when the gameplay scene has a manager; keeps the template's value otherwise.
  void Awake() override;
};

// The penalty steps every traffic rule and obstacle runs once it has caught a violation: the level fails when
// the health is already used up (the rest still runs); otherwise, unless invincible and when the rule's own
// condition holds, the penalty is taken with horn, vibration, the damage overlay for a second (a sequence run on
// `rule`) and the bar updated. Returns whether the penalty was taken.
bool PenaltySteps(engine::Behaviour& rule, float penalty, bool ownCondition);

// Shows the damage overlay and hides it a scaled second later, on a sequence of `host`.
void FlashDamage(engine::Behaviour& host);

// The hit effect of the vehicle: every collision shakes the camera, pulses the lights and flashes the overlay.
class CollisionEffect : public engine::Behaviour {
 public:
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<engine::CameraShake> shake_;
  engine::Ref<VehicleLightsBlink> vehicleLightsBlink_;
};

// A damageable thing with a health that falls by the amount given and goes below 1.
class HealthSystem : public engine::Behaviour {
 public:
  float _maxHealth = 100;
  float _currentHealth = 0;
  float MaxHealth() const { return _maxHealth; }
  float CurrentHealth() const { return _currentHealth; }
  void Start() override;
  void Damage(float damageAmount);
};

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual float GetHealth() const = 0;
  virtual void SetHealth(float health) = 0;
  virtual void Damage() = 0;
};

// A damageable object that loses one point a hit and goes at zero.
class ObjectHealth : public engine::Behaviour, public IDamageable {
 public:
  float _health = 100;
  void Start() override;
  float GetHealth() const override { return health_; }
  void SetHealth(float health) override { health_ = health; }
  void Damage() override;

 private:
  float health_ = 0;
};

}  // namespace parkwell
