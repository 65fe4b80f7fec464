// Stored number label: read when shown, so it tells what the last win or fail stored.
#include "game/gameplay/StoredNumberLabel.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"

namespace parkwell {

void StoredNumberLabel::OnEnable() {
  if (label) label->text = prefix + std::to_string(prefs().GetInt(key));
}

ENGINE_REGISTER_TYPE(StoredNumberLabel) {
  type.Field("key", &StoredNumberLabel::key);
  type.Field("prefix", &StoredNumberLabel::prefix);
  type.Field("label", &StoredNumberLabel::label);
}

}  // namespace parkwell
