// App-wide device services the game asks for: releasing unused resources and opening links. It survives
// scene loads; a second copy removes itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"

namespace parkwell {

class Tweaks : public engine::Behaviour, public engine::SingleInstance<Tweaks> {
 public:
  // The app's own package identifier, from which the store's details link is built.
  std::string packageIdentifier = "com.parkwell.game";
  std::string storeDetailsPrefix = "https://play.google.com/store/apps/details?id=";

  void Awake() override;
  void CollectGarbage();
  bool OpenLink(std::string_view link);
  // The store's details page of this app; the identifier comes from the device's product settings.
  std::string StoreLink() const;
};

}  // namespace parkwell
