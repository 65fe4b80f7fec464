// The graphics sub-screen: low, medium or high quality, applied to the engine at once. It also picks the
// anti-aliasing from the device's memory when asked to.
#pragma once

#include "game/settings/SettingsSubScreen.h"

namespace parkwell {

// Sets the engine's quality level with its whole preset and, in a level, the sun's shadows to match.
void ApplyGraphicsQuality(engine::World& world, int level);

class SetGraphicsQuality : public SettingsSubScreen {
 public:
  int qualityIndex = 0;  // "QualitySetting" as read when the screen was created; later choices do not update it
  bool useAutoSetAA = false;  // choose the anti-aliasing from the device's memory when created
  int deviceMem = 0;          // MB, read when the anti-aliasing is chosen

  void Awake() override;
  void OnChangeQualitySetting(int _qualityIndex);
  // Anti-aliasing by the device's memory: 2 samples up to 2048 MB, 4 above.
  void SetQualitySetting();

 protected:
  int StoredChoice() const override { return qualityIndex; }
  int OptionCount() const override { return 3; }
};

}  // namespace parkwell
