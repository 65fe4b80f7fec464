// SetUIFlip: the stored driving side.
#include "game/settings/SetUIFlip.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

void SetUIFlip::Awake() { flipValue = prefs().GetInt(keys::kCanvasFlip); }

void SetUIFlip::OnFlipUIButton(int _value) {
  prefs().SetInt(keys::kCanvasFlip, _value);
  menu::Click();
}

ENGINE_REGISTER_TYPE(SetUIFlip) {
  type.Base<SettingsSubScreen>();
  type.Field("flipValue", &SetUIFlip::flipValue);
  type.Method("OnFlipUIButton", &SetUIFlip::OnFlipUIButton);
}

}  // namespace parkwell
