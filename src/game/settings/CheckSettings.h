// A check of the player's stored settings when the menu starts: a choice outside what the screens offer (a value
// written by an older version, or a damaged store) is put back to its default and named in the log, so the
// gameplay scene never meets a control kind, quality or switch it does not know. Only those keys are touched;
// progress, coins and the profile are left as they are.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace parkwell {

class CheckSettings : public engine::Behaviour {
 public:
  bool repair = true;                // false: only report
  std::vector<std::string> problems;  // the keys found out of range at the last check

  void Awake() override;
  // Checks (and, with `repair`, mends) the stored settings; returns how many were out of range.
  int Check();
};

}  // namespace parkwell
