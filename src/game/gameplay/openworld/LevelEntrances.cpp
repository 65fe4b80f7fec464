// Challenge entrances: their numbers and reward, the reset point they leave behind, the withdrawal of the offer,
// the combined label and the base selector.
#include "game/gameplay/openworld/LevelEntrances.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

namespace {
void Show(const engine::Ref<engine::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

// ---------------------------------------------------------------- entrances

const char* LevelPlay0::unlockedKey() const { return keys::kUnlockedLevel0; }
const char* LevelPlay1::unlockedKey() const { return keys::kUnlockedLevel1; }

void LevelEntrance::Start() {
  if (GameManager* gm = GameManager::Instance()) Show(rewardText, gm->levelWinReward);
  shownNumber() = StoredIndex(prefs(), unlockedKey()) + 1;
  ShowNumber();
}

void LevelEntrance::ShowNumber() { Show(levelNumberText, shownNumber()); }

void LevelEntrance::Update() {
  // An interval below one frame would divide by zero: every frame is the closest sound reading.
  const int every = interval < 1 ? 1 : interval;
  if (time().frameCount % every != 0) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->onWon) return;
  if (shownNumber() < levelDataSO.totalLevels) shownNumber() += 1;
  ShowNumber();
}

void LevelEntrance::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The live transform: the reset button brings the vehicle back here.
  if (GameManager* gm = GameManager::Instance()) gm->selectedVehicleLastTransform = &transform();
}

void LevelEntrance::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) StartSequence(Withdraw());
}

engine::Sequence LevelEntrance::Withdraw() {
  co_await engine::Wait(kWithdrawSeconds);
  GameManager* gm = GameManager::Instance();
  if (!gm) co_return;
  if (gm->levelPlayScreen) gm->levelPlayScreen->SetActive(false);
  gm->useCareer = false;
  gm->useParking = false;
}

// ---------------------------------------------------------------- combined label

void LevelPlay::Start() {
  GameManager* gm = GameManager::Instance();
  if (gm) Show(rewardText, gm->levelWinReward);
  const int type = levelDataSO.selectedLevelType;
  if (type != 0 && type != 1) return;
  int& number = type == 1 ? unlockLevel1Prefs : unlockLevel0Prefs;
  number = StoredIndex(prefs(), type == 1 ? keys::kUnlockedLevel1 : keys::kUnlockedLevel0) + 1;
  Show(levelNumberText, number);
  if (gm && gm->titleText) gm->titleText->text = type == 1 ? kParkingChallengeTitle : kCareerChallengeTitle;
}

// ---------------------------------------------------------------- bases

void BaseHandler::Start() {
  for (auto& base : careerBases) {
    if (base) base->SetActive(false);
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int index = gm->levelNumber;
  if (index < 0 || index >= static_cast<int>(careerBases.size())) {
    engine::log::Error("BaseHandler on '{}' has no career base for challenge index {} (it has {})",
                       sceneObject().name(), index, careerBases.size());
    return;
  }
  if (careerBases[index]) careerBases[index]->SetActive(true);
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_TYPE(LevelPlay0) {
  type.Field("levelDataSO", &LevelPlay0::levelDataSO);
  type.Field("unlockLevel0Prefs", &LevelPlay0::unlockLevel0Prefs);
  type.Field("interval", &LevelPlay0::interval);
  type.Field("levelNumberText", &LevelPlay0::levelNumberText);
  type.Field("rewardText", &LevelPlay0::rewardText);
}

ENGINE_REGISTER_TYPE(LevelPlay1) {
  type.Field("levelDataSO", &LevelPlay1::levelDataSO);
  type.Field("unlockLevel1Prefs", &LevelPlay1::unlockLevel1Prefs);
  type.Field("interval", &LevelPlay1::interval);
  type.Field("levelNumberText", &LevelPlay1::levelNumberText);
  type.Field("rewardText", &LevelPlay1::rewardText);
}

ENGINE_REGISTER_TYPE(LevelPlay) {
  type.Field("levelDataSO", &LevelPlay::levelDataSO);
  type.Field("unlockLevel0Prefs", &LevelPlay::unlockLevel0Prefs);
  type.Field("unlockLevel1Prefs", &LevelPlay::unlockLevel1Prefs);
  type.Field("levelNumberText", &LevelPlay::levelNumberText);
  type.Field("rewardText", &LevelPlay::rewardText);
}

ENGINE_REGISTER_TYPE(BaseHandler) { type.Field("careerBases", &BaseHandler::careerBases); }

}  // namespace parkwell
