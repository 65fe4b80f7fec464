// SetControls: the stored control kind.
#include "game/settings/SetControls.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

// Keeps the control choice in the preferences: Awake copies it into controlIndex, from which the
// base class's Start later places the highlight, and OnSetControls stores a new choice, then
// clicks.
void SetControls::Awake() { controlIndex = prefs().GetInt(keys::kControls); }

void SetControls::OnSetControls(int _control) {
  prefs().SetInt(keys::kControls, _control);
  menu::Click();
}

ENGINE_REGISTER_TYPE(SetControls) {
  type.Base<SettingsSubScreen>();
  type.Field("controlIndex", &SetControls::controlIndex);
  type.Method("OnSetControls", &SetControls::OnSetControls);
}

}  // namespace parkwell
