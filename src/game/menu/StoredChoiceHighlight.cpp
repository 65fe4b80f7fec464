// Highlight of a stored choice: a plain index into the marks; a value outside them shows none.
#include "game/menu/StoredChoiceHighlight.h"

#include "engine/core/Reflection.h"
#include "engine/prefs/SettingsStore.h"

namespace parkwell {

void StoredChoiceHighlight::Refresh() {
  const int chosen = prefs().GetInt(key);
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    const bool shown = (i == chosen) != inverted;
    if (marks[i] && marks[i]->activeSelf() != shown) marks[i]->SetActive(shown);
  }
}

ENGINE_REGISTER_TYPE(StoredChoiceHighlight) {
  type.Field("key", &StoredChoiceHighlight::key);
  type.Field("marks", &StoredChoiceHighlight::marks);
  type.Field("inverted", &StoredChoiceHighlight::inverted);
}

}  // namespace parkwell
