// SettingsToggle: a stored switch.
#include "game/settings/SettingsToggle.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

engine::Toggle* SettingsToggle::Switch() { return toggle ? toggle.get() : GetComponent<engine::Toggle>(); }

void SettingsToggle::Awake() {
  engine::Toggle* t = Switch();
  if (!t || key.empty()) return;
  t->onValueChanged.AddListener([ref = engine::Ref<SettingsToggle>(this)](const engine::Value& v) {
    SettingsToggle* self = ref.get();
    const bool* on = std::get_if<bool>(&v);
    if (!self || !on) return;
    self->prefs().SetInt(self->key, *on ? self->valueOn : self->valueOff);
    menu::Click();
  });
}

// Each time the screen opens it shows what is stored (the other scene may have changed it).
void SettingsToggle::OnEnable() {
  if (engine::Toggle* t = Switch(); t && !key.empty()) {
    const int stored = prefs().HasKey(key) ? prefs().GetInt(key) : valueIfMissing;
    t->SetIsOnWithoutNotify(stored == valueOn);
  }
}

ENGINE_REGISTER_TYPE(SettingsToggle) {
  type.Field("key", &SettingsToggle::key);
  type.Field("valueOn", &SettingsToggle::valueOn);
  type.Field("valueOff", &SettingsToggle::valueOff);
  type.Field("toggle", &SettingsToggle::toggle);
  type.Field("valueIfMissing", &SettingsToggle::valueIfMissing);
}

}  // namespace parkwell
