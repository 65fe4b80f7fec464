// Highlight of a stored choice: a plain index into the marks; a value outside them shows none.
#include "game/menu/StoredChoiceHighlight.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"

namespace parkwell {

void StoredChoiceHighlight::Refresh() {
  const int chosen = prefs().GetInt(key);
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    if (marks[i] && marks[i]->activeSelf() != (i == chosen)) marks[i]->SetActive(i == chosen);
  }
}

ENGINE_REGISTER_TYPE(StoredChoiceHighlight) {
  type.Field("key", &StoredChoiceHighlight::key);
  type.Field("marks", &StoredChoiceHighlight::marks);
}

}  // namespace parkwell
