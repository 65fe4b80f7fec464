// Coin and time-freeze pickups: the spin, taking one, and the freeze of the level timer.
#include "game/gadgets/pickups/Pickups.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

namespace {

// The engine sound while the clock is frozen: quiet, until something else sets the volumes again.
constexpr float kFrozenIdleVolume = 0.125f;
constexpr float kFrozenMinVolume = 0.0125f;
constexpr float kFrozenMaxVolume = 0.125f;

}  // namespace

// ---------------------------------------------------------------- shared

void SpinningPickup::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
  if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
}

void SpinningPickup::FixedUpdate() {
  engine::Vec3 axis;
  if (xx) {
    axis = {1, 0, 0};
  } else if (yy) {
    axis = {0, 1, 0};
  } else if (zz) {
    axis = {0, 0, 1};
  } else {
    return;
  }
  float sense = 0;
  if (forword) {
    sense = -1;
  } else if (reverse) {
    sense = 1;
  } else {
    return;
  }
  transform().Rotate(axis * (sense * rotationSpeed * time().deltaTime));
}

void SpinningPickup::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || !other.CompareTag("Player")) return;
  taken_ = true;
  Hide();
  Taken();
}

void SpinningPickup::Hide() {
  if (normalParticle) normalParticle->SetActive(false);
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (sphereCollider) sphereCollider->enabled = false;
}

// ---------------------------------------------------------------- coin

void CoinBehaviour::Taken() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->levelCoins += pickupReward;
    if (gm->levelCoinsText) gm->levelCoinsText->text = std::to_string(gm->levelCoins);
  } else {
    engine::log::Error("Coin '{}' was taken without a GameManager: its {} coins count nowhere",
                       sceneObject().name(), pickupReward);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayCoinPickupSound();
}

// ---------------------------------------------------------------- time freeze

void FreezeTimePickup::Taken() {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::log::Error("Time-freeze pickup '{}' was taken without a GameManager: the clock is not stopped",
                       sceneObject().name());
    return;
  }
  if (gm->UseTimer) gm->timeRunning = false;
  gm->DriveVolume(kFrozenIdleVolume, kFrozenMinVolume, kFrozenMaxVolume);
  StartSequence(ResumeTime());
}

engine::Sequence FreezeTimePickup::ResumeTime() {
  co_await engine::Wait(timeFreezeDuration);
  // Restarts the clock whatever stopped it meanwhile: a later freeze still waiting is overruled.
  if (GameManager* gm = GameManager::Instance(); gm && gm->UseTimer) gm->timeRunning = true;
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(SpinningPickup) {
  type.Field("normalParticle", &SpinningPickup::normalParticle);
  type.Field("rotationSpeed", &SpinningPickup::rotationSpeed);
  type.Field("xx", &SpinningPickup::xx);
  type.Field("yy", &SpinningPickup::yy);
  type.Field("zz", &SpinningPickup::zz);
  type.Field("forword", &SpinningPickup::forword);
  type.Field("reverse", &SpinningPickup::reverse);
  type.Field("meshRenderer", &SpinningPickup::meshRenderer);
  type.Field("sphereCollider", &SpinningPickup::sphereCollider);
}

ENGINE_REGISTER_TYPE(CoinBehaviour) {
  type.Base<SpinningPickup>();
  type.Field("pickupReward", &CoinBehaviour::pickupReward);
}

ENGINE_REGISTER_TYPE(FreezeTimePickup) {
  type.Base<SpinningPickup>();
  type.Field("timeFreezeDuration", &FreezeTimePickup::timeFreezeDuration);
}

}  // namespace parkwell
