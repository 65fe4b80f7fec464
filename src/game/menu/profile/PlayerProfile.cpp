// Player profile. The stored answers are written only by the player's own choices; with a profile on record the
// panel starts from it (name, age and avatar), so opening it again neither hides nor replaces what was entered.
#include "game/menu/profile/PlayerProfile.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/prefs/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"

namespace parkwell {

void PlayerProfile::Start() {
  const bool hasProfile = prefs().GetInt(keys::kSetProfile) != 0;
  if (!hasProfile) {
    if (MenuManager* menu = MenuManager::Instance()) {
      menu->ScreenToggle(menu->playerProfile.get(), menu->mainMenu.get(), true, false);
    }
    selectedAvatarIndex = 0;
  } else {
    if (userNameField) userNameField->SetText(prefs().GetString(keys::kUserName));
    if (userAgeField) userAgeField->SetText(prefs().GetString(keys::kUserAge));
    selectedAvatarIndex = prefs().GetInt(keys::kAvatar);
  }
  if (!Highlight(selectedAvatarIndex)) {
    selectedAvatarIndex = 0;
    Highlight(0);
  }
}

bool PlayerProfile::Highlight(int index) {
  if (index < 0 || index >= static_cast<int>(avatars.size())) return false;
  auto highlightOf = [](const engine::Ref<engine::SceneObject>& avatar) -> engine::SceneObject* {
    if (!avatar || avatar->transform().childCount() == 0) return nullptr;
    return &avatar->transform().GetChild(0)->sceneObject();
  };
  for (const auto& avatar : avatars) {
    if (engine::SceneObject* highlight = highlightOf(avatar)) highlight->SetActive(false);
  }
  if (engine::SceneObject* highlight = highlightOf(avatars[index])) highlight->SetActive(true);
  return true;
}

void PlayerProfile::OnSelectAvatar(int _index) {
  if (_index < 0 || _index >= static_cast<int>(avatars.size())) {
    engine::log::Error("PlayerProfile on '{}': avatar {} is not one of the {} avatars", sceneObject().name(), _index,
                       avatars.size());
    return;
  }
  prefs().SetInt(keys::kAvatar, _index);
  selectedAvatarIndex = _index;
  Highlight(_index);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnButtonSound();
}

void PlayerProfile::OnOkButton() {
  prefs().SetString(keys::kUserName, userNameField ? userNameField->text : std::string());
  prefs().SetString(keys::kUserAge, userAgeField ? userAgeField->text : std::string());
  prefs().SetInt(keys::kSetProfile, 1);
  if (MenuManager* menu = MenuManager::Instance()) {
    menu->ScreenToggle(menu->playerProfile.get(), menu->mainMenu.get(), false, true);
  }
}

ENGINE_REGISTER_TYPE(PlayerProfile) {
  type.Field("avatars", &PlayerProfile::avatars);
  type.Field("userNameField", &PlayerProfile::userNameField);
  type.Field("userAgeField", &PlayerProfile::userAgeField);
  type.Field("selectedAvatarIndex", &PlayerProfile::selectedAvatarIndex);
  type.Method("OnSelectAvatar", &PlayerProfile::OnSelectAvatar);
  type.Method("OnOkButton", &PlayerProfile::OnOkButton);
}

}  // namespace parkwell
