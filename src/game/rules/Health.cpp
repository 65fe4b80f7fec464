// Health, the shared penalty steps, the hit effect and the generic damageable objects.
#include "game/rules/Health.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"
#include "game/parking/ParkingPointBehaviour.h"

namespace parkwell {

// Modes 0 to 2 read the level's info and mode 3 the open world's. Another mode, or a missing info
// object, leaves `totalChances` at its registered value.
void Health::Awake() {
  if (GameManager* gm = GameManager::Instance()) {
    const int mode = prefs().GetInt(keys::kModeSelected);
    if (mode >= 0 && mode <= 2 && gm->levelInfo) totalChances = gm->levelInfo->playerHealth;
    else if (mode == 3 && gm->openWorldinfo) totalChances = gm->openWorldinfo->playerHealth;
  }
  // Copied last, so the vehicle starts with its full amount whichever source was used.
  chances = totalChances;
}

namespace {
// The manager is looked up again after the wait rather than carried across it, since it may be
// gone by then.
engine::Sequence HideDamageLater() {
  co_await engine::Wait(1);
  if (GameManager* gm = GameManager::Instance(); gm && gm->damage) gm->damage->SetActive(false);
}

void Vibrate(engine::World& world) {
  if (engine::Device* device = engine::Device::Of(world)) device->Vibrate();
}
}  // namespace

void FlashDamage(engine::Behaviour& host) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->damage) return;
  gm->damage->SetActive(true);
  if (host.sceneObject().activeInHierarchy()) host.StartSequence(HideDamageLater());
}

bool PenaltySteps(engine::Behaviour& rule, float penalty, bool ownCondition) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicleHealth) return false;
  Health& health = *gm->selectedVehicleHealth;
  // The level fails at the first violation that finds the health used up, not at the one that uses it up.
  if (health.chances <= 0) gm->LevelFailed(FailReason::HealthGone);
  if (health.isInvincible || !ownCondition) return false;
  health.chances -= penalty;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHornSound();
  Vibrate(rule.world());
  FlashDamage(rule);
  if (gm->healthImage) gm->healthImage->fillAmount = std::clamp(health.chances, 0.0f, 1.0f);
  return true;
}

void CollisionEffect::Start() {
  GameManager* gm = GameManager::Instance();
  // The shake sits on the camera, not on the vehicle, so it is fetched through the manager.
  // Without one, hits simply do not shake.
  if (gm && gm->camera) shake_ = gm->camera->GetComponent<engine::CameraShake>();
  vehicleLightsBlink_ = GetComponent<VehicleLightsBlink>();
}

// No tag is checked and no health is taken here; this is the effect alone.
void CollisionEffect::OnCollisionEnter(const engine::Collision&) {
  if (shake_) shake_->ShakeOnce(2, 2, 0.5f, 0.5f);
  if (vehicleLightsBlink_) vehicleLightsBlink_->StartVehicleLightsBlinking();
  FlashDamage(*this);
  Vibrate(world());
}

void HealthSystem::Start() { _currentHealth = _maxHealth; }

void HealthSystem::Damage(float damageAmount) {
  _currentHealth -= damageAmount;
  // The limit is 1, not 0. From 100, three hits of 33 leave exactly 1 and the object stays; a
  // fourth removes it.
  if (_currentHealth < 1) world().Destroy(&sceneObject());
}

// `_health` is the registered starting value and stays unchanged; hits are counted on the private
// `health_`.
void ObjectHealth::Start() { SetHealth(_health); }

// Each call costs one point whatever the hit was, so the default 100 lasts for 99 calls and the
// hundredth destroys the object.
void ObjectHealth::Damage() {
  SetHealth(GetHealth() - 1);
  if (GetHealth() <= 0) world().Destroy(&sceneObject());
}

ENGINE_REGISTER_TYPE(Health) { type.Field("totalChances", &Health::totalChances); }
ENGINE_REGISTER_TYPE(CollisionEffect) {}
ENGINE_REGISTER_TYPE(HealthSystem) {
  type.Field("_maxHealth", &HealthSystem::_maxHealth);
  type.Method("Damage", &HealthSystem::Damage);
}
ENGINE_REGISTER_TYPE(ObjectHealth) {
  type.Field("_health", &ObjectHealth::_health);
  type.Method("Damage", &ObjectHealth::Damage);
}

}  // namespace parkwell
