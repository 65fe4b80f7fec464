// CheckSettings: the stored choices against the options the settings screens offer.
#include "game/settings/CheckSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

namespace {

struct IntChoice {
  const char* key;
  int highest;  // the choices are 0..highest; the default is 0
};

constexpr IntChoice kChoices[] = {
    {keys::kControls, 3},   {keys::kQualitySetting, 2}, {keys::kCanvasFlip, 1}, {keys::kMuteAudio, 1},
    {keys::kShowFPS, 1},    {AdsManager::kHouseAdsOffKey, 1},
};
// Volumes are 0..1; the menu writes its own start values over them, so a bad one only needs to be in range.
constexpr const char* kVolumes[] = {keys::kBGVolume, keys::kSFXVolume};

}  // namespace

void CheckSettings::Awake() { Check(); }

int CheckSettings::Check() {
  problems.clear();
  engine::SettingsStore& store = prefs();
  for (const IntChoice& c : kChoices) {
    const int v = store.GetInt(c.key);
    if (v >= 0 && v <= c.highest) continue;
    problems.emplace_back(c.key);
    engine::log::Warn("stored setting \"{}\" is {}, not one of 0 to {}{}", c.key, v, c.highest,
                      repair ? ": set back to 0" : "");
    if (repair) store.SetInt(c.key, 0);
  }
  for (const char* key : kVolumes) {
    const float v = store.GetFloat(key);
    if (std::isfinite(v) && v >= 0 && v <= 1) continue;
    problems.emplace_back(key);
    const float mended = ClampedVolume(v);
    engine::log::Warn("stored volume \"{}\" is {}, not within 0 to 1{}", key, v,
                      repair ? ": set to " + std::to_string(mended) : std::string());
    if (repair) store.SetFloat(key, mended);
  }
  return static_cast<int>(problems.size());
}

ENGINE_REGISTER_TYPE(CheckSettings) {
  type.Field("repair", &CheckSettings::repair);
  type.Method("Check", &CheckSettings::Check);
}

}  // namespace parkwell
