// The wrong-way penalty, the speed camera's reward and the speed display.
#include "game/rules/WrongWayAndSpeed.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"
#include "game/rules/Health.h"
#include "game/rules/RoadSigns.h"

namespace parkwell {

namespace {
// The speed camera's two waits run one after the other, 0.2 s of flash and then 2.5 s of rest, so
// it is armed again about 2.7 s after it fires.
constexpr float kWrongWaySeconds = 2.5f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kRearmSeconds = 2.5f;

// The flash picture belongs to the game manager. Without a manager or a picture nothing is shown,
// and the camera still measures and pays.
void ShowFlash(bool shown) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->flashImage) gm->flashImage->sceneObject().SetActive(shown);
}
}  // namespace

// ---------------------------------------------------------------- wrong way

void DoubleWayBehaviour::OnCollect() {
  // No facing or tag test: where the volume lies decides what is the wrong way, the collector who enters.
  if (PenaltySteps(*this, kRulePenalty, !hasEntered)) hasEntered = true;
  ShowWarningImage(doubleWaySprite);
  StartSequence(DisableWarningSign());
}

engine::Sequence DoubleWayBehaviour::DisableWarningSign() {
  co_await engine::Wait(kWrongWaySeconds);
  HideWarningImage();
}

// ---------------------------------------------------------------- speed camera

void SpeedTest::Start() {
  if (!speedText || !rewardtext)
    engine::log::Error("Speed camera '{}' is missing its target or reward label: it pays without showing them",
                       sceneObject().path());
  ShowTargets();
}

// Runs at start and again after each success, so the labels give the target and reward of the next
// pass, not of the one just paid. Each label is tested separately, so one can be missing without
// blanking the other.
void SpeedTest::ShowTargets() {
  if (speedText) speedText->text = std::to_string(speedToReach);
  if (rewardtext) rewardtext->text = std::to_string(reward);
}

void SpeedTest::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || !checkSpeed) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFlashSound();
  ShowFlash(true);
  StartSequence(DisableFlash());
  if (PlayerVehicleSpeed() >= static_cast<float>(speedToReach)) {
    CreditSpeedCheck(prefs(), reward);
    speedToReach += 60;
    reward += 100;
    ShowTargets();
  }
  checkSpeed = false;
}

engine::Sequence SpeedTest::DisableFlash() {
  co_await engine::Wait(kFlashSeconds);
  ShowFlash(false);
  StartSequence(CheckSpeedState());
}

engine::Sequence SpeedTest::CheckSpeedState() {
  co_await engine::Wait(kRearmSeconds);
  checkSpeed = true;
}

// ---------------------------------------------------------------- speed display

void Speed::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->speedText) return;
  // With an interval of 3 the text changes on frames 0, 3, 6 and so on. The first test lets an
  // interval of 1 or less update every frame, and keeps a zero away from the remainder.
  if (interval > 1 && time().frameCount % interval != 0) return;
  // The cast drops the fraction, so 59.9 is shown as 59.
  gm->speedText->text = std::to_string(static_cast<int>(PlayerVehicleSpeed()));
}

float Speed::GetPlayerSpeed() { return PlayerVehicleSpeed() / 100; }

ENGINE_REGISTER_TYPE(DoubleWayBehaviour) { type.Field("doubleWaySprite", &DoubleWayBehaviour::doubleWaySprite); }
ENGINE_REGISTER_TYPE(SpeedTest) {
  type.Field("speedText", &SpeedTest::speedText);
  type.Field("rewardtext", &SpeedTest::rewardtext);
}
ENGINE_REGISTER_TYPE(Speed) { type.Method("GetPlayerSpeed", &Speed::GetPlayerSpeed); }

}  // namespace parkwell
