// Environment data and the save-life countdown.
#include "game/gameplay/EnvironmentMisc.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void SaveLifeCounter::OnEnable() {
  if (totalCoinTxt) {
    totalCoinTxt->text = std::to_string(AddCoins(prefs().GetInt(keys::kTotalCoins), prefs().GetInt(keys::kLevelCoins)));
  }
  if (counterTxt) counterTxt->text = std::to_string(counter);
  StartSequence(Countdown());
}

engine::Sequence SaveLifeCounter::Countdown() {
  // The count is not reset: a second showing in the same run hides itself after one second.
  while (true) {
    co_await engine::Wait(1);
    if (counter <= 0) {
      co_await engine::NextFrame();
      sceneObject().SetActive(false);
      co_return;
    }
    counter -= 1;
    if (counterTxt) counterTxt->text = std::to_string(counter);
  }
}

ENGINE_REGISTER_TYPE(EnvironmentMisc) {
  type.Field("spawnPositions", &EnvironmentMisc::spawnPositions);
  type.Field("materialSwapers", &EnvironmentMisc::materialSwapers);
}

ENGINE_REGISTER_TYPE(SaveLifeCounter) {
  type.Field("totalCoinTxt", &SaveLifeCounter::totalCoinTxt);
  type.Field("counterTxt", &SaveLifeCounter::counterTxt);
  type.Field("counter", &SaveLifeCounter::counter);
}

}  // namespace parkwell
