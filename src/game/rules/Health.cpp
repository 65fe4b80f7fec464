// Health: the starting lives come from the running level's description.
#include "game/rules/Health.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

void Health::Awake() {
  if (GameManager* gm = GameManager::Instance()) {
    const int mode = prefs().GetInt(keys::kModeSelected);
    if (mode >= 0 && mode <= 2 && gm->levelInfo) totalChances = gm->levelInfo->playerHealth;
    else if (mode == 3 && gm->openWorldinfo) totalChances = gm->openWorldinfo->playerHealth;
  }
  chances = totalChances;
}

ENGINE_REGISTER_TYPE(Health) { type.Field("totalChances", &Health::totalChances); }

}  // namespace parkwell
