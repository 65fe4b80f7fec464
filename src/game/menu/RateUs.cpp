// Rating question: the store's details page of the app's own package identifier.
#include "game/menu/RateUs.h"

#include "engine/core/Reflection.h"
#include "game/menu/MenuServices.h"
#include "game/settings/Tweaks.h"

namespace parkwell {

void RateUs::OnYesButton() {
  menu::Click();
  if (Tweaks* tweaks = Tweaks::Instance()) tweaks->OpenLink(tweaks->StoreLink());
}

void RateUs::OnNoButton() {}

ENGINE_REGISTER_TYPE(RateUs) {
  type.Method("OnYesButton", &RateUs::OnYesButton);
  type.Method("OnNoButton", &RateUs::OnNoButton);
}

}  // namespace parkwell
