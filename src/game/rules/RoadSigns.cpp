// Stop and yield signs, and the two signs that only show a picture or sound an alert.
#include "game/rules/RoadSigns.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/rules/Health.h"

namespace parkwell {

namespace {
constexpr float kStopSeconds = 3;
// In the unit of the controller's `speed`, with which it is compared directly.
constexpr float kYieldSpeed = 80;
}  // namespace

// Without a manager or a warning image nothing is shown, and the signs go on judging.
void ShowWarningImage(const engine::SpritePtr& picture) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->warningImage) return;
  gm->warningImage->sprite = picture;
  gm->warningImage->sceneObject().SetActive(true);
}

void HideWarningImage() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->warningImage) gm->warningImage->sceneObject().SetActive(false);
}

// The 0 for a missing vehicle counts as standing at a stop sign and as slow at a yield sign, so
// neither takes a penalty for it.
float PlayerVehicleSpeed() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->selectedVehicleController ? gm->selectedVehicleController->speed : 0;
}

void StopSignBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  ShowWarningImage(stopSprite);
  StartSequence(StopSign());
}

// Clearing the flag makes the sign judge again on each entry. A vehicle that drives out after 2
// seconds is punished; one that drives out after 4 is not. The picture goes at 3 seconds, which
// tells the player that the wait is over.
engine::Sequence StopSignBehaviour::StopSign() {
  hasEntered = false;
  co_await engine::Wait(kStopSeconds);
  hasEntered = true;
  HideWarningImage();
}

void StopSignBehaviour::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Setting the flag after a penalty keeps another exit from costing health again before the next
  // entry. Leaving with speed 0 is not a violation.
  if (PenaltySteps(*this, kRulePenalty, !hasEntered && PlayerVehicleSpeed() > 0)) hasEntered = true;
  HideWarningImage();
}

void YieldSignBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowWarningImage(yieldSprite);
}

void YieldSignBehaviour::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Read once, so both tests below judge the same value: 80 passes, 81 is a violation.
  const float speed = PlayerVehicleSpeed();
  // The penalty call has to stay on the left. At 60 it takes nothing and returns false, and the
  // second test then marks the sign as passed. With the order swapped, a slow exit would skip the
  // call and its check for used-up health.
  if (PenaltySteps(*this, kRulePenalty, !hasEntered && speed > kYieldSpeed) || speed <= kYieldSpeed) {
    hasEntered = true;
    HideWarningImage();
  }
  // Too fast but not punishable (invincible, or already judged): the picture stays up.
}

// Shows and hides the picture without judging anything.
void ShowSignImage::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowWarningImage(sprite);
}

void ShowSignImage::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) HideWarningImage();
}

void PlayAlertSound::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Both ways take the clip from the same list by the same index; only the way of playing differs.
  if (playOneShot) OneShotAlertSound();
  else NormalAlertSound();
}

void PlayAlertSound::NormalAlertSound() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayNormalClipFromArray(sound->alertAudioClips, audioClipIndex);
}

void PlayAlertSound::OneShotAlertSound() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayOneShotClipFromArray(sound->alertAudioClips, audioClipIndex);
}

// `hasEntered` is not registered, so it starts false as declared.
ENGINE_REGISTER_TYPE(StopSignBehaviour) { type.Field("stopSprite", &StopSignBehaviour::stopSprite); }
ENGINE_REGISTER_TYPE(YieldSignBehaviour) { type.Field("yieldSprite", &YieldSignBehaviour::yieldSprite); }
ENGINE_REGISTER_TYPE(ShowSignImage) { type.Field("sprite", &ShowSignImage::sprite); }
ENGINE_REGISTER_TYPE(PlayAlertSound) {
  type.Field("audioClipIndex", &PlayAlertSound::audioClipIndex);
  type.Field("playOneShot", &PlayAlertSound::playOneShot);
}

}  // namespace parkwell
