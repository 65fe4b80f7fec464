// The player profile panel: opens instead of the main menu until a profile is confirmed, lets the player pick
// an avatar and stores the name, age and avatar on OK. A profile confirmed earlier is shown again, and kept.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace parkwell {

class PlayerProfile : public engine::Behaviour {
 public:
  // The avatar buttons; child 0 of each is its selection highlight.
  std::vector<engine::Ref<engine::SceneObject>> avatars;
  engine::Ref<engine::InputField> userNameField;
  engine::Ref<engine::InputField> userAgeField;
  int selectedAvatarIndex = 0;

  void Start() override;

  void OnSelectAvatar(int _index);
  void OnOkButton();

 private:
  // Only avatar `index` highlighted; false (nothing changed) for an index outside the row.
  bool Highlight(int index);
};

}  // namespace parkwell
