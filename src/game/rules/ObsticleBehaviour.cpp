// Obstacle hits: the penalty, the grace period with the flashing obstacle, and the tagged trigger volumes
// (death zones, the open world's challenge entrances, parking points).
#include "game/rules/ObsticleBehaviour.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/Format.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/gameplay/openworld/LevelEntrances.h"
#include "game/parking/ParkingPointBehaviour.h"
#include "game/parking/ParkingScore.h"
#include "game/rules/Health.h"

namespace parkwell {

namespace {
void Horn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHornSound();
}

// An open-world entrance: its kind is stored and the play screen offers that kind of challenge.
void OfferChallenge(engine::SettingsStore& store, bool career) {
  // Stored as 0 for career and 1 for parking, and before the manager is looked up, so the choice
  // is kept even when there is no screen to show it on.
  store.SetInt(keys::kLevelType, career ? 0 : 1);
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->titleText) gm->titleText->text = career ? kCareerChallengeTitle : kParkingChallengeTitle;
  if (gm->levelPlayScreen) gm->levelPlayScreen->SetActive(true);
  // The two flags are set together and are opposites, so an earlier offer of the other kind is
  // replaced.
  gm->useCareer = career;
  gm->useParking = !career;
}
}  // namespace

// Both effects are optional: a missing camera shake or light blinker is skipped in `Shake`.
void ObsticleBehaviour::Start() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->camera) shake_ = gm->camera->GetComponent<engine::CameraShake>();
  lights_ = GetComponent<VehicleLightsBlink>();
}

void ObsticleBehaviour::FixedUpdate() {
  // The wheels ride over kerbs without a collision of the body: the parking score looks under them.
  GameManager* gm = GameManager::Instance();
  if (gm && &sceneObject() == gm->selectedVehicle.get()) NoteKerbs(*gm);
}

void ObsticleBehaviour::Shake() {
  if (shake_) shake_->ShakeOnce(2, 2, 0.5f, 0.5f);
  if (lights_) lights_->StartVehicleLightsBlinking();
}

void ObsticleBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  // A cone knocked inside the bay counts against the parking too, though it costs no health there.
  if (GameManager* gm = GameManager::Instance()) NoteTouch(*gm, sceneObject(), *collision.gameObject);
  if (!useCollision) return;
  StartSequence(Hit(engine::Ref<engine::SceneObject>(collision.gameObject)));
}

engine::Sequence ObsticleBehaviour::Hit(engine::Ref<engine::SceneObject> other) {
  if (!other) co_return;
  engine::Device* device = engine::Device::Of(world());
  if (reactEveryCollision && !other->CompareTag("Road")) {
    Horn();
    Shake();
    if (device) device->Vibrate();
  }
  if (!other->CompareTag("Hurdle")) co_return;
  Horn();
  Shake();
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicleHealth) co_return;
  engine::Ref<Health> health = gm->selectedVehicleHealth;
  if (health->chances <= 0) gm->LevelFailed(FailReason::HealthGone);
  if (!health->isInvincible) {
    health->chances -= damage;
    if (gm->healthImage) gm->healthImage->fillAmount = std::clamp(health->chances, 0.0f, 1.0f);
    if (gm->livesText) gm->livesText->text = FormatNumber(health->chances);
    FlashDamage(*this);
    // The hit obstacle's renderer (on it or its parent, where a car's body is drawn).
    engine::MeshRenderer* r = other->GetComponent<engine::MeshRenderer>();
    if (!r) r = other->GetComponentInParent<engine::MeshRenderer>();
    // A renderer without a material has no colour to flash: it is not captured (nor would it crash the hit).
    if (r && r->material()) {
      meshRenderer_ = r;
      auto m = r->material();
      defaultColor_ = m->color();
      defaultShader_ = m->shader().name;
    }
    if (device) device->Vibrate();
  }
  float timer = timerDuration;
  while (timer > 0) {
    if (health) health->isInvincible = true;
    timer -= time().deltaTime;
    if (auto m = meshRenderer_ ? meshRenderer_->material() : nullptr) {
      m->SetShader("Transparent/Diffuse");
      // Both colours take the flash's opacity; the warning colour keeps it from then on.
      defaultColor_.a = transparency;
      obstacleCollisionColor.a = transparency;
      // The same swing as the light pulse: a triangle wave over the game clock, one full swing every 2 x duration.
      const float f =
          duration > 0 ? engine::Clamp01(engine::PingPong(static_cast<float>(time().time), duration) / duration) : 0;
      m->SetColor(engine::Lerp(defaultColor_, obstacleCollisionColor, f));
    }
    co_await engine::NextFrame();
    if (health) health->isInvincible = false;
    if (auto m = meshRenderer_ ? meshRenderer_->material() : nullptr) {
      defaultColor_.a = 1;
      m->SetShader(defaultShader_);
      m->SetColor(defaultColor_);
    }
  }
}

void ObsticleBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Death")) {
    if (GameManager* gm = GameManager::Instance()) gm->LevelFailed(FailReason::Fell);
  } else if (other.CompareTag("Career")) {
    OfferChallenge(prefs(), true);
  } else if (other.CompareTag("Parking")) {
    OfferChallenge(prefs(), false);
  } else if (other.CompareTag("ParkingPoint")) {
    useCollision = false;
  }
}

void ObsticleBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("ParkingPoint")) useCollision = true;
}

ENGINE_REGISTER_TYPE(ObsticleBehaviour) {
  // `useCollision` is not registered, as it is running state set by the parking point triggers.
  type.Field("damage", &ObsticleBehaviour::damage);
  type.Field("reactEveryCollision", &ObsticleBehaviour::reactEveryCollision);
  type.Field("obstacleCollisionColor", &ObsticleBehaviour::obstacleCollisionColor);
  type.Field("transparency", &ObsticleBehaviour::transparency);
  type.Field("duration", &ObsticleBehaviour::duration);
  type.Field("timerDuration", &ObsticleBehaviour::timerDuration);
}

}  // namespace parkwell
