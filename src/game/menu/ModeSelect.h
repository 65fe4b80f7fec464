// The mode selection: a mode button stores its mode, the next button rebuilds the level selection for it and
// moves on (through the advertisement wait when configured), the back button returns.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menu/LevelSelect.h"

namespace parkwell {

class ModeSelect : public engine::Behaviour {
 public:
  bool useAdsLoading = false;
  engine::Ref<LevelSelect> levelSelect;  // the one on this object, taken when created

  void Awake() override;

  void OnModeSelect(int _index);
  void OnNextButton();
  void OnBackButton();
  void OnAdButton(std::string_view _adsLink);

 private:
  engine::Sequence NextButtonState();
};

}  // namespace parkwell
