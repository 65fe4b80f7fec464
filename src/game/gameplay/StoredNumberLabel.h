// A label that shows a number from the settings store each time it is shown ("+100" on the won panel).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace parkwell {

class StoredNumberLabel : public engine::Behaviour {
 public:
  std::string key;
  std::string prefix;
  engine::Ref<engine::Text> label;
  void OnEnable() override;
};

}  // namespace parkwell
